#pragma once
// GameMenuController: the in-game menu (continue, restart, music on or off, leave the table) that
// slides in over the dimmed table. Served by GameMenuAssigner.
//
//   Show(args)              SwitchMusic(the music switch as it stands), then slides in (a menu
//                           already shown does not move, but its music text is refreshed)
//   Hide(args)              slides out
//   RefreshMoves()          the card input mode text := the stored mode's (also on Show)
//   SwitchMusic(musicState) the music text := textMusicOn / textMusicOff; only the text: the
//                           switch itself is the state's
// Result: a click of any button in `buttons` raises "menu_button" [the button's scene object
// name in lower case] (leaving asks first, see meshLeaveWarning; a departure from a menu whose
// "exit" left at once, which ended a game without a word)
// name in lower case] ("Restart" is reported as "restart"). The states act on "exit", "music",
// "restart", "close", "escape" and "menu"; the list may hold buttons outside the panel (the
// table's menu button, a button bound to the back key).
//
// The scene sets: positionHide / positionShow (markers; the menu starts hidden), meshMusicState,
// buttons; optionally timeoutShow / timeoutHide.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "motion/MessageMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class GameMenuController : public VantelMotion::MessageMovement {
public:
    ENGINE_COMPONENT(GameMenuController)

    Engine::Ref<Engine::TextMesh> meshMusicState;
    Engine::Ref<Engine::TextMesh> meshMovesState;  // the card input mode's text (may be absent)
    // Leaving asks first: the first click of the button named "exit" shows textLeaveWarning
    // in meshLeaveWarning and textLeaveConfirm on that button, and reports nothing; the
    // second click reports "exit". Any other button, Show and Hide take the question back.
    Engine::Ref<Engine::TextMesh> meshLeaveWarning;  // may be absent: then "exit" is reported at once
    std::vector<Engine::Ref<VantelMotion::ZoltSimpleButton>> buttons;

    void Awake() override;
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;
    void SwitchMusic(bool musicState);
    // The card input mode's text := textClick / textDoubleClick / textMove for the stored mode.
    void RefreshMoves();
    // Whether the menu is asking to confirm the leave.
    bool LeaveAsked() const { return leaveAsked; }

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    void OnClickButtons(VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs& e);
    // Shows or takes back the question whether to leave; `exitButton` is the leave button.
    void AskLeave(bool ask, VantelMotion::ZoltSimpleButton* exitButton = nullptr);

    bool leaveAsked = false;
    Engine::Ref<Engine::TextMesh> leaveLabel;  // the leave button's label while asking
    std::string leaveLabelText;                // its own text, given back after

    ScreenLinks links;
};

}  // namespace VantelViews
