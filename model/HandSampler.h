#pragma once
// Deals of the other seats' hands drawn from what one seat has seen, for a
// planner to play out. Every drawn deal gives each seat its card count and
// none of the cards its passes showed it lacks; beyond that, the seats whose
// choices count as evidence play like "Sharp", which picks one card from its
// hand and the public state without a draw, so each of their earlier choices
// either fits a deal or rules it out.
//
// Not every seat plays like "Sharp" (a seat may choose at random, or be a
// person). So each evidence seat is taken, deal by deal, either for "Sharp"
// (the deal must explain its choices) or for a seat that picks at random
// among its playable cards (a deal then weighs 1 / the product of its
// candidate counts at its choices), in proportion to how well each explains
// what it did, and likelier the way the other seats are taken (the robots at
// a table play alike): a seat whose choices no deal explains is never taken
// for "Sharp", and one whose many choices all fit is almost never taken for
// a random chooser.
//
// The draws come from chains over (deal, how each seat plays). A step swaps
// one hidden card between two other seats (each may hold the card it gets),
// or switches how one seat is taken; it is kept by Metropolis on the weights
// above, with a deal that fails a choice of a seat taken for "Sharp" allowed
// now and then while a chain warms up and never after. Several chains start
// apart and are drawn from in turn, so the draws spread over the deals
// rather than sit on one of them. Everything is integer arithmetic or
// double products and quotients, and every draw comes from the generator
// given to Draw.

#include "model/SeatView.h"
#include "model/SharpRobot.h"

#include <array>
#include <vector>

class RandomGenerator;

namespace VantelConsole {

class HandSampler {
public:
    static constexpr int Seats = 4;
    using Hands = std::array<CardSet, Seats>;

    struct Settings {
        int warmUp = 240;  // steps of each chain before its first draw
        int spacing = 6;   // steps of a chain between two of its draws
        int chains = 2;    // chains drawn from in turn
        // Acceptance of a deal that leaves one more choice unexplained, in
        // 1/1024, at the start of the warm-up; it falls to none by its end.
        int worseAccept = 300;
        // Whether an evidence seat may be taken for a random chooser; when
        // not, every deal drawn must explain every evidence seat's choices.
        bool mixed = true;
        // One step in this many switches how a seat is taken.
        int switchEvery = 4;
        // How much likelier a seat is, before its choices, to play like
        // "Sharp" than at random.
        int sharpOdds = 8;
        // How much likelier again for each other seat taken for "Sharp" (and
        // less for each taken for a random chooser).
        int alike = 16;
        // Warm-ups again, at most, of a chain whose deal still fails a choice
        // of a seat taken for "Sharp".
        int rewarms = 4;
    };

    // `evidence[s]`: seat s's earlier choices count (the own seat's never do).
    // `seen` and `model` must outlive the sampler.
    HandSampler(const SeatView& seen, const SharpRobot& model, std::array<bool, Seats> evidence,
                const Settings& settings);
    HandSampler(const SeatView& seen, const SharpRobot& model, std::array<bool, Seats> evidence)
        : HandSampler(seen, model, evidence, Settings{}) {}

    // One deal: the own hand as the view has it, the others' sampled. The
    // first draw warms the chains up. Draws from `random`.
    Hands Draw(RandomGenerator& random);

    // The earlier choices of the evidence seats that `hands` fails to
    // explain as "Sharp" would have made them (the own hand is not looked at).
    int Unexplained(const Hands& hands) const;
    // The seats the last drawn deal takes for "Sharp"; before the first
    // draw, the evidence seats.
    std::array<bool, Seats> Evidence() const { return last; }
    // The earlier choices of the evidence seats.
    int Choices() const;

private:
    // One earlier choice of another seat, as the table looked then.
    struct Decision {
        RobotTable table;
        std::array<int, Seats> counts{};
        std::array<CardSet, Seats> lacks{};
        CardSet laidLater = 0;  // the cards the seat laid after this turn
        int card = 0;
    };
    struct Chain {
        Hands hands{};
        std::array<bool, Seats> sharpLike{};
        // For a seat taken for "Sharp": its choices the hand fails to explain;
        // for one taken for a random chooser: the product of its candidate
        // counts at its choices.
        std::array<long long, Seats> measure{};
    };

    void Start(Chain& chain, RandomGenerator& random) const;
    // One step of a warmed-up chain: a swap, or a switch of how a seat is
    // taken. Swap and Switch take a deal that leaves more choices
    // unexplained at `worseAccept` / 1024 per choice more.
    void Step(Chain& chain, RandomGenerator& random) const;
    void Swap(Chain& chain, int worseAccept, RandomGenerator& random) const;
    void Switch(Chain& chain, int worseAccept, RandomGenerator& random) const;
    // How many of `seat`'s choices `hand` fails to explain, counting no
    // further than `limit`.
    int Misses(int seat, CardSet hand, int limit) const;
    // The product of `seat`'s candidate counts at its choices with `hand`.
    long long Spread(int seat, CardSet hand) const;
    long long Measure(const Chain& chain, int seat, CardSet hand, int limit) const;
    // `steps` steps, cooling from Settings::worseAccept to none.
    void Heat(Chain& chain, int steps, RandomGenerator& random) const;
    // Whether the chain's deal fails a choice of a seat taken for "Sharp".
    bool Stalled(const Chain& chain) const;
    // Takes the seats whose choices the chain's deal fails for random choosers.
    void Settle(Chain& chain) const;

    const SeatView& view;
    const SharpRobot& sharp;
    Settings settings;
    std::array<bool, Seats> counted{};  // evidence seats with choices to explain
    std::array<bool, Seats> last{};
    std::array<std::vector<Decision>, Seats> decisions;
    std::vector<int> order;  // the unseen cards, fewest possible holders first
    std::vector<Chain> chains;
    std::size_t next = 0;
};

}  // namespace VantelConsole
