#pragma once
// TemplateSwitch: put last on a template object built with the scene. Once the
// template's components have awoken (they look up their siblings then), it
// switches the template off, so the template itself never takes part in
// play. Copies made from the template are left on.

#include "engine/Component.h"
#include "engine/GameObject.h"

class TemplateSwitch : public Engine::Component {
public:
    ENGINE_COMPONENT(TemplateSwitch)

    TemplateSwitch() = default;
    TemplateSwitch(const TemplateSwitch& other) : Engine::Component(other), original(false) {}

    void Awake() override {
        if (original) gameObject().SetActive(false);
    }

private:
    bool original = true;
};
