#pragma once
// SelectGameController: the screen on which the variant is chosen. Jumps into and out of view
// (SimpleMovement) on "on_select_show" / "on_select_hide". Served by SelectGameAssigner.
//
// Result: a click of one of `buttons` raises "button" [the button's scene object name,
// unchanged], with the button as sender. The states act on "seven", "nine", "help", "close".
//
//   MarkStored(variant)   the tile of that variant shows labelStoredGame on its "Stored" line
//                         (the others show nothing; "" marks none)
//   AskFresh(variant)     `warning` shows textNewGameWarning while a new game of that variant
//                         would end the stored one ("" clears it)
//
// The scene sets: positionHide / positionShow (markers; the screen starts hidden), buttons,
// warning.

#include <vector>

#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "motion/SimpleMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class SelectGameController : public VantelMotion::SimpleMovement {
public:
    ENGINE_COMPONENT(SelectGameController)

    std::vector<Engine::Ref<VantelMotion::ZoltSimpleButton>> buttons;
    Engine::Ref<Engine::TextMesh> warning;

    void Start() override;
    void MarkStored(const std::string& variant);
    void AskFresh(const std::string& variant);

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    ScreenLinks links;
};

}  // namespace VantelViews
