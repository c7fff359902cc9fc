#include "model/Utils.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <random>

namespace {

std::shared_ptr<RandomGenerator>& SharedGenerator() {
    static std::shared_ptr<RandomGenerator> generator;
    return generator;
}

struct LogState {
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

std::uint64_t RandomGenerator::NextBits() {
    const auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    const std::uint64_t result = rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotl(state[3], 45);
    return result;
}

std::uint32_t RandomGenerator::Below(std::uint64_t range) {
    // Multiply-and-shift on the high 32 bits, rejecting the few low products
    // that would favour some values (Lemire's method): exact and almost
    // always one draw.
    std::uint64_t product = (NextBits() >> 32) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const auto threshold = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % range);
        while (low < threshold) {
            product = (NextBits() >> 32) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int RandomGenerator::Next() {
    return static_cast<int>(Below(static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
}

int RandomGenerator::Next(int minValue, int maxValue) {
    if (minValue > maxValue) {
        throw std::out_of_range("Error: Next(" + std::to_string(minValue) + ", " + std::to_string(maxValue) +
                                "): the minimum is above the maximum");
    }
    if (minValue == maxValue) {
        return minValue;
    }
    const auto range = static_cast<std::uint64_t>(static_cast<long long>(maxValue) - minValue);
    return static_cast<int>(static_cast<long long>(minValue) + Below(range));
}

float RandomGenerator::NextFloat(float minValue, float maxValue) {
    if (!(minValue < maxValue)) {
        return minValue;
    }
    // 24 random bits: every float step of [0, 1).
    const float unit = static_cast<float>(NextBits() >> 40) * 0x1.0p-24f;
    const float value = minValue + unit * (maxValue - minValue);
    // Rounding can reach the excluded upper end; step back below it.
    return value < maxValue ? value : std::nextafter(maxValue, minValue);
}

const std::shared_ptr<RandomGenerator>& Utils::RandomValue() {
    auto& generator = SharedGenerator();
    if (!generator) {
        generator = std::make_shared<RandomGenerator>();
    }
    return generator;
}

void Utils::SetRandomValue(std::shared_ptr<RandomGenerator> generator) { SharedGenerator() = std::move(generator); }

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
