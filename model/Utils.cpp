#include "model/Utils.h"

#include <chrono>
#include <iostream>
#include <limits>

namespace {

std::shared_ptr<RandomGenerator>& SharedGenerator()
{
    static std::shared_ptr<RandomGenerator> generator;
    return generator;
}

struct LogState {
    bool custom = false;
    std::function<void(std::string_view)> sink;
};

LogState& Log()
{
    static LogState state;
    return state;
}

std::uint32_t ClockSeed()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device device;
    return static_cast<std::uint32_t>(ticks) ^ device();
}

} // namespace

RandomGenerator::RandomGenerator() : engine(ClockSeed()) {}

RandomGenerator::RandomGenerator(std::uint32_t seed) : engine(seed) {}

void RandomGenerator::Seed(std::uint32_t seed)
{
    engine.seed(seed);
}

int RandomGenerator::Next()
{
    return Next(0, std::numeric_limits<int>::max());
}

int RandomGenerator::Next(int minValue, int maxValue)
{
    if (minValue > maxValue) {
        throw std::out_of_range("Error: Next(" + std::to_string(minValue) + ", " + std::to_string(maxValue) +
                                "): the minimum is above the maximum");
    }
    if (minValue == maxValue) {
        return minValue;
    }
    std::uniform_int_distribution<long long> distribution(minValue, static_cast<long long>(maxValue) - 1);
    return static_cast<int>(distribution(engine));
}

float RandomGenerator::NextFloat(float minValue, float maxValue)
{
    if (!(minValue < maxValue)) {
        return minValue;
    }
    std::uniform_real_distribution<float> distribution(minValue, maxValue);
    return distribution(engine);
}

const std::shared_ptr<RandomGenerator>& Utils::RandomValue()
{
    auto& generator = SharedGenerator();
    if (!generator) {
        generator = std::make_shared<RandomGenerator>();
    }
    return generator;
}

void Utils::SetRandomValue(std::shared_ptr<RandomGenerator> generator)
{
    SharedGenerator() = std::move(generator);
}

void Utils::Seed(std::uint32_t seed)
{
    RandomValue()->Seed(seed);
}

void Utils::LogError(std::string_view line)
{
    const LogState& state = Log();
    if (!state.custom) {
        std::cerr << line << '\n';
    } else if (state.sink) {
        state.sink(line);
    }
}

void Utils::SetLogSink(std::function<void(std::string_view)> sink)
{
    LogState& state = Log();
    state.custom = true;
    state.sink = std::move(sink);
}
