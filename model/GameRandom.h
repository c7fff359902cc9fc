#pragma once
// The generators that decide a game's outcome: the shuffle of each deal and
// each robot's choice among its playable cards. Each is derived afresh from
// the game's seed and from what both a saved round and a game record know
// (the deal number and the cards laid so far in the deal), so any point of a
// game can be replayed or resumed without keeping a generator's state. What
// changes only timing or looks (robot pauses, animations, names) never draws
// from them.

#include "model/Utils.h"

#include <cstdint>

namespace VantelConsole {

// The generator that deals deal number `deal` (1 for the first deal).
RandomGenerator DealRandom(std::uint32_t gameSeed, int deal);

// The generator of the robot that chooses a card in deal `deal` when `laid`
// cards lie on the table. Every choice lays a card, so no two choices of a
// deal share a key.
RandomGenerator ChoiceRandom(std::uint32_t gameSeed, int deal, int laid);

}  // namespace VantelConsole
