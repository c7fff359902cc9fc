#pragma once
// One playing card. Cards are created by the deck and shared by reference
// (CardPtr) among the deck, the hands, the table rows and the views; nothing
// copies a card, and its fields do not change once it is shared.
//
// Identity: Id = Suit * CountCardSuit + (Meaning - (13 - CountCardSuit)),
// so 0..51 in the 52-card deck and 0..35 in the 36-card deck. Cards compare
// by Id alone.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VantelConsole {

class Card;
using CardPtr = std::shared_ptr<const Card>;
using CardList = std::vector<CardPtr>;

class Card {
public:
    static constexpr int CountSuit = 4;    // suits 0..3
    static constexpr int MaxMeaning = 12;  // the ace; 0 is the two

    constexpr Card() = default;  // all fields 0, to be set before the card is shared
    Card(int idCard, int suit, int meaning);
    Card(const Card&) = delete;  // cards are shared, never copied
    Card& operator=(const Card&) = delete;

    // A new shared card.
    static CardPtr Create(int idCard, int suit, int meaning);

    int Id() const { return id; }
    int Suit() const { return suit; }
    int Meaning() const { return meaning; }
    constexpr void SetId(int value) {
        id = value;
        idBit = id >= 0 && id < 64 ? std::uint64_t{1} << id : 0;
    }
    constexpr void SetSuit(int value) {
        suit = value;
        UpdateSlotBit();
    }
    constexpr void SetMeaning(int value) {
        meaning = value;
        UpdateSlotBit();
    }

    // Same suit and meanings exactly one apart, either way (no wrap-around).
    bool CheckPairing(const Card& card) const {
        const long long difference = static_cast<long long>(meaning) - card.meaning;
        return suit == card.suit && (difference == 1 || difference == -1);
    }
    // CheckPairing holds for at least one card of `cards`.
    bool CheckPairing(const CardList& cards) const;
    bool CompareMeaning(const Card& card) const { return meaning == card.meaning; }
    bool CompareSuit(const Card& card) const { return suit == card.suit; }
    // This Meaning minus the other's.
    int Difference(const Card& card) const;
    // Same Id.
    bool Equals(const Card& card) const { return id == card.id; }
    // "<suit>-<meaning as two digits>", e.g. "2-05"; names the card's picture.
    std::string ToString() const;

    // Bit sets of cards (see CardCollection::SlotMask): the bit of this
    // card's suit and meaning, Suit * 13 + Meaning, and the bit of its Id.
    // 0 when the suit, the meaning or the Id is outside what a deck holds.
    std::uint64_t SlotBit() const { return slotBit; }
    std::uint64_t IdBit() const { return idBit; }
    // The number of cards in a bit set. Written out because the library's
    // count is a function call on processors without a count instruction.
    static int CountBits(std::uint64_t bits) {
        bits -= (bits >> 1) & 0x5555555555555555ULL;
        bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
        bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
        return static_cast<int>((bits * 0x0101010101010101ULL) >> 56);
    }
    // The place of the set bit that has `n` set bits below it (0 <= n < the
    // number of set bits), without branches: the byte that holds it from running
    // sums of the bytes' counts, then the bit within that byte from a table.
    static int NthSetBit(std::uint64_t bits, int n) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        static constexpr auto inByte = [] {
            std::array<std::array<std::uint8_t, 8>, 256> table{};
            for (int value = 0; value < 256; ++value) {
                int seen = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    if ((value >> bit & 1) != 0) {
                        table[static_cast<std::size_t>(value)][static_cast<std::size_t>(seen++)] =
                            static_cast<std::uint8_t>(bit);
                    }
                }
            }
            return table;
        }();
        std::uint64_t counts = bits - ((bits >> 1) & 0x5555555555555555ULL);
        counts = (counts & 0x3333333333333333ULL) + ((counts >> 2) & 0x3333333333333333ULL);
        counts = (counts + (counts >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
        const std::uint64_t sums = counts * ones;  // byte i: the set bits in bytes 0..i
        // The bytes whose running sum is at most n come before the one sought
        // (each sum is below 128, so no byte borrows from the next).
        const std::uint64_t atMost = ((static_cast<std::uint64_t>(n) * ones | highs) - sums) & highs;
        const int byte = static_cast<int>(((atMost >> 7) * ones) >> 56);
        const int before = static_cast<int>((sums << 8) >> (8 * byte) & 0xff);  // the sum of bytes below it
        const auto value = static_cast<std::size_t>(bits >> (8 * byte) & 0xff);
        return 8 * byte + inByte[value][static_cast<std::size_t>(n - before)];
    }

private:
    constexpr void UpdateSlotBit() {
        const bool inRange = suit >= 0 && suit < CountSuit && meaning >= 0 && meaning <= MaxMeaning;
        slotBit = inRange ? std::uint64_t{1} << (suit * (MaxMeaning + 1) + meaning) : 0;
    }

    int id = 0;
    int suit = 0;
    int meaning = 0;
    std::uint64_t slotBit = 1;  // of suit 0, meaning 0
    std::uint64_t idBit = 1;    // of Id 0
};

}  // namespace VantelConsole
