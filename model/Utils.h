#pragma once
// The program's one shared pseudo-random generator and small list helpers.
//
// The random choices that decide a game (dealing, robot cards, shuffles)
// draw from Utils::RandomValue(); what only changes timing and looks (robot
// pauses, name sets, views) draws from the game's timing generator
// instead (logic/TimingRandom.h). Tests make runs
// repeatable with Utils::Seed(n) or by writing their own generator with
// Utils::SetRandomValue(). Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A uniform generator with a deterministic engine: the same seed gives the
// same sequence on every build and platform. The engine is xoshiro256**
// (seeded through splitmix64): a draw costs a few nanoseconds, which matters
// because every deal makes dozens of them.
class RandomGenerator {
public:
    RandomGenerator();                             // seeded from the clock
    explicit RandomGenerator(std::uint32_t seed);  // repeatable sequence
    virtual ~RandomGenerator() = default;
    RandomGenerator(const RandomGenerator&) = default;
    RandomGenerator& operator=(const RandomGenerator&) = default;

    // Restarts the sequence from `seed`.
    void Seed(std::uint32_t seed);
    // The same from a 64-bit key (a 32-bit key gives Seed's sequence): the
    // outcome generators of a game are seeded from a hash of several values.
    void SeedKey(std::uint64_t key);
    // A non-negative 31-bit integer, uniform in [0, 2147483647).
    virtual int Next() { return static_cast<int>(Below(std::uint64_t{2147483647})); }
    // Uniform in [minValue, maxValue); minValue when both are equal.
    // Throws std::out_of_range when minValue > maxValue.
    virtual int Next(int minValue, int maxValue) {
        if (minValue > maxValue) {
            ReversedRange(minValue, maxValue);
        }
        if (minValue == maxValue) {
            return minValue;
        }
        const auto range = static_cast<std::uint64_t>(static_cast<long long>(maxValue) - minValue);
        return static_cast<int>(static_cast<long long>(minValue) + Below(range));
    }
    // Uniform in [minValue, maxValue) (the robots' pauses); minValue when equal.
    virtual float NextFloat(float minValue, float maxValue);

private:
    // The draws are written here in the header so that a caller holding
    // the generator itself (every deal draws some hundred times) gets them
    // inlined where the compiler can tell no subclass answers instead.

    // The next 64 bits of the engine.
    std::uint64_t NextBits() {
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
    // Uniform in [0, range) for 0 < range <= 2^32, without modulo bias:
    // multiply-and-shift on the high 32 bits, rejecting the few low products
    // that would favour some values (Lemire's method), almost always one draw.
    std::uint32_t Below(std::uint64_t range) {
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
    [[noreturn]] static void ReversedRange(int minValue, int maxValue);

    std::array<std::uint64_t, 4> state{};
};

class Utils {
public:
    // The shared generator; created, seeded from the clock, on the first read.
    // Holders (decks) keep the generator they took when they were created.
    static const std::shared_ptr<RandomGenerator>& RandomValue() {
        if (!sharedRandom) {
            CreateRandomValue();
        }
        return sharedRandom;
    }
    // Replaces the shared generator; null means "a new clock-seeded one on
    // the next read". Objects created earlier keep their old generator.
    static void SetRandomValue(std::shared_ptr<RandomGenerator> generator);
    // Reseeds the current shared generator in place, so decks created before
    // follow the new sequence too.
    static void Seed(std::uint32_t seed);

    // Shuffles in place and returns the same list: every position i swaps
    // with a position chosen uniformly among all positions.
    template <typename T>
    static std::vector<T>& ListShufle(std::vector<T>& list) {
        ShuffleRange(list.data(), list.size());
        return list;
    }
    template <typename T, std::size_t N>
    static std::array<T, N>& ArrayShufle(std::array<T, N>& array) {
        ShuffleRange(array.data(), N);
        return array;
    }

    // A new list holding `args` in order.
    template <typename T>
    static std::vector<T> CreateList(std::initializer_list<T> args) {
        return std::vector<T>(args);
    }

    // One element: r = Next() of the shared generator, element r mod count.
    // Throws std::out_of_range on an empty list.
    template <typename T>
    static const T& SelectRandom(const std::vector<T>& list) {
        if (list.empty()) {
            throw std::out_of_range("Error: SelectRandom on an empty list");
        }
        const auto r = static_cast<std::size_t>(RandomValue()->Next());
        return list[r % list.size()];
    }
    template <typename T, std::size_t N>
    static const T& SelectRandom(const std::array<T, N>& array) {
        static_assert(N > 0, "SelectRandom needs at least one element");
        const auto r = static_cast<std::size_t>(RandomValue()->Next());
        return array[r % N];
    }

    // A new list of `length` copies of `defaultValue` (none when length <= 0).
    template <typename T>
    static std::vector<T> CreateArray(int length, const T& defaultValue) {
        return std::vector<T>(length > 0 ? static_cast<std::size_t>(length) : 0U, defaultValue);
    }

    // The list text form: "Array in null" for an absent list, "Array is empty"
    // for an empty one, otherwise the elements' text forms joined by
    // `separator`. Elements may be shared pointers to objects with ToString(),
    // objects with ToString(), texts or numbers.
    template <typename List>
    static std::string ToString(const List& list, std::string_view separator = ", ") {
        if (list.empty()) {
            return "Array is empty";
        }
        std::string text;
        bool first = true;
        for (const auto& element : list) {
            if (!first) {
                text += separator;
            }
            first = false;
            text += ElementText(element);
        }
        return text;
    }
    template <typename List>
    static std::string ToString(const List* list, std::string_view separator = ", ") {
        return list == nullptr ? std::string("Array in null") : ToString(*list, separator);
    }

    // Error lines of the model (a refused move logs the row ends). Written to
    // standard error unless a sink is set (the game sets one that writes to
    // its log); an empty sink silences them, ResetLogSink goes back to
    // standard error.
    static void LogError(std::string_view line);
    static void SetLogSink(std::function<void(std::string_view)> sink);
    static void ResetLogSink();

private:
    // Read on every robot move: kept where the reading inlines, set up by
    // the compiler (an empty pointer) before any code runs.
    static inline std::shared_ptr<RandomGenerator> sharedRandom;
    static void CreateRandomValue();

    template <typename T>
    static void ShuffleRange(T* items, std::size_t count) {
        if (count == 0) {
            return;
        }
        auto& random = *RandomValue();
        for (std::size_t i = 0; i < count; ++i) {
            const auto j = static_cast<std::size_t>(random.Next(0, static_cast<int>(count)));
            std::swap(items[i], items[j]);
        }
    }

    template <typename T>
    static std::string ElementText(const T& element) {
        if constexpr (requires { element->ToString(); }) {
            return element ? element->ToString() : std::string("null");
        } else if constexpr (requires { element.ToString(); }) {
            return element.ToString();
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(element));
        } else {
            return std::to_string(element);
        }
    }
};
