#pragma once
// "Master": plans. On every choice between two or more cards it grows a
// search tree over its own decisions of the deal (MasterSearch): each
// iteration deals the unseen cards at random, consistently with what its
// seat has seen, plays the other seats by "Sharp" (or at random, where a
// seat's choices show that it does not play like "Sharp") and its own
// decisions by the tree, and counts the deal won or lost. It plays the card
// it tried most.
//
// The budget is counted in iterations, never in time, and every draw comes
// from the generator given to Choose, so a seed replays the same choices on
// any machine.

#include "model/MasterSearch.h"
#include "model/Robot.h"

namespace VantelConsole {

class MasterRobot : public Robot {
public:
    // Iterations per decision at the default strength: under 20 ms a move on
    // the development machine (see bench/model).
    static constexpr int DefaultIterations = 3000;

    explicit MasterRobot(int budget = DefaultIterations);

    // No draw when the seat has at most one playable card.
    int Choose(const SeatView& view, RandomGenerator& random) const override;

    int Iterations() const { return search.Iterations(); }

private:
    MasterSearch search;
};

}  // namespace VantelConsole
