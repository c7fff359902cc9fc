#pragma once
// AccountController: the account panel. Slides along the fixed path between its markers
// (ComponentMovement, timeoutMove 0.5 s unless the scene sets it) on "on_account_show" /
// "on_account_hide". Served by AccountAssigner, which reports every result as
// ["button", result name].
//
// Result: a click of one of `buttons` raises a result named after the button's scene object
// (unchanged), with no arguments.
//
// The scene sets: positionHide / positionShow (markers), buttons, and a SmoothMovement on the
// panel's own object (ComponentMovement adds none); the panel's contents beyond the buttons
// and the picture are the scene's.

#include <vector>

#include "engine/Object.h"
#include "motion/ComponentMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class AccountController : public VantelMotion::ComponentMovement {
public:
    ENGINE_COMPONENT(AccountController)

    std::vector<Engine::Ref<VantelMotion::ZoltSimpleButton>> buttons;

    void Start() override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    ScreenLinks links;
};

}  // namespace VantelViews
