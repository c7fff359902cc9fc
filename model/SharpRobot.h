#pragma once
// "Sharp": the rules of a good player, scored for each playable card.
//   - It plays cards that free its own cards further along the row (an
//     opening card counts both ways), sooner when the very next card is its own.
//   - It keeps cards that block rows where others wait: the more unseen cards
//     lie beyond a card, the more playing it would give away.
//   - It holds a card that would hand the next rank to an opponent while it
//     has another choice.
//   - It weighs the passes: a seat that passed holds none of the cards that
//     were playable then, so a card it cannot hold gives it nothing, and the
//     share of a card that each other seat may hold follows from that. Cards
//     likely to go to a seat with few cards left count for more.
// No draw from the generator: ties go to the lowest card Id.

#include "model/Robot.h"

namespace VantelConsole {

class SharpRobot : public Robot {
public:
    // The weights of the rules, in thousandths of a card.
    struct Weights {
        int ownBeyond = 4000;    // per own card further along the row
        int ownNext = 500;       // the very next card is the seat's own
        int unseenBeyond = 300;  // per unseen card beyond, by how dangerous its holder is
        int giveNext = 1500;     // the very next card goes to an opponent
        int shortHand = 2000;    // extra danger of a holder, divided by its card count
    };

    SharpRobot() = default;
    explicit SharpRobot(const Weights& rules) : weights(rules) {}

    int Choose(const SeatView& view, RandomGenerator& random) const override;
    // The same choice without a generator (the planner's model of everyone).
    int Pick(const SeatView& view) const;

private:
    Weights weights;
};

}  // namespace VantelConsole
