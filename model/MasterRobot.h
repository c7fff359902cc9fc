#pragma once
// "Master": plans. For each decision it deals the unseen cards among the
// other seats at random, consistently with everything its seat has seen
// (its own hand, the layout, how many cards each seat holds, and the cards
// each seat is known to lack from its passes), plays every candidate out on
// that deal to the end of the deal with "Sharp" as the model of every seat,
// itself included, and repeats; it plays the candidate with the best total.
// The value of a playout is what the deal brings the seat in credits: the
// bank when it wins, less the price of its own passes.
//
// The budget is counted in playouts (one candidate played out on one
// sampled deal), never in time, and every draw comes from the generator
// given to Choose, so a seed replays the same choices on any machine.

#include "model/Robot.h"
#include "model/SharpRobot.h"

namespace VantelConsole {

class MasterRobot : public Robot {
public:
    // Playouts per decision at the default strength: under 20 ms a move on
    // the development machine (see bench/model).
    static constexpr int DefaultPlayouts = 1200;
    // Deals sampled per deal played out; the best-explaining ones are kept.
    static constexpr int PoolFactor = 3;
    // Past choices a sampled deal may fail to explain before it counts as
    // the worst.
    static constexpr int MismatchLimit = 8;

    explicit MasterRobot(int budget = DefaultPlayouts) : playouts(budget) {}

    // No draw when the seat has at most one playable card.
    int Choose(const SeatView& view, RandomGenerator& random) const override;

    int Playouts() const { return playouts; }

private:
    int playouts;
    SharpRobot model;
};

}  // namespace VantelConsole
