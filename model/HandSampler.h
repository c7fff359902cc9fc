#pragma once
// Deals of the other seats' hands drawn from what one seat has seen, for a
// planner to play out. Every drawn deal gives each seat its card count and
// none of the cards its passes showed it lacks; beyond that, the seats whose
// choices count as evidence play like "Sharp", which picks one card from its
// hand and the public state without a draw, so each of their earlier choices
// either fits a deal or rules it out.
//
// The draws come from a chain of card swaps between two other seats (each may
// hold the card it gets), accepted by how many of the evidence seats' earlier
// choices the deal fails to explain: now and then a worse deal while the
// chain warms up, and never a worse one after. Several chains start apart and
// are drawn from in turn, so the draws spread over the deals that explain the
// choices rather than sit on one of them.
//
// A seat whose choices no deal the chains reach can explain (within
// Settings::tolerance) plays by some other rule; its choices stop counting
// once the chains have warmed up. Everything is integer arithmetic and every
// draw comes from the generator given to Draw.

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
        int warmUp = 240;  // swap steps of each chain before its first draw
        int spacing = 6;   // swap steps of a chain between two of its draws
        int chains = 2;    // chains drawn from in turn
        // Acceptance of a swap that leaves one more choice unexplained, in
        // 1/1024, at the start of the warm-up; it falls to none by its end.
        int worseAccept = 300;
        // After the warm-up, a seat whose choices even the best chain leaves
        // more than this unexplained stops counting as evidence; below 0,
        // every evidence seat counts to the end.
        int tolerance = 0;
        // Warm-ups again, at most, of the chains that still fail a seat's
        // choices before that seat is judged.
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

    // The earlier choices of the seats counted now that `hands` fails to
    // explain (the own hand in `hands` is not looked at).
    int Unexplained(const Hands& hands) const;
    // Seats whose choices count: the evidence given, less the seats judged
    // to play by another rule (known after the first draw).
    std::array<bool, Seats> Evidence() const { return counted; }
    // The earlier choices of the counted seats.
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
        std::array<int, Seats> misses{};
    };

    void Start(Chain& chain, RandomGenerator& random) const;
    void Step(Chain& chain, int worseAccept, RandomGenerator& random) const;
    // How many of `seat`'s counted choices `hand` fails to explain, counting
    // no further than `limit`.
    int Misses(int seat, CardSet hand, int limit) const;
    // `steps` swap steps, cooling from Settings::worseAccept to none.
    void Heat(Chain& chain, int steps, RandomGenerator& random) const;
    // Each seat's fewest unexplained choices over the chains.
    std::array<int, Seats> Best() const;
    void WarmUp(RandomGenerator& random);

    const SeatView& view;
    const SharpRobot& sharp;
    Settings settings;
    std::array<bool, Seats> counted{};
    std::array<std::vector<Decision>, Seats> decisions;
    std::vector<int> order;  // the unseen cards, fewest possible holders first
    std::vector<Chain> chains;
    std::size_t next = 0;
};

}  // namespace VantelConsole
