/*
 * Reports which tile was clicked on the variant screen and writes the two texts about a stored
 * game. Tiles are told apart by their scene object names, both in the click result and in
 * MarkStored, so renaming an object changes both.
 */
#include "views/SelectGameController.h"

#include "services/core/TextManager.h"

namespace VantelViews {

void SelectGameController::Start() {
    Initialization();
    links.ConnectClicks(
        buttons,
        [this](VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs&) {
            Logic::LogicEventArgs record("button", {ScreenLinks::NameOf(sender)});
            OnResult().Invoke(&sender, record);
        },
        ScreenLinks::Describe(TypeName(), gameObject()));
}

// Rewrites every tile on each call, which clears the previous mark. The name must match exactly,
// including case; a tile without a "Stored" child or a text mesh on it is skipped.
void SelectGameController::MarkStored(const std::string& variant) {
    for (const auto& ref : buttons) {
        VantelMotion::ZoltSimpleButton* button = ref.Get();
        if (button == nullptr) continue;
        if (Engine::GameObject* line = button->gameObject().FindChild("Stored"))
            if (auto* text = line->GetComponent<Engine::TextMesh>())
                text->text = ScreenLinks::NameOf(*button) == variant ? TextManager::GetString("labelStoredGame") : "";
    }
}

// Only whether `variant` is empty matters; the warning text does not name it.
void SelectGameController::AskFresh(const std::string& variant) {
    if (Engine::TextMesh* text = warning.Get())
        text->text = variant.empty() ? std::string() : TextManager::GetString("textNewGameWarning");
}

const VantelBridge::OperationTable& SelectGameController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<SelectGameController>("SelectGameController",
                                                               VantelMotion::SimpleMovement::Operations())
            .Add("MarkStored", &SelectGameController::MarkStored)
            .Add("AskFresh", &SelectGameController::AskFresh);
    return table;
}

}  // namespace VantelViews
