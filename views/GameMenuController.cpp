#include "views/GameMenuController.h"

#include "account/MainSettings.h"
#include "services/core/GameTexts.h"

void GameMenuController::Awake() {
    Initialization();
    links.ConnectClicks(
        buttons, [this](ZoltSimpleButton& sender, SimpleButtonEventArgs& e) { OnClickButtons(sender, e); },
        ScreenLinks::Describe(TypeName(), gameObject()));
}

void GameMenuController::Show(const Logic::Args& args) {
    SwitchMusic(MainSettings::Music());
    RefreshMoves();
    MessageMovement::Show(args);
}

void GameMenuController::Hide(const Logic::Args& args) { MessageMovement::Hide(args); }

void GameMenuController::SwitchMusic(bool musicState) {
    if (Engine::TextMesh* mesh = meshMusicState.Get())
        mesh->text = musicState ? GameTexts::textMusicOn : GameTexts::textMusicOff;
}

void GameMenuController::RefreshMoves() {
    if (Engine::TextMesh* mesh = meshMovesState.Get())
        mesh->text = MainSettings::CardMoves()         ? GameTexts::textMove
                     : MainSettings::CardDoubleClick() ? GameTexts::textDoubleClick
                                                       : GameTexts::textClick;
}

void GameMenuController::OnClickButtons(ZoltSimpleButton& sender, SimpleButtonEventArgs&) {
    RaiseResult("menu_button", {ScreenLinks::Lower(ScreenLinks::NameOf(sender))});
}

const OperationTable& GameMenuController::Operations() {
    static const OperationTable table =
        OperationTable::Of<GameMenuController>("GameMenuController", MessageMovement::Operations())
            .AddCollecting("Show", &GameMenuController::Show)
            .AddCollecting("Hide", &GameMenuController::Hide)
            .Add("SwitchMusic", &GameMenuController::SwitchMusic)
            .Add("RefreshMoves", &GameMenuController::RefreshMoves);
    return table;
}
