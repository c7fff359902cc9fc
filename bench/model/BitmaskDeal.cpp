/*
 * Plays whole deals of a row-laying card game on 64-bit masks, one bit per card. Play builds and
 * deals the deck, opens with the start card of suit 0 and goes round the seats until a hand is
 * empty. The mask offers holds the cards that fit the rows, so a seat's choices are its hand &
 * offers. Only the generator's state carries over between deals, so the seed fixes their sequence.
 */
#include "bench/model/BitmaskDeal.h"

namespace ModelBench {

namespace {

constexpr int Ranks = 13;  // slot of a card: suit * 13 + meaning

// Adds up bits in pairs, then fours, then bytes; the multiplication gathers the byte sums in the
// top byte.
int CountBits(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555ULL;
    bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<int>((bits * 0x0101010101010101ULL) >> 56);
}

// The place of the set bit with `n` set bits below it.
int NthSetBit(std::uint64_t bits, int n) {
    // Each round clears the lowest set bit. n must be below the number of set bits, as
    // __builtin_ctzll is undefined for 0.
    for (; n > 0; --n) {
        bits &= bits - 1;
    }
    return __builtin_ctzll(bits);
}

std::uint64_t Bit(int slot) { return std::uint64_t{1} << slot; }

}  // namespace

BitmaskDeal::BitmaskDeal(int cardsPerSuit, std::uint64_t seed)
    : perSuit(cardsPerSuit), startMeaning(cardsPerSuit == 13 ? 5 : 7) {
    for (std::uint64_t& word : state) {
        seed += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        word = z ^ (z >> 31);
    }
}

std::uint64_t BitmaskDeal::NextBits() {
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

std::uint32_t BitmaskDeal::Below(std::uint32_t range) {
    // Scales 32 random bits to the range without a division: 2^31 with range 52 gives 26. The
    // result is always below range.
    return static_cast<std::uint32_t>(((NextBits() >> 32) * range) >> 32);
}

void BitmaskDeal::Play() {
    // With 9 cards a suit the meanings run from 4 to 12.
    const int lowest = Ranks - perSuit;
    std::uint64_t deck = 0;
    for (int suit = 0; suit < 4; ++suit) {
        for (int meaning = lowest; meaning < Ranks; ++meaning) {
            deck |= Bit(suit * Ranks + meaning);
        }
    }
    // Deal: every card a random draw from what is left.
    std::uint64_t hands[4] = {};
    int left = 4 * perSuit;
    for (std::uint64_t& hand : hands) {
        for (int i = 0; i < perSuit; ++i) {
            // left is passed before it is lowered, so it equals the number of cards still in the
            // deck.
            const int slot = NthSetBit(deck, static_cast<int>(Below(static_cast<std::uint32_t>(left--))));
            deck &= ~Bit(slot);
            hand |= Bit(slot);
        }
    }
    for (int& seat : credits) {
        seat = 450;  // start credits 500, ante 50
    }
    bank = 200;
    // Rows by suit: lowest and highest meaning laid, empty while high < low.
    int low[4];
    int high[4];
    for (int suit = 0; suit < 4; ++suit) {
        low[suit] = Ranks;
        high[suit] = -1;
    }
    std::uint64_t offers = 0;
    for (int suit = 0; suit < 4; ++suit) {
        offers |= Bit(suit * Ranks + startMeaning);
    }
    const auto lay = [&](int slot) {
        const int suit = slot / Ranks;
        const int meaning = slot % Ranks;
        const std::uint64_t rowBits = ((Bit(Ranks) - 1) << (suit * Ranks));
        low[suit] = meaning < low[suit] ? meaning : low[suit];
        high[suit] = meaning > high[suit] ? meaning : high[suit];
        // Drops the suit's old offers before adding the new ends: a row from 5 to 7 offers 4 and
        // 8.
        offers &= ~rowBits;
        if (high[suit] + 1 < Ranks) {
            offers |= Bit(suit * Ranks + high[suit] + 1);
        }
        if (low[suit] - 1 >= lowest) {
            offers |= Bit(suit * Ranks + low[suit] - 1);
        }
        ++plays;
    };
    plays = 0;
    passes = 0;
    winner = -1;
    // The first card opens; its holder has played.
    const int first = startMeaning;
    int seat = 0;
    while ((hands[seat] & Bit(first)) == 0) {
        ++seat;
    }
    hands[seat] &= ~Bit(first);
    // Clears suit 0 only; the start cards of the other suits stay on offer.
    offers &= ~(Bit(Ranks) - 1);
    low[0] = high[0] = first;
    offers |= Bit(first + 1) | Bit(first - 1);
    ++plays;
    while (true) {
        seat = (seat + 1) & 3;
        // While cards remain, some hand holds a row's next card, so the passing ends.
        const std::uint64_t playable = hands[seat] & offers;
        if (playable == 0) {
            credits[seat] -= 50;
            bank += 50;
            ++passes;
            continue;
        }
        const int slot = NthSetBit(playable, static_cast<int>(static_cast<std::uint32_t>(NextBits() >> 33) %
                                                              static_cast<std::uint32_t>(CountBits(playable))));
        hands[seat] &= ~Bit(slot);
        lay(slot);
        if (hands[seat] == 0) {
            winner = seat;
            credits[seat] += bank;
            bank = 0;
            return;
        }
    }
}

}  // namespace ModelBench
