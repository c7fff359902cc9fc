/*
 * Keeps one generator, built on the first call, which SeedTiming restarts in place.
 */
#include "logic/TimingRandom.h"

namespace Logic {

RandomGenerator& TimingRandom() {
    static RandomGenerator generator;
    return generator;
}

void SeedTiming(std::uint32_t seed) { TimingRandom().Seed(seed); }

}  // namespace Logic
