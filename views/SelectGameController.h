#pragma once
// SelectGameController: the screen on which the variant is chosen. Jumps into and out of view
// (SimpleMovement) on "on_select_show" / "on_select_hide". Served by SelectGameAssigner.
//
// Result: a click of one of `buttons` raises "button" [the button's scene object name,
// unchanged], with the button as sender. The states act on "seven", "nine", "help", "close".
//
// The scene sets: positionHide / positionShow (markers; the screen starts hidden), buttons.

#include <vector>

#include "engine/Object.h"
#include "motion/SimpleMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

class SelectGameController : public SimpleMovement {
public:
    ENGINE_COMPONENT(SelectGameController)

    std::vector<Engine::Ref<ZoltSimpleButton>> buttons;

    void Start() override;

    static const OperationTable& Operations();
    const OperationTable& ReachableOperations() const override { return Operations(); }

private:
    ScreenLinks links;
};
