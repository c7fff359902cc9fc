#pragma once
// ButtonPanel: a screen that jumps into and out of view (SimpleMovement) and
// reports a click of any of its buttons as the result "button" [the button's
// scene object name]. The rules screen is one: bound to "on_rules_show" /
// "on_rules_hide" by a universal assigner, its close button reaches the rules
// state as ["button", "close"].

#include <vector>

#include "engine/Object.h"
#include "motion/SimpleMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

class ButtonPanel : public VantelMotion::SimpleMovement {
public:
    ENGINE_COMPONENT(ButtonPanel)

    std::vector<Engine::Ref<VantelMotion::ZoltSimpleButton>> buttons;

    void Start() override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    VantelViews::ScreenLinks links;
};
