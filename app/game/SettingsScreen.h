#pragma once
// The settings screen is a list of rows in two columns on one wide panel. Each
// row is made by a function of its own (SettingsScreen.cpp): it asks SettingsRows
// for a place of the height it needs, puts its caption and controls there, gives
// the panel's view the meshes it refreshes and adds its buttons to `buttons`.
// A new setting is one more such function and one line in MakeSettings.
//
// Rows fill the left column top to bottom, then the right one. A row that fits
// in neither stops the build with a message naming it: the screen must show
// every row at every screen shape, so a full screen is a fault to see at once.

#include <string>
#include <vector>

#include "app/game/SceneKit.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "motion/ZoltSimpleButton.h"

namespace VantelViews {
class SettingsController;
}

namespace VantelGame::SceneParts {

class SettingsRows {
public:
    // Panel size and the band the rows may use, in the panel's units.
    static constexpr float PanelWidth = 16.8f;
    static constexpr float PanelHeight = 9.6f;
    static constexpr float ColumnWidth = 7.6f;
    static constexpr float RowsTop = 3.55f;
    static constexpr float RowsBottom = -3.3f;
    // The usual row: a caption over one wide button.
    static constexpr float SwitchRowHeight = 1.25f;

    SettingsRows(SceneKit& sceneKit, Engine::GameObject& settingsPanel, VantelViews::SettingsController& settingsView,
                 int panelOrder)
        : kit(sceneKit), panel(settingsPanel), view(settingsView), order(panelOrder) {}

    // A new row of `height` units under the rows placed so far. Its object's
    // origin is the middle of the row's top edge; its width is ColumnWidth.
    // Throws std::logic_error when no column has room left.
    Engine::GameObject& Row(const std::string& name, float height);

    // The rows after this one start at the top of the next column.
    void NextColumn() {
        ++column;
        used = 0;
    }

    // The caption of a row (a language id), at its top.
    Engine::TextMesh& Caption(Engine::GameObject& row, const std::string& id);
    // The usual row, `rowName`: a caption (a language id) over one wide button named
    // `buttonName` whose text the view sets, and under the button a hint (a language id)
    // when `hintId` is given.
    struct SwitchRow {
        Engine::GameObject* row;
        VantelMotion::ZoltSimpleButton* button;
        Engine::TextMesh* text;  // the button's
    };
    SwitchRow AddSwitchRow(const std::string& rowName, const std::string& captionId, const std::string& buttonName,
                           const char* hintId = nullptr);

    SceneKit& kit;
    Engine::GameObject& panel;
    VantelViews::SettingsController& view;
    const int order;  // drawing order of the panel; rows draw above it
    std::vector<Engine::Ref<VantelMotion::ZoltSimpleButton>> buttons;

private:
    int column = 0;
    float used = 0;  // of the current column, from RowsTop down
};

// The language row: caption, the "language" button and the view that switches
// the texts' language (LanguageRow.cpp).
void AddLanguageRow(SettingsRows& rows);

}  // namespace VantelGame::SceneParts
