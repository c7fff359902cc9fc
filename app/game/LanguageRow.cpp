// The settings' language row: a caption and a button that steps through the
// languages (the system's, then each shipped one), with the view that
// switches the texts' language when the choice changes.
#include "app/game/GameSceneParts.h"
#include "app/game/SettingsScreen.h"
#include "views/LanguageController.h"

namespace VantelGame::SceneParts {

void AddLanguageRow(SettingsRows& rows) {
    const SettingsRows::SwitchRow row = rows.AddSwitchRow("LanguageRow", "labelLanguage", "language");
    Engine::GameObject& object = rows.kit.Object("Language", row.row);
    auto& view = object.AddComponent<VantelViews::LanguageController>();
    view.meshLanguageState = row.text;
    if (Engine::GameObject* texts = rows.kit.scene.Find("GameTextManager"))
        view.texts = texts->GetComponent<GameTextManager>();
    object.AddComponent<VantelBridge::UniversalAssigner>("", "", Events::OnSettingsLanguage);
}

}  // namespace VantelGame::SceneParts
