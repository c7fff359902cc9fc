/*
 * Carries the game from one turn to the next. When a turn ends, its card is noted and the record
 * and the round are stored before the check for the end of the deal; then the next seat becomes
 * current and its state starts. A new deal skips all that and begins with the seat holding the
 * first card.
 */
#include "states/MainBlock.h"
#include "states/GameRecording.h"
#include "states/StoredGame.h"

#include "account/StoreKeys.h"
#include "model/Robot.h"
#include "model/Utils.h"

namespace Logic::Vantel {

void MainBlock::OnEnter(const Args& args) {
    if (!ArgIs<std::string>(args, 0)) return;
    const std::string& from = ArgString(args, 0);
    if (from == "start_tournament") {
        EnterStartTournament();
    } else if (from == "player_run" || from == "rival_run") {
        CheckPlayerRun(ArgIs<int32_t>(args, 1) ? std::optional<int>(ArgInt(args, 1)) : std::nullopt);
    }
}

void MainBlock::EnterStartTournament() {
    VantelConsole::VantelManager& manager = *Manager();
    VantelConsole::PlayerCollection& players = manager.Players();
    // Done first, because both Current() and Index() below read the seat set here.
    players.SetCurrentId(manager.FindFirstPlayer());
    // The holder's own card object when it holds it (the same Id either way).
    VantelConsole::CardPtr first = manager.FirstCard();
    for (const VantelConsole::CardPtr& card : players.Current().Collection()) {
        if (card->Id() == first->Id()) {
            first = card;
            break;
        }
    }
    const int seat = players.Index();
    if (seat == manager.IndexPlayer()) {
        // The list holds one card, so the opening card is the human's sole choice.
        SetActiveLogic("player_run", {ListOf(VantelConsole::CardList{first})});
    } else {
        SetActiveLogic("rival_run", {seat, first});
    }
}

void MainBlock::CheckPlayerRun(std::optional<int> humanCard) {
    VantelConsole::VantelManager& manager = *Manager();
    // The card just laid joins the deal's record (nothing after a pass or a resume).
    manager.NotePlays(manager.Players().Index());
    // Both writes come before NextPlayer, while the seat that just played is still current.
    GameRecording(SaveData()).Store(manager.GetSyncString(), humanCard);
    StoreGame(SaveData(), manager, *Account());
    if (manager.CheckGameOver()) {
        SetActiveLogic("tournament_over");
        return;
    }
    VantelConsole::PlayerCollection& players = manager.Players();
    players.NextPlayer();
    const VantelConsole::CardList fieldAvailable = manager.Field().GetAvailable();
    const VantelConsole::CardList fieldEmpty = manager.Field().GetEmpty();
    const VantelConsole::Player& current = players.Current();
    const VantelConsole::CardList available = current.GetAvailable(fieldAvailable, fieldEmpty);
    // A seat without a playable card still gets its turn: the human's state receives an empty list
    // and passes by itself, a robot's receives a null card.
    if (available.empty()) {
        manager.NotePass(current.Id());  // every seat sees who cannot play
    }
    if (current.Id() == manager.IndexPlayer()) {
        SetActiveLogic("player_run", {ListOf(available)});
    } else {
        SetActiveLogic("rival_run", {current.Id(), SelectCard(manager, current.Id())});
    }
}

VantelConsole::CardPtr MainBlock::SelectCard(const VantelConsole::CardList& available,
                                             const VantelConsole::CardList& fieldAvailable,
                                             const VantelConsole::CardList& fieldEmpty) {
    // The choice depends on the playable cards alone; the field lists are not used.
    return VantelConsole::AlgorithmController::SelectCard(available);
}

VantelConsole::CardPtr MainBlock::SelectCard(const VantelConsole::VantelManager& manager, int seat) {
    return VantelConsole::RobotCard(manager, seat);
}

}  // namespace Logic::Vantel
