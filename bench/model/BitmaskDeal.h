#pragma once
// The yardstick for a deal: the same game as the model plays it (four seats,
// every card dealt by a random draw from what is left, the first card opens,
// each seat plays a random playable card or pays a pass, the winner takes
// the bank), written as the shortest code can: hands and row ends as 64-bit
// masks, an inlined generator, no objects. It is what a deal costs at the
// least, so the model's time over it says how much the model's structure
// (shared cards, lists, rows, the generator behind its interface) adds.

#include <cstdint>

namespace ModelBench {

class BitmaskDeal {
public:
    // `cardsPerSuit` 13 ("seven", first card the seven of suit 0) or 9
    // ("nine", first card the nine of suit 0).
    BitmaskDeal(int cardsPerSuit, std::uint64_t seed);

    // Deals and plays one deal to its end.
    void Play();

    int Plays() const { return plays; }    // cards laid in the last deal
    int Passes() const { return passes; }  // passes paid in the last deal
    int Winner() const { return winner; }

private:
    std::uint64_t NextBits();
    std::uint32_t Below(std::uint32_t range);

    std::uint64_t state[4] = {};
    int perSuit = 13;
    int startMeaning = 5;
    int credits[4] = {500, 500, 500, 500};
    int bank = 0;
    int plays = 0;
    int passes = 0;
    int winner = -1;
};

}  // namespace ModelBench
