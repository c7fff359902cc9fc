#include "views/SelectGameController.h"

#include "services/core/TextManager.h"

void SelectGameController::Start() {
    Initialization();
    links.ConnectClicks(
        buttons,
        [this](ZoltSimpleButton& sender, SimpleButtonEventArgs&) {
            Logic::LogicEventArgs record("button", {ScreenLinks::NameOf(sender)});
            OnResult().Invoke(&sender, record);
        },
        ScreenLinks::Describe(TypeName(), gameObject()));
}

void SelectGameController::MarkStored(const std::string& variant) {
    for (const auto& ref : buttons) {
        ZoltSimpleButton* button = ref.Get();
        if (button == nullptr) continue;
        if (Engine::GameObject* line = button->gameObject().FindChild("Stored"))
            if (auto* text = line->GetComponent<Engine::TextMesh>())
                text->text = ScreenLinks::NameOf(*button) == variant ? TextManager::GetString("labelStoredGame") : "";
    }
}

void SelectGameController::AskFresh(const std::string& variant) {
    if (Engine::TextMesh* text = warning.Get())
        text->text = variant.empty() ? std::string() : TextManager::GetString("textNewGameWarning");
}

const OperationTable& SelectGameController::Operations() {
    static const OperationTable table =
        OperationTable::Of<SelectGameController>("SelectGameController", SimpleMovement::Operations())
            .Add("MarkStored", &SelectGameController::MarkStored)
            .Add("AskFresh", &SelectGameController::AskFresh);
    return table;
}
