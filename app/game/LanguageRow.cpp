// The settings' language row: a caption and a button that steps through the
// languages (the system's, then each shipped one), with the view that
// switches the texts' language when the choice changes.
#include "app/game/GameSceneParts.h"
#include "app/game/SettingsScreen.h"
#include "views/LanguageController.h"

namespace VantelGame::SceneParts {

void AddLanguageRow(SettingsRows& rows) {
    Engine::GameObject& row = rows.Row("LanguageRow", SettingsRows::SwitchRowHeight);
    rows.Caption(row, "labelLanguage");
    Engine::TextMesh* text = nullptr;
    rows.SwitchButton(row, "language", &text);
    Engine::GameObject& object = rows.kit.Object("Language", &row);
    auto& view = object.AddComponent<VantelViews::LanguageController>();
    view.meshLanguageState = text;
    if (Engine::GameObject* texts = rows.kit.scene.Find("GameTextManager"))
        view.texts = texts->GetComponent<GameTextManager>();
    object.AddComponent<VantelBridge::UniversalAssigner>("", "", Events::OnSettingsLanguage);
}

}  // namespace VantelGame::SceneParts
