#pragma once
// ZoltEmptyButton: an invisible hit area without sprites or keys. A pointer
// press on its collider (with nothing in front of it) raises OnClickDown, the
// next release of the pointer raises OnClickUp. Both carry the name of the
// button's scene object and an empty Args. While disabled (Enabled false) it
// ignores all input.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "motion/SimpleButtonEventArgs.h"

namespace VantelMotion {

class ZoltEmptyButton : public Engine::Component {
public:
    ENGINE_COMPONENT(ZoltEmptyButton)

    ZoltEmptyButton() = default;
    // A clone keeps the settings but no subscribers and no press.
    ZoltEmptyButton(const ZoltEmptyButton& other);

    // The camera press rays come from; the main camera unless the scene set one.
    Engine::Ref<Engine::Camera> viewCamera;
    bool buttonEnable = true;
    bool buttonPressed = false;

    ButtonEvent<ZoltEmptyButton> OnClickDown;
    ButtonEvent<ZoltEmptyButton> OnClickUp;

    bool Enabled() const { return buttonEnable; }
    void Enabled(bool value) { buttonEnable = value; }

    void Down();
    void Up();
    // A press and its release at once, from code.
    void SendPress();

    void Start() override;
    void Update(float deltaTime) override;

private:
    void Raise(const ButtonEvent<ZoltEmptyButton>& event);
};

}  // namespace VantelMotion
