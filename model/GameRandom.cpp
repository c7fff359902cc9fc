#include "model/GameRandom.h"

#include <initializer_list>

namespace VantelConsole {

namespace {

// What a generator draws for: a deal's shuffle and a robot's choice never
// share a sequence, even for equal numbers.
constexpr std::uint64_t DealPurpose = 1;
constexpr std::uint64_t ChoicePurpose = 2;

// FNV-1a over the 64-bit values; the generator's seeding spreads the result.
std::uint64_t Key(std::initializer_list<std::uint64_t> values) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::uint64_t value : values) {
        for (int shift = 0; shift < 64; shift += 8) {
            hash = (hash ^ ((value >> shift) & 0xffU)) * 1099511628211ULL;
        }
    }
    return hash;
}

RandomGenerator FromKey(std::uint64_t key) {
    RandomGenerator random(0);
    random.SeedKey(key);
    return random;
}

}  // namespace

RandomGenerator DealRandom(std::uint32_t gameSeed, int deal) {
    return FromKey(Key({DealPurpose, gameSeed, static_cast<std::uint64_t>(static_cast<std::uint32_t>(deal))}));
}

RandomGenerator ChoiceRandom(std::uint32_t gameSeed, int deal, int laid) {
    return FromKey(Key({ChoicePurpose, gameSeed, static_cast<std::uint64_t>(static_cast<std::uint32_t>(deal)),
                        static_cast<std::uint64_t>(static_cast<std::uint32_t>(laid))}));
}

}  // namespace VantelConsole
