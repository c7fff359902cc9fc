#include "states/StartTournament.h"

#include <algorithm>

namespace Logic::Vantel {

void StartTournament::OnEnter(const Args& args) {
    IsRestart(false);
    IsWait(false);
    deckPull.clear();
    distributed = false;
    antePaid = false;
    started = false;
    VantelConsole::VantelManager& manager = *Manager();
    manager.Initialization();
    DoGlobalEvent("on_reset");
    DoGlobalEvent("on_curtain_back_set", {0.0f, 0.5f, "end_curtain"});
    for (const VantelConsole::Player& player : manager.Players()) {
        DoGlobalEvent("on_player_name", {player.Id(), player.Name()});
    }
}

void StartTournament::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == "end_curtain") {
        DoGlobalEvent("on_deck_init", {Manager()->CountInDeck(), Controller().CardDeck()});
    } else if (name == "end_deck_init") {
        DoGlobalEvent("on_deck_pull", {Manager()->CountInDeck()});
    } else if (name == "end_deck_pull") {
        deckPull = ArgCardViews(args, 1);
        DeckPull();
    } else if (name == "end_pause") {
        // Only this deal's own distribution pause ends it; a pause left over
        // from a deal abandoned through the menu does not.
        if (distributed) DistributionCompleted();
    } else if (name == "end_bank_change") {
        if (antePaid && !started) {
            started = true;
            SetActiveLogic("main_block", {"start_tournament"});
        }
    } else if (name == "end_menu_close") {
        if (!IsRestart()) DeckPull();
    }
    BaseGameBlock::End(args);
}

void StartTournament::DeckPull() {
    if (IsWait() || deckPull.empty()) return;
    VantelConsole::VantelManager& manager = *Manager();
    const int seats = manager.CountPlayer();
    const int perSeat = manager.CountInDeck() / seats;
    for (int i = 0; i < seats; ++i) {
        const std::size_t take = std::min(deckPull.size(), static_cast<std::size_t>(perSeat));
        const std::vector<CardViewRef> views(deckPull.begin(), deckPull.begin() + static_cast<std::ptrdiff_t>(take));
        deckPull.erase(deckPull.begin(), deckPull.begin() + static_cast<std::ptrdiff_t>(take));
        DoGlobalEvent("on_player_init", {i, ListOf(manager.Players().Item(i).Collection()), ListOf(views),
                                         static_cast<float>(i) * 0.75f});
    }
    distributed = true;
    DoGlobalEvent("on_wait_pause", {static_cast<float>(seats) * 0.8f, "end_pause"});
}

void StartTournament::DistributionCompleted() {
    if (antePaid) return;
    VantelConsole::VantelManager& manager = *Manager();
    DoGlobalEvent("on_player_sort", {manager.IndexPlayer()});
    const VantelConsole::VantelManager::BankArray credits = manager.InitBank();
    antePaid = true;
    DoGlobalEvent("on_bank", {"set", ListOf(std::vector<int32_t>(credits.begin(), credits.end())), manager.CreditBank()});
}

} // namespace Logic::Vantel
