/*
 * Deals a new round as a chain of events and answers, driven by End: the curtain's end asks for
 * the deck, the deck's views are shared out among the seats, a pause lets that play out, then the
 * bets go into the bank and the bank's answer hands over to "main_block". The flags distributed,
 * antePaid and started let the pause and bank answers count only in their turn. OnEnter clears
 * them together with the held views, so nothing carries over from an earlier deal.
 */
#include "states/StartTournament.h"
#include "logic/EventNames.h"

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
    DoGlobalEvent(Events::OnReset);
    DoGlobalEvent(Events::OnCurtainBackSet, {0.0f, 0.5f, Answers::EndCurtain});
    for (const VantelConsole::Player& player : manager.Players()) {
        DoGlobalEvent(Events::OnPlayerName, {player.Id(), player.Name()});
    }
}

void StartTournament::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == Answers::EndCurtain) {
        DoGlobalEvent(Events::OnDeckInit, {Manager()->CountInDeck(), Controller().CardDeck()});
    } else if (name == Answers::EndDeckInit) {
        DoGlobalEvent(Events::OnDeckPull, {Manager()->CountInDeck()});
    } else if (name == Answers::EndDeckPull) {
        deckPull = ArgCardViews(args, 1);
        DeckPull();
    } else if (name == Answers::EndPause) {
        // Only this deal's own distribution pause ends it; a pause left over
        // from a deal abandoned through the menu does not.
        if (distributed) DistributionCompleted();
    } else if (name == Answers::EndBankChange) {
        if (antePaid && !started) {
            started = true;
            SetActiveLogic("main_block", {"start_tournament"});
        }
    } else if (name == Answers::EndMenuClose) {
        // Deals the views that DeckPull held back while IsWait was set; with none held, deckPull
        // is empty and the call does nothing.
        if (!IsRestart()) DeckPull();
    }
    BaseGameBlock::End(args);
}

void StartTournament::Button(const Args& args) {
    // A tap or a key finishes the deal's animation at once.
    if (ArgText(args, 1) == "skip" && !started && !IsWait()) Pace("instant");
    BaseGameBlock::Button(args);
}

void StartTournament::OnExit(const Args& args) { Pace("normal"); }

void StartTournament::DeckPull() {
    if (IsWait() || deckPull.empty()) return;
    VantelConsole::VantelManager& manager = *Manager();
    const int seats = manager.CountPlayer();
    // 52 cards over 4 seats give 13 each, 36 give 9.
    const int perSeat = manager.CountInDeck() / seats;
    for (int i = 0; i < seats; ++i) {
        // The cap keeps the iterators in range when fewer views than cards arrived; later seats
        // then get short or empty lists.
        const std::size_t take = std::min(deckPull.size(), static_cast<std::size_t>(perSeat));
        const std::vector<CardViewRef> views(deckPull.begin(), deckPull.begin() + static_cast<std::ptrdiff_t>(take));
        deckPull.erase(deckPull.begin(), deckPull.begin() + static_cast<std::ptrdiff_t>(take));
        DoGlobalEvent(Events::OnPlayerInit, {i, ListOf(manager.Players().Item(i).Collection()), ListOf(views),
                                             static_cast<float>(i) * 0.75f});
    }
    distributed = true;
    // Four seats give 3.2, beyond the last seat's value of 3 * 0.75 = 2.25. The flag is set first,
    // so an answer raised within this call still counts.
    DoGlobalEvent(Events::OnWaitPause, {static_cast<float>(seats) * 0.8f, Answers::EndPause});
}

void StartTournament::DistributionCompleted() {
    if (antePaid) return;
    VantelConsole::VantelManager& manager = *Manager();
    DoGlobalEvent(Events::OnPlayerSort, {manager.IndexPlayer()});
    const VantelConsole::VantelManager::BankArray credits = manager.InitBank();
    // Set before the event, so End accepts a bank answer raised within the call; the check at the
    // top keeps InitBank to one run per deal.
    antePaid = true;
    DoGlobalEvent(Events::OnBank,
                  {"set", ListOf(std::vector<int32_t>(credits.begin(), credits.end())), manager.CreditBank()});
}

}  // namespace Logic::Vantel
