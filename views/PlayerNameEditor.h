#pragma once
// PlayerNameEditor: the small panel of the records screen in which the player types the name
// shown in the top-score table. Jumps into and out of view (SimpleMovement); the records screen
// shows and hides it.
//
//   Show([name])  jumps into view, logs "Show: PlayerName", the field := element 0 when it is
//                 a text
//   Hide(args)    jumps out of view; a text entry still open stays open and watched
// A click of buttonNameEdit opens the engine's text entry (the stand-in for an on-screen
// keyboard) with the field's text; the field then follows what is typed, each frame. Enter
// closes it as done, Escape as cancelled, and the editor raises once per entry:
//   "done" [text]    or    "cancel" [text]        (text: the entry's text when it closed)
// With FilterEnable the typed text is passed through Filter while typing (both the entry's
// and the field's text take the result), and the text reported at the close is filtered too,
// so that a character typed in the very frame of the close cannot slip through.
// A second click while an entry is open opens a new entry in its place; the replaced entry
// counts as cancelled but reports nothing, and only the new one is watched. So each close of a
// watched entry gives exactly one result.
// Destroying the editor cancels an entry it still has open.
//
// The scene sets: positionHide / positionShow (markers; the panel starts hidden), meshEdit (the
// name field), buttonNameEdit (the tap area over the field); the game's scene sets FilterEnable.

#include <memory>
#include <string>

#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TextMesh.h"
#include "motion/SimpleMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class PlayerNameEditor : public VantelMotion::SimpleMovement {
public:
    ENGINE_COMPONENT(PlayerNameEditor)

    // The most characters a name may keep.
    static constexpr int MaxNameLength = 12;

    PlayerNameEditor() = default;
    // A clone keeps the settings but no open entry or watch.
    PlayerNameEditor(const PlayerNameEditor& other)
        : VantelMotion::SimpleMovement(other),
          meshEdit(other.meshEdit),
          buttonNameEdit(other.buttonNameEdit),
          FilterEnable(other.FilterEnable) {}

    Engine::Ref<Engine::TextMesh> meshEdit;
    Engine::Ref<VantelMotion::ZoltSimpleButton> buttonNameEdit;
    bool FilterEnable = false;
    // The entry last opened; polled by the watch.
    std::shared_ptr<Engine::TextEntry> touchScreenKeyboard;

    void Start() override;
    void OnDestroy() override;
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;

    // Opens the text entry with the field's text and starts watching it.
    void HandleOnClickEnable();

    // The first 12 characters of `input` (UTF-8 characters, not bytes), keeping only ASCII
    // letters and digits. The limit counts the characters examined, not those kept.
    static std::string Filter(const std::string& input);

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    Engine::Routine WaitKeyboard(std::shared_ptr<Engine::TextEntry> keyboard);
    std::string FieldText() const;
    void SetFieldText(const std::string& text);

    Engine::RoutineId watch = 0;
    ScreenLinks links;
};

}  // namespace VantelViews
