#pragma once
// The generator of everything that only changes how a game looks and paces:
// the robots' pauses, which face-down view stands for a robot's card, the
// robots' name set. It is kept apart from the generators that decide a
// game's outcome (the deals, the robots' choices), so that drawing one more
// pause or playing one more animation never changes a deal: the same seed
// and the same human moves give the same game. Main thread only.

#include "model/Utils.h"

#include <cstdint>

namespace Logic {

// The shared timing generator; seeded from the clock on the first use.
RandomGenerator& TimingRandom();
// Restarts it from `seed` (the game's --seed, tests), so a visual run can be
// repeated frame by frame.
void SeedTiming(std::uint32_t seed);

}  // namespace Logic
