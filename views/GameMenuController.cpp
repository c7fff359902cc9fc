/*
 * Keeps the in-game menu's texts current and reports its button clicks, leaving the sliding to the
 * MessageMovement base. Clicks end in OnClickButtons, which reports the button's name, except that
 * a first "exit" can go through AskLeave and wait for a second. leaveAsked carries that question
 * between clicks.
 */
#include "views/GameMenuController.h"

#include "account/MainSettings.h"
#include "engine/GameObject.h"
#include "services/core/GameTexts.h"
#include "logic/EventNames.h"

namespace VantelViews {

void GameMenuController::Awake() {
    Initialization();
    links.ConnectClicks(
        buttons,
        [this](VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs& e) {
            OnClickButtons(sender, e);
        },
        ScreenLinks::Describe(TypeName(), gameObject()));
}

void GameMenuController::Show(const Logic::Args& args) {
    // The question is cleared and the texts are refreshed before the base call, so the panel comes
    // in with current wording.
    AskLeave(false);
    SwitchMusic(VantelAccount::MainSettings::Music());
    RefreshMoves();
    VantelMotion::MessageMovement::Show(args);
}

void GameMenuController::Hide(const Logic::Args& args) {
    AskLeave(false);
    VantelMotion::MessageMovement::Hide(args);
}

void GameMenuController::AskLeave(bool ask, VantelMotion::ZoltSimpleButton* exitButton) {
    // A repeated ask must stop here: it would save textLeaveConfirm as the label's own text, and
    // the first wording could not be given back.
    if (ask == leaveAsked) return;
    leaveAsked = ask;
    if (Engine::TextMesh* warning = meshLeaveWarning.Get())
        warning->text = ask ? GameTexts::textLeaveWarning : std::string();
    if (ask) {
        Engine::GameObject* labelObject = exitButton ? exitButton->gameObject().FindChild("label") : nullptr;
        leaveLabel = labelObject ? labelObject->GetComponent<Engine::TextMesh>() : nullptr;
        if (Engine::TextMesh* label = leaveLabel.Get()) {
            leaveLabelText = label->text;
            label->text = GameTexts::textLeaveConfirm;
        }
    } else if (Engine::TextMesh* label = leaveLabel.Get()) {
        label->text = leaveLabelText;
    }
}

void GameMenuController::SwitchMusic(bool musicState) {
    if (Engine::TextMesh* mesh = meshMusicState.Get())
        mesh->text = musicState ? GameTexts::textMusicOn : GameTexts::textMusicOff;
}

void GameMenuController::RefreshMoves() {
    // CardMoves wins over CardDoubleClick when both are set; plain click is what remains.
    if (Engine::TextMesh* mesh = meshMovesState.Get())
        mesh->text = VantelAccount::MainSettings::CardMoves()         ? GameTexts::textMove
                     : VantelAccount::MainSettings::CardDoubleClick() ? GameTexts::textDoubleClick
                                                                      : GameTexts::textClick;
}

void GameMenuController::OnClickButtons(VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs&) {
    const std::string name = ScreenLinks::Lower(ScreenLinks::NameOf(sender));
    // The first click finds leaveAsked false and returns unreported; the second finds it true and
    // falls through to RaiseResult.
    if (name == "exit" && !leaveAsked && meshLeaveWarning.Get() != nullptr) {
        AskLeave(true, &sender);
        return;
    }
    // Gives the exit label its own text back before the result goes out, whichever button was
    // clicked.
    AskLeave(false);
    RaiseResult(Answers::MenuButton, {name});
}

const VantelBridge::OperationTable& GameMenuController::Operations() {
    // Show and Hide take the whole Logic::Args and are added with AddCollecting, unlike the other
    // two.
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<GameMenuController>("GameMenuController",
                                                             VantelMotion::MessageMovement::Operations())
            .AddCollecting("Show", &GameMenuController::Show)
            .AddCollecting("Hide", &GameMenuController::Hide)
            .Add("SwitchMusic", &GameMenuController::SwitchMusic)
            .Add("RefreshMoves", &GameMenuController::RefreshMoves);
    return table;
}

}  // namespace VantelViews
