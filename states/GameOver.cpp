#include "states/GameOver.h"

#include "account/StoreKeys.h"

#include "services/core/AdsManager.h"

#include <memory>

namespace Logic::Vantel {

void GameOver::OnEnter(const Args& args) {
    settled = false;
    DoGlobalEvent("on_curtain_back_set", {0.7f, 1.0f, "end_curtain_enter"});
}

void GameOver::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == "end_curtain_enter") {
        ShowMessage();
    } else if (name == "end_in_lobby") {
        DoGlobalEvent("on_curtain_fore_set", {1.0f, 1.0f, "end_curtain_end"});
        AdsManager::Instance().OnShowInterstitial();
    } else if (name == "end_curtain_end") {
        SetActiveLogic("lobby");
    }
}

void GameOver::Button(const Args& args) {
    if (ArgText(args, 1) == "escape" && settled) End({"end_in_lobby"});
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
    VantelConsole::PlayerAccount& account = *Account();
    const int winner = GetGameWinner();
    const bool humanWon = winner == manager->IndexPlayer();
    VantelConsole::PlayerAccount::AccountStatistics& statistics = account.Item(manager->CodeGame());
    VantelConsole::PlayerAccount::AccountStatistics& atLevel = account.LevelItem(manager->CodeGame(), manager->Level());
    if (humanWon) {
        ++statistics.nGameWin;
        ++atLevel.nGameWin;
    } else {
        ++statistics.nGameLoss;
        ++atLevel.nGameLoss;
    }
    account.SetCreditTotal(account.CreditTotal() + account.CreditTournament());
    DoGlobalEvent("on_rpc_set_score", {account.CreditTotal()});
    // The seats as the engine holds them; the reference keeps the engine alive.
    const std::shared_ptr<VantelConsole::PlayerCollection> players(manager, &manager->Players());
    // After the four values the table shows, what went into the account and what it holds now.
    DoGlobalEvent("on_game_over_show",
                  {players, manager->IndexPlayer(), humanWon, 1, account.CreditTournament(), account.CreditTotal()});
    manager->MainPlayer().SetCredits(account.CreditTotal());
}

void GameOver::OnExit(const Args& args) {
    SaveData().Set(StoreKeys::AccountData, Account()->ToData());
    SaveData().Set(StoreKeys::SyncGame, std::string());
    SaveData().Set(StoreKeys::SyncAccount, std::string());
    DoGlobalEvent("on_game_over_hide");
    DoGlobalEvent("on_admob_show");
    DoGlobalEvent("on_curtain_back_set", {1.0f, 0.0f});
}

} // namespace Logic::Vantel
