#include "states/TournamentOver.h"

#include "services/core/GameTexts.h"
#include "logic/EventNames.h"
#include "states/ProgressKeeping.h"

namespace Logic::Vantel {

void TournamentOver::OnEnter(const Args& args) {
    messageShown = false;
    closed = false;
    VantelConsole::VantelManager& manager = *Manager();
    VantelAccount::PlayerAccount& account = *Account();
    indexPlayerWin = GetPlayerWin();
    VantelAccount::PlayerAccount::AccountStatistics& statistics = account.Item(manager.CodeGame());
    VantelAccount::PlayerAccount::AccountStatistics& atLevel = account.LevelItem(manager.CodeGame(), manager.Level());
    if (indexPlayerWin == manager.IndexPlayer()) {
        ++statistics.nTournamentWin;
        ++atLevel.nTournamentWin;
    } else {
        ++statistics.nTournamentLoss;
        ++atLevel.nTournamentLoss;
    }
    VantelConsole::Player& winner = manager.Players().Item(indexPlayerWin);
    winner.SetCredits(winner.Credits() + manager.CreditBank());
    account.SetCreditTournament(manager.MainPlayer().Credits());
    if (indexPlayerWin >= 0) ProgressKeeping::RecordDeal(SaveData(), manager, indexPlayerWin);
    // The winner's counter takes the bank as the hands are shown.
    const VantelConsole::VantelManager::BankArray credits = manager.GetBankWin(indexPlayerWin);
    DoGlobalEvent(Events::OnBank, {"set", ListOf(std::vector<int32_t>(credits.begin(), credits.end())), 0});
    DoGlobalEvent(Events::OnCurtainBackSet, {0.5f, 1.5f, Answers::EndCurtainStart});
    for (const VantelConsole::Player& player : manager.Players()) {
        DoGlobalEvent(Events::OnPlayerShow, {player.Id(), ListOf(player.Collection())});
    }
}

void TournamentOver::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == Answers::EndCurtainStart) {
        if (messageShown) return;
        messageShown = true;
        DoGlobalEvent(Events::OnMessageShow, {WinnerMessage()});
    } else if (name == Answers::EndMessageClose) {
        CloseMessage();
    } else if (name == Answers::EndCurtain) {
        // The next deal starts behind the curtain raised by CloseMessage.
        if (closed) SetActiveLogic("start_tournament");
    }
}

void TournamentOver::Button(const Args& args) {
    if (ArgText(args, 1) == "escape" && messageShown) CloseMessage();
}

int TournamentOver::GetPlayerWin() const {
    for (const VantelConsole::Player& player : Manager()->Players()) {
        if (player.Count() == 0) return player.Id();
    }
    return -1;
}

std::string TournamentOver::WinnerMessage() const {
    // Who won and how much: the player's win has its own text ("You won ... and take"),
    // a robot's the named one. The bank keeps its last value after the payout.
    const VantelConsole::VantelManager& manager = *Manager();
    const std::string bank = std::to_string(manager.CreditBank());
    if (indexPlayerWin == manager.IndexPlayer()) return GameTexts::Format(GameTexts::textYouWinDeal, {"You", bank});
    return GameTexts::Format(GameTexts::textPlayerWin, {manager.Players().Item(indexPlayerWin).Name(), bank});
}

void TournamentOver::CloseMessage() {
    // The close button may be pressed again while the box slides out.
    if (closed) return;
    closed = true;
    VantelConsole::VantelManager& manager = *Manager();
    DoGlobalEvent(Events::OnMessageHide);
    for (const VantelConsole::Player& player : manager.Players()) {
        if (player.Credits() < 0) {
            SetActiveLogic("game_over", {player.Id()});
            return;
        }
    }
    DoGlobalEvent(Events::OnCurtainBackSet, {1.0f, 1.7f, Answers::EndCurtain});
}

}  // namespace Logic::Vantel
