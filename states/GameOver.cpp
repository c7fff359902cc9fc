#include "states/GameOver.h"
#include "states/GameRecording.h"
#include "states/StoredGame.h"

#include "account/StoreKeys.h"

#include "services/core/AdsManager.h"
#include "logic/EventNames.h"
#include "states/ProgressKeeping.h"

#include <memory>

namespace Logic::Vantel {

void GameOver::OnEnter(const Args& args) {
    settled = false;
    DoGlobalEvent(Events::OnCurtainBackSet, {0.7f, 1.0f, Answers::EndCurtainEnter});
}

void GameOver::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == Answers::EndCurtainEnter) {
        ShowMessage();
    } else if (name == Answers::EndInLobby) {
        DoGlobalEvent(Events::OnCurtainForeSet, {1.0f, 1.0f, Answers::EndCurtainEnd});
        AdsManager::Instance().OnShowInterstitial();
    } else if (name == Answers::EndCurtainEnd) {
        SetActiveLogic("lobby");
    }
}

void GameOver::Button(const Args& args) {
    if (ArgText(args, 1) == "escape" && settled) End({Answers::EndInLobby});
}

int GameOver::GetGameWinner() const {
    const VantelConsole::PlayerCollection& players = Manager()->Players();
    int winner = 0;
    for (const VantelConsole::Player& player : players) {
        if (player.Credits() > players.Item(winner).Credits()) winner = player.Id();
    }
    return winner;
}

void GameOver::ShowMessage() {
    // The game is settled exactly once.
    if (settled) return;
    settled = true;
    const std::shared_ptr<VantelConsole::VantelManager> manager = Manager();
    VantelAccount::PlayerAccount& account = *Account();
    const int winner = GetGameWinner();
    const bool humanWon = winner == manager->IndexPlayer();
    VantelAccount::PlayerAccount::AccountStatistics& statistics = account.Item(manager->CodeGame());
    VantelAccount::PlayerAccount::AccountStatistics& atLevel = account.LevelItem(manager->CodeGame(), manager->Level());
    if (humanWon) {
        ++statistics.nGameWin;
        ++atLevel.nGameWin;
    } else {
        ++statistics.nGameLoss;
        ++atLevel.nGameLoss;
    }
    account.SetCreditTotal(account.CreditTotal() + account.CreditTournament());
    // The seats as the engine holds them; the reference keeps the engine alive.
    const std::shared_ptr<VantelConsole::PlayerCollection> players(manager, &manager->Players());
    // After the four values the table shows, what went into the account and what it holds now.
    DoGlobalEvent(Events::OnGameOverShow,
                  {players, manager->IndexPlayer(), humanWon, 1, account.CreditTournament(), account.CreditTotal()});
    manager->MainPlayer().SetCredits(account.CreditTotal());
    // The chart of the game just played: every seat's credits deal by deal, under their names.
    Args names;
    for (const VantelConsole::Player& player : manager->Players()) names.emplace_back(player.Name());
    DoGlobalEvent(Events::OnGameOverChart,
                  {ProgressKeeping::FinishGame(SaveData(), *manager, account.CreditTotal()), Value(std::move(names))});
}

void GameOver::OnExit(const Args& args) {
    // The record is queued before the account is stored: a kill between the
    // two resumes this game, which ends again without a record to queue twice.
    if (settled) GameRecording(SaveData()).Finish(Account()->CreditTournament());
    SaveData().Set(StoreKeys::AccountData, Account()->ToData());
    ForgetStoredGame(SaveData());
    DoGlobalEvent(Events::OnGameOverHide);
    DoGlobalEvent(Events::OnAdmobShow);
    DoGlobalEvent(Events::OnCurtainBackSet, {1.0f, 0.0f});
}

}  // namespace Logic::Vantel
