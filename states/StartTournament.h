#pragma once
// "start_tournament": deals a new hand. The engine deals the cards, the deck
// view builds the deck and hands the cards out seat after seat, the human's
// hand is sorted and the ante goes into the bank; then the hub starts the
// first turn. The in-game menu works during the deal.

#include "logic/ICardView.h"
#include "states/BaseGameBlock.h"

#include <vector>

namespace Logic::Vantel {

class StartTournament : public BaseGameBlock {
public:
    void OnEnter(const Args& args) override;
    // The curtain, the deck's answers, the distribution's pause, the bank's
    // answer, the menu's closing; then the menu's own handling.
    void End(const Args& args) override;
    // "skip" (a tap or a key) lets the rest of the deal's animation pass at
    // once; then the menu's keys.
    void Button(const Args& args) override;
    // Back to the normal pace.
    void OnExit(const Args& args) override;

    // Hands the deck's views out to the seats; held while the menu is open.
    void DeckPull();
    // Sorts the human's hand and collects the ante.
    void DistributionCompleted();

    // The views handed out by the deck and not yet distributed.
    const std::vector<CardViewRef>& DeckPullViews() const { return deckPull; }

private:
    std::vector<CardViewRef> deckPull;
    // This deal's views have been handed to the seats (its pause is running).
    bool distributed = false;
    // This deal's ante has been collected (the bank's answer starts play).
    bool antePaid = false;
    // Play has been handed to the hub.
    bool started = false;
};

}  // namespace Logic::Vantel
