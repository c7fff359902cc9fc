/*
 * Implements the random generator's seeding and float draws, the replacing and reseeding of the
 * shared generator, and the error log. Seeding goes through SeedKey, which fills the whole state
 * from one key, so equal keys give equal states. LogError writes to std::cerr until SetLogSink
 * replaces that, and ResetLogSink restores it.
 */
#include "model/Utils.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <random>

namespace {

struct LogState {
    // Tells a sink deliberately set empty, which silences the log, from no sink set, which means
    // std::cerr.
    bool custom = false;
    std::function<void(std::string_view)> sink;
};

LogState& Log() {
    static LogState state;
    return state;
}

std::uint32_t ClockSeed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device device;
    return static_cast<std::uint32_t>(ticks) ^ device();
}

}  // namespace

RandomGenerator::RandomGenerator() { Seed(ClockSeed()); }

RandomGenerator::RandomGenerator(std::uint32_t seed) { Seed(seed); }

void RandomGenerator::Seed(std::uint32_t seed) { SeedKey(seed); }

void RandomGenerator::SeedKey(std::uint64_t key) {
    // splitmix64 spreads the key over the whole state; it never yields the
    // all-zero state that xoshiro cannot leave.
    std::uint64_t mix = key;
    for (std::uint64_t& word : state) {
        mix += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = mix;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        word = z ^ (z >> 31);
    }
}

void RandomGenerator::ReversedRange(int minValue, int maxValue) {
    throw std::out_of_range("Error: Next(" + std::to_string(minValue) + ", " + std::to_string(maxValue) +
                            "): the minimum is above the maximum");
}

float RandomGenerator::NextFloat(float minValue, float maxValue) {
    // The negated test also catches a NaN bound, which returns the minimum just as an empty or
    // reversed range does.
    if (!(minValue < maxValue)) {
        return minValue;
    }
    // 24 random bits: every float step of [0, 1).
    const float unit = static_cast<float>(NextBits() >> 40) * 0x1.0p-24f;
    // From 1 to 2 the largest unit, 1 - 2^-24, gives a sum halfway between two floats that rounds
    // to 2, the excluded end.
    const float value = minValue + unit * (maxValue - minValue);
    // Rounding can reach the excluded upper end; step back below it.
    return value < maxValue ? value : std::nextafter(maxValue, minValue);
}

// Replaces the object and does not reseed it, so a holder of the old pointer keeps the old
// generator.
void Utils::CreateRandomValue() { sharedRandom = std::make_shared<RandomGenerator>(); }

void Utils::SetRandomValue(std::shared_ptr<RandomGenerator> generator) { sharedRandom = std::move(generator); }

void Utils::Seed(std::uint32_t seed) { RandomValue()->Seed(seed); }

void Utils::LogError(std::string_view line) {
    const LogState& state = Log();
    if (!state.custom) {
        std::cerr << line << '\n';
    } else if (state.sink) {
        state.sink(line);
    }
}

void Utils::SetLogSink(std::function<void(std::string_view)> sink) {
    LogState& state = Log();
    state.custom = true;
    state.sink = std::move(sink);
}

void Utils::ResetLogSink() {
    LogState& state = Log();
    state.custom = false;
    state.sink = nullptr;
}
