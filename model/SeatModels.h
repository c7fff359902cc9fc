#pragma once
// What a seat can tell about how each other seat plays, from what it saw
// that seat do in this deal, and the tools a planner needs to use it:
//   - HandDealer deals the unseen cards among the other seats consistently
//     with what the seat has seen (card counts, the cards a pass revealed
//     a seat to lack);
//   - PastChoices lists the other seats' earlier plays as they looked then;
//   - SeatModels::Judge tells, for each other seat, whether its free choices look
//     like those of "Sharp" (the same card "Sharp" picks on its hand) or of
//     a seat that picks at random among its playable cards.
// A seat's hand is never read: everything comes from a SeatView and the
// generator given.

#include "model/SeatView.h"
#include "model/SharpRobot.h"

#include <array>
#include <vector>

class RandomGenerator;

namespace VantelConsole {

// Deals the unseen cards of `view` among the other seats with their card
// counts, never giving a seat a card it is known to lack. The view must
// outlive the dealer.
class HandDealer {
public:
    explicit HandDealer(const SeatView& view);

    // Every seat's hand: the own hand as it is, the others dealt. Draws from
    // `random`.
    std::array<CardSet, 4> Deal(RandomGenerator& random) const;

private:
    bool Open(std::size_t seat, int id) const;
    bool TryDeal(std::array<CardSet, 4>& hands, RandomGenerator& random, bool keepLacks) const;

    const SeatView& view;
    std::vector<int> order;  // the unseen cards, the most constrained first
};

// A choice another seat made earlier in the deal, as it looked then.
struct PastChoice {
    RobotTable table;
    std::array<int, 4> counts{};
    std::array<CardSet, 4> lacks{};
    CardSet laidLater = 0;  // the cards this seat laid after this turn
    int seat = 0;
    int card = 0;

    // The seat's hand then, given its hand now.
    CardSet HandThen(CardSet handNow) const { return handNow | laidLater | CardBit(card); }
    // The SeatView of the chooser then, given its hand then.
    SeatView ViewThen(CardSet handThen) const;
};

// The plays of the seats other than `view.seat` since the deal was opened,
// in the order they were made.
std::vector<PastChoice> PastChoices(const SeatView& view);

// How another seat is taken to play.
enum class SeatPolicy {
    Sharp,   // "Sharp" on its hand: a planner plays it so and trusts its choices
    Random,  // uniformly among its playable cards: its choices tell nothing
};

struct SeatJudgement {
    // The judged policy of every seat; the own seat and empty seats stay Sharp.
    std::array<SeatPolicy, 4> policy{SeatPolicy::Sharp, SeatPolicy::Sharp, SeatPolicy::Sharp, SeatPolicy::Sharp};
    // For every seat, the fewest of its earlier choices that "Sharp" would
    // not have made on any hand the search found for it.
    std::array<int, 4> misses{};
};

// A seat that plays as "Sharp" has a hand on which "Sharp" makes each of its
// choices; a seat that picks at random soon has none. The judge searches,
// for every other seat, the hands consistent with what the seat has seen
// for the one that explains the most of that seat's choices (a chain of
// swaps with the other hidden hands), and takes the seat for a random
// chooser when even that hand leaves choices unexplained. When some hand
// explains them all, it weighs the two policies over hands dealt afresh:
// the share of hands on which "Sharp" makes every one of the choices
// against the mean chance that a random chooser makes them all, with odds
// for "Sharp" before the evidence, so that a seat that has shown little is
// taken for the stronger player. (Sums and quotients of small whole numbers
// only, so the judgement is the same on every machine.)
class SeatModels {
public:
    struct Settings {
        // Swaps tried for each seat.
        int steps = 160;
        // The chance of keeping a swap that explains a choice fewer, in
        // thousandths: lets the chain leave a hand that is only locally best.
        int worseAccept = 100;
        // Unexplained choices a "Sharp" seat may still show.
        int trusted = 0;
        // Hands dealt to weigh the choices of a seat some hand explains
        // (none: every such seat is taken for "Sharp"), and the odds for
        // "Sharp" before them, in thousandths.
        int samples = 64;
        int odds = 3000;
    };

    SeatModels() = default;
    explicit SeatModels(const Settings& settings) : config(settings) {}

    // Judges every other seat of `view` from its plays in this deal. Draws
    // from `random` only when some other seat has made a play.
    SeatJudgement Judge(const SeatView& view, RandomGenerator& random) const;

private:
    // How many of `choices` (all of `seat`) "Sharp" would not have made with
    // `hand` now.
    int Misses(const std::vector<PastChoice>& choices, CardSet hand) const;

    Settings config;
    SharpRobot sharp;
};

}  // namespace VantelConsole
