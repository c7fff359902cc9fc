// The settings screen: the panel, its rows (one function each) and the way back.
#include "app/game/SettingsScreen.h"

#include <stdexcept>

#include "app/game/GameSceneParts.h"
#include "states/Settings.h"
#include "views/PicturePathField.h"

namespace VantelGame::SceneParts {

// Hands out places from the top down, so the order of the calls is the order on the screen. Once a
// row has moved on to the next column, later and smaller rows do not go back to fill the space
// left in the one before.
Engine::GameObject& SettingsRows::Row(const std::string& name, float height) {
    const float room = RowsTop - RowsBottom;
    // A column has 3.55 + 3.3 = 6.85 units. The extra 0.001 keeps rounding in the summed heights
    // from pushing out a row that fits exactly.
    if (used + height > room + 0.001f) {
        ++column;
        used = 0;
    }
    // The second test catches a row taller than a whole column. It arrives here with column 1 and
    // nothing used, which the first test alone would let through.
    if (column > 1 || height > room)
        throw std::logic_error("The settings row '" + name + "' (" + std::to_string(height) +
                               " units) does not fit on the settings screen: both columns are full");
    // The column centres are at x = -4 and x = 4, which leaves a gap of 0.4 between two columns
    // 7.6 wide.
    const float x = (column == 0 ? -1.0f : 1.0f) * (ColumnWidth * 0.5f + 0.2f);
    Engine::GameObject& row = kit.Object(name, &panel, {x, RowsTop - used, 0});
    used += height;
    return row;
}

Engine::TextMesh& SettingsRows::Caption(Engine::GameObject& row, const std::string& id) {
    return kit.TranslatedText("Caption", &row, {0, -0.17f, 0}, id, order + 1, TextStyleOf(0.28f, Palette::Muted, true));
}

SettingsRows::SwitchRow SettingsRows::AddSwitchRow(const std::string& rowName, const std::string& captionId,
                                                   const std::string& buttonName, const char* hintId) {
    // With a hint the row is 1.25 + 0.35 = 1.6 units high. The button ends 1.14 below the row's
    // top, so the hint at 1.34 needs that extra space.
    Engine::GameObject& row = Row(rowName, SwitchRowHeight + (hintId != nullptr ? 0.35f : 0.0f));
    Caption(row, captionId);
    Engine::TextMesh* text = nullptr;
    // The empty label id gives a blank mesh, which comes back through text for the caller to hand
    // to the view.
    VantelMotion::ZoltSimpleButton& button = kit.Button(buttonName, &row, {0, -0.74f, -0.02f}, "", 6.4f, 0.8f,
                                                        GameArt::ButtonStyle::Secondary, order + 2, 0.34f, &text);
    buttons.emplace_back(&button);
    if (hintId != nullptr)
        kit.TranslatedText("Hint", &row, {0, -1.34f, 0}, hintId, order + 1, TextStyleOf(0.22f, Palette::Muted));
    return {&row, &button, text};
}

namespace {

// ---------------------------------------------------------------- the rows

// The sound rows put their caption on the left and their control on the right, one
// above the other, so that the keyboard focus goes straight down through them.
constexpr float SideControlX = 1.4f;

// Needs the same height that was given to Row, as the caption is centred on half of it. Its left
// edge is at -3.8 + 0.2 = -3.6, and the text runs to the right from there.
Engine::TextMesh& SideCaption(SettingsRows& rows, Engine::GameObject& row, const std::string& id, float height) {
    return rows.kit.TranslatedText("Caption", &row, {-SettingsRows::ColumnWidth * 0.5f + 0.2f, -height * 0.5f, 0}, id,
                                   rows.order + 1,
                                   TextStyleOf(0.28f, Palette::Muted, true, Engine::TextAnchor::MiddleLeft));
}

void AddMusicRow(SettingsRows& rows) {
    const float height = 0.9f;
    Engine::GameObject& row = rows.Row("MusicRow", height);
    SideCaption(rows, row, "labelMusic", height);
    Engine::TextMesh* text = nullptr;
    // At 4.7 wide around x = 1.4 the button reaches from -0.95 to 3.75, just inside the column's
    // edge at 3.8.
    VantelMotion::ZoltSimpleButton& button =
        rows.kit.Button("music", &row, {SideControlX, -height * 0.5f, -0.02f}, "", 4.7f, 0.72f,
                        GameArt::ButtonStyle::Secondary, rows.order + 2, 0.32f, &text);
    rows.buttons.emplace_back(&button);
    rows.view.meshMusicState = text;
}

// A volume: the caption on the left, a slider on the right (pointer or Left / Right when focused).
VantelMotion::SimpleSlider& AddVolumeRow(SettingsRows& rows, const std::string& name, const std::string& captionId) {
    const float trackW = 4.2f, trackH = 0.22f, knobD = 0.5f, height = 0.72f;
    Engine::GameObject& row = rows.Row(name + "Row", height);
    SideCaption(rows, row, captionId, height);
    Engine::GameObject& track = rows.kit.Object(name, &row, {SideControlX, -height * 0.5f, -0.02f});
    rows.kit.Sprite(track, GameArt::Collection, GameArt::SliderTrack(trackW, trackH, false), rows.order + 2);
    Engine::GameObject& fill = rows.kit.Object("Fill", &track, {-trackW * 0.5f, 0, -0.01f});
    rows.kit.Sprite(fill, GameArt::Collection, GameArt::SliderTrack(trackW, trackH, true), rows.order + 3);
    // The knob starts at the right end of the track, x = 2.1 from its middle, while the fill has
    // its origin at the left end, x = -2.1.
    Engine::GameObject& knob = rows.kit.Object("Knob", &track, {trackW * 0.5f, 0, -0.02f});
    rows.kit.Sprite(knob, GameArt::Collection, GameArt::SliderKnob(knobD), rows.order + 4);
    // The collider takes the whole row's height over the track, so that a finger finds it.
    auto& collider = track.AddComponent<Engine::BoxCollider>();
    // Half a knob sticks out at either end of the track, so the width is 4.2 + 0.5 = 4.7 and the
    // knob can still be caught there.
    collider.size = {trackW + knobD, height, 0.1f};
    // This button gets no sprite names, as the track is drawn already. It is what puts the slider
    // in the list of buttons the view receives.
    auto& button = track.AddComponent<VantelMotion::ZoltSimpleButton>();
    auto& slider = track.AddComponent<VantelMotion::SimpleSlider>();
    slider.knob = &knob;
    slider.fill = &fill;
    slider.width = trackW;
    slider.step = 0.1f;
    rows.buttons.emplace_back(&button);
    return slider;
}

void AddVolumeRows(SettingsRows& rows) {
    rows.view.sliderMusic = &AddVolumeRow(rows, "volume_music", "labelMusicVolume");
    rows.view.sliderSound = &AddVolumeRow(rows, "volume_sound", "labelSoundVolume");
}

void AddCardModeRow(SettingsRows& rows) {
    rows.view.meshMovesState = rows.AddSwitchRow("MovesRow", "labelCardMode", "moves").text;
}

void AddRobotLevelRow(SettingsRows& rows) {
    rows.view.meshLevelState = rows.AddSwitchRow("LevelRow", "labelRobotLevel", "level", "labelRobotLevelHint").text;
}

// A frame around a choice, shown while it is the chosen one; the first choice is the one
// chosen before anything is stored.
Engine::SpriteRenderer& ChoiceFrame(SettingsRows& rows, Engine::GameObject& choice, float w, float h, bool first) {
    // The frame stands out 0.09 on each side of the choice. Its order lies above a deck tile's
    // back (+3) and face (+4), so the cards do not cover it.
    Engine::SpriteRenderer& mark =
        rows.kit.Picture("Chosen", &choice, {0, 0, -0.03f}, GameArt::ChoiceMark(w + 0.18f, h + 0.18f), rows.order + 6);
    mark.enabled = first;
    return mark;
}

// The four decks, each a tile with the back and the queen of diamonds (the suit
// that shows whether a deck has four colours).
void AddDeckRow(SettingsRows& rows) {
    // Tiles stand 0.2 apart, and their frames, 1.88 wide, just clear each other at this pitch.
    const float tileW = 1.7f, tileH = 1.9f, pitch = 1.9f;
    Engine::GameObject& row = rows.Row("DeckRow", 0.45f + tileH + 0.2f);
    rows.Caption(row, "labelDeck");
    const std::vector<std::string>& boards = Logic::Vantel::BoardSuffixes();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const std::string deck = Logic::Vantel::DeckOfBoard(Logic::Vantel::BoardId(boards[i]));
        // Centres the tiles on the row: four boards give x = -2.85, -0.95, 0.95 and 2.85, 7.4
        // units from edge to edge. A fifth would make it 9.3, wider than the column's 7.6, and Row
        // checks heights only.
        const float x = (float(i) - float(boards.size() - 1) * 0.5f) * pitch;
        VantelMotion::ZoltSimpleButton& tile =
            rows.kit.Button(Logic::Vantel::Settings::DeckPrefix + boards[i], &row, {x, -0.45f - tileH * 0.5f, -0.02f},
                            "", tileW, tileH, GameArt::ButtonStyle::Tile, rows.order + 2);
        Engine::GameObject& back = rows.kit.Object("Back", &tile.gameObject(), {-0.3f, 0.08f, -0.01f});
        back.transform().localScale = {0.78f, 0.78f, 1};
        back.transform().SetLocalZDegrees(10);
        // Uses Card and not ThemedCard: a tile must go on showing its own deck whichever one the
        // player chooses.
        rows.kit.Card(back, deck, CardSide::Back(), rows.order + 3);
        Engine::GameObject& face = rows.kit.Object("Face", &tile.gameObject(), {0.25f, -0.05f, -0.02f});
        face.transform().localScale = {0.78f, 0.78f, 1};
        face.transform().SetLocalZDegrees(-6);
        rows.kit.Card(face, deck, CardSide::Face(2, 10), rows.order + 4);
        // The frame is filed under the board's suffix, the same one that ends the tile's name, so
        // the two must stay in step.
        rows.kit.boardMarks.push_back({boards[i], &ChoiceFrame(rows, tile.gameObject(), tileW, tileH, i == 0)});
        rows.buttons.emplace_back(&tile);
    }
}

// The table colours, each a piece of its felt.
void AddTableRow(SettingsRows& rows) {
    const float swatchW = 1.7f, swatchH = 0.8f, pitch = 1.9f;
    Engine::GameObject& row = rows.Row("TableRow", SettingsRows::SwitchRowHeight);
    rows.Caption(row, "labelTableColour");
    const std::vector<std::string>& tables = Logic::Vantel::BgSuffixes();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const float x = (float(i) - float(tables.size() - 1) * 0.5f) * pitch;
        Engine::GameObject& swatch =
            rows.kit.Object(Logic::Vantel::Settings::TablePrefix + tables[i], &row, {x, -0.74f, -0.02f});
        // The swatch is drawn from a single sprite without up, down and disabled frames, so its
        // collider and button are added here instead of by kit.Button.
        rows.kit.Sprite(swatch, GameArt::Collection, GameArt::FeltSwatch(tables[i], swatchW, swatchH), rows.order + 2);
        auto& collider = swatch.AddComponent<Engine::BoxCollider>();
        collider.size = {swatchW, swatchH, 0.1f};
        auto& button = swatch.AddComponent<VantelMotion::ZoltSimpleButton>();
        rows.kit.tableMarks.push_back({tables[i], &ChoiceFrame(rows, swatch, swatchW, swatchH, i == 0)});
        rows.buttons.emplace_back(&button);
    }
}
// On a desktop the player's picture is chosen by typing its path; in a browser the row opens
// the browser's file picker. The box that tells the outcome is set with the picture's other
// parts (MakePlayerPicture).
void AddPicturePathRow(SettingsRows& rows) {
    const SettingsRows::SwitchRow row = rows.AddSwitchRow("PictureRow", "labelPicture", Names::PicturePath);
    // Replaces the 0.34 that AddSwitchRow gives, since a path is longer than the state of a
    // switch.
    row.text->characterSize = 0.24f;
    auto& path = row.button->gameObject().AddComponent<VantelViews::PicturePathField>();
    path.button = row.button;
    path.field = row.text;
#ifdef __EMSCRIPTEN__
    path.picker = true;
#endif
}

void AddRobotPaceRow(SettingsRows& rows) {
    rows.view.meshPaceState = rows.AddSwitchRow("PaceRow", "labelRobotPace", "pace", "labelRobotPaceHint").text;
}

}  // namespace

void MakeSettings(SceneKit& kit) {
    const auto [places, panel] = MakeSlidingPanel(kit, Names::Settings, {0, 0, DepthScreens});
    kit.Picture("Panel", &panel, {0, 0, 0.01f}, GameArt::Panel(SettingsRows::PanelWidth, SettingsRows::PanelHeight),
                OrderScreens);
    kit.TranslatedText("Title", &panel, {0, 4.2f, 0}, "labelSettingsTitle", OrderScreens + 1,
                       TextStyleOf(0.5f, Palette::Gold, true));
    // The view has to exist before the rows, which write their meshes and sliders straight into
    // it.
    auto& view = panel.AddComponent<VantelViews::SettingsController>();

    SettingsRows rows(kit, panel, view, OrderScreens);
    AddMusicRow(rows);
    AddVolumeRows(rows);
    AddCardModeRow(rows);
    AddRobotLevelRow(rows);
    AddRobotPaceRow(rows);
    // The left column holds 6.79 of its 6.85 units here. If one of its rows grew and spilled over,
    // that row would already stand in the right column; this call would then step past it, and the
    // deck row would throw.
    rows.NextColumn();
    AddDeckRow(rows);
    AddTableRow(rows);
    AddLanguageRow(rows);
    AddPicturePathRow(rows);

    // The top edge of this button is at -3.6, below RowsBottom at -3.3, so a full column does not
    // run into it.
    VantelMotion::ZoltSimpleButton& close = kit.Button("close", &panel, {0, -4.0f, -0.02f}, "labelBack", 3.6f, 0.8f,
                                                       GameArt::ButtonStyle::Primary, OrderScreens + 2);
    rows.buttons.emplace_back(&close);
    view.positionHide = places.hide;
    view.positionShow = places.show;
    // Taken after close has joined the list. A button added to rows after this line would not
    // reach the view, and rows itself ends with this function.
    view.buttons = rows.buttons;
    view.timeoutShow = 0.4f;
    view.timeoutHide = 0.3f;
    panel.AddComponent<VantelBridge::SettingsAssigner>();
}

}  // namespace VantelGame::SceneParts
