#pragma once
// The robots' move choice at each level, behind one interface. A robot sees
// only its seat's SeatView and draws only from the generator it is given
// (the game's own), and a planner counts its budget in playouts, never in
// time: the same game and the same generator state give the same card on
// every machine.

#include "model/AlgorithmUtills.h"
#include "model/Card.h"
#include "model/RobotLevel.h"
#include "model/SeatView.h"

#include <memory>

class RandomGenerator;

namespace VantelConsole {

class VantelManager;

class Robot : public AlgorithmUtills {
public:
    static constexpr int Pass = -1;

    // The Id of the card the seat plays, or Pass when it has no playable card.
    virtual int Choose(const SeatView& view, RandomGenerator& random) const = 0;

    // The robot of `level` at its default strength.
    static std::unique_ptr<Robot> Create(RobotLevel level);
};

// The first robot of the game: no draw without a choice, the only playable
// card when there is one, otherwise the card at position Next() mod count of
// the playable cards in hand order.
class RelaxedRobot : public Robot {
public:
    int Choose(const SeatView& view, RandomGenerator& random) const override;
};

// The card `seat` plays in `manager` at `level` (its own card object), or
// null when it must pass. Draws from `random` as the level does.
CardPtr RobotCard(const VantelManager& manager, int seat, RobotLevel level, RandomGenerator& random);

// The same at the game's own level, drawing from ChoiceRandom(seed, deal,
// cards on the table) when the game has a seed and from the shared generator
// when it has none. The play states and the replay of a record choose with it.
CardPtr RobotCard(const VantelManager& manager, int seat);

// The card "Master" would play for `seat` now, or null when it has none to
// play. Its draws come from a generator of its own seeded from the position,
// so asking leaves the game's generator (and so the rest of the game) as it
// was, and asking twice in one position gives the same card.
CardPtr HintCard(const VantelManager& manager, int seat);

}  // namespace VantelConsole
