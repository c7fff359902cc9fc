// The settings screen: the panel, its rows (one function each) and the way back.
#include "app/game/SettingsScreen.h"

#include <stdexcept>

#include "app/game/GameSceneParts.h"

namespace VantelGame::SceneParts {

Engine::GameObject& SettingsRows::Row(const std::string& name, float height) {
    const float room = RowsTop - RowsBottom;
    if (used + height > room + 0.001f) {
        ++column;
        used = 0;
    }
    if (column > 1 || height > room)
        throw std::logic_error("The settings row '" + name + "' (" + std::to_string(height) +
                               " units) does not fit on the settings screen: both columns are full");
    const float x = (column == 0 ? -1.0f : 1.0f) * (ColumnWidth * 0.5f + 0.2f);
    Engine::GameObject& row = kit.Object(name, &panel, {x, RowsTop - used, 0});
    used += height;
    return row;
}

Engine::TextMesh& SettingsRows::Caption(Engine::GameObject& row, const std::string& id) {
    return kit.Label("Caption", &row, {0, -0.17f, 0}, id, order + 1, TextStyleOf(0.28f, Palette::Muted, true));
}

ZoltSimpleButton& SettingsRows::SwitchButton(Engine::GameObject& row, const std::string& name,
                                             Engine::TextMesh** label) {
    ZoltSimpleButton& button = kit.Button(name, &row, {0, -0.74f, -0.02f}, "", 6.4f, 0.8f,
                                          GameArt::ButtonStyle::Secondary, order + 2, 0.34f, label);
    buttons.emplace_back(&button);
    return button;
}

namespace {

// ---------------------------------------------------------------- the rows

void AddMusicRow(SettingsRows& rows) {
    Engine::GameObject& row = rows.Row("MusicRow", SettingsRows::SwitchRowHeight);
    rows.Caption(row, "labelMusic");
    Engine::TextMesh* text = nullptr;
    rows.SwitchButton(row, "music", &text);
    rows.view.meshMusicState = text;
}

void AddCardModeRow(SettingsRows& rows) {
    Engine::GameObject& row = rows.Row("MovesRow", SettingsRows::SwitchRowHeight);
    rows.Caption(row, "labelCardMode");
    Engine::TextMesh* text = nullptr;
    rows.SwitchButton(row, "moves", &text);
    rows.view.meshMovesState = text;
}

void AddRobotLevelRow(SettingsRows& rows) {
    Engine::GameObject& row = rows.Row("LevelRow", SettingsRows::SwitchRowHeight + 0.3f);
    rows.Caption(row, "labelRobotLevel");
    Engine::TextMesh* text = nullptr;
    rows.SwitchButton(row, "level", &text);
    rows.view.meshLevelState = text;
    rows.kit.Label("Hint", &row, {0, -1.36f, 0}, "labelRobotLevelHint", rows.order + 1,
                   TextStyleOf(0.22f, Palette::Muted));
}

}  // namespace

void MakeSettings(SceneKit& kit) {
    const Places places = PanelPlaces(kit, Names::Settings, {0, 0, DepthScreens});
    Engine::GameObject& panel = kit.Object(Names::Settings, nullptr, places.hide->transform().localPosition);
    kit.Picture("Panel", &panel, {0, 0, 0.01f}, GameArt::Panel(SettingsRows::PanelWidth, SettingsRows::PanelHeight),
                OrderScreens);
    kit.Label("Title", &panel, {0, 4.2f, 0}, "labelSettingsTitle", OrderScreens + 1,
              TextStyleOf(0.5f, Palette::Gold, true));
    auto& view = panel.AddComponent<SettingsController>();

    SettingsRows rows(kit, panel, view, OrderScreens);
    AddMusicRow(rows);
    AddCardModeRow(rows);
    AddRobotLevelRow(rows);

    ZoltSimpleButton& close = kit.Button("close", &panel, {0, -4.0f, -0.02f}, "labelBack", 3.6f, 0.8f,
                                         GameArt::ButtonStyle::Primary, OrderScreens + 2);
    rows.buttons.emplace_back(&close);
    view.positionHide = places.hide;
    view.positionShow = places.show;
    view.buttons = rows.buttons;
    view.timeoutShow = 0.4f;
    view.timeoutHide = 0.3f;
    panel.AddComponent<SettingsAssigner>();
}

}  // namespace VantelGame::SceneParts
