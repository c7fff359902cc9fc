#pragma once
// What one seat at the table knows, and nothing more: its own hand, the
// layout, how many cards each seat holds, the bank, and what the passes of
// the deal revealed (a seat that passed holds none of the cards that were
// playable then). The robots choose from a SeatView alone, so no level can
// read another seat's hand.
//
// Cards are bits of a 64-bit set, bit = card Id (suit * cards per suit +
// rank index within the suit). Everything here is integer arithmetic, so a
// robot's choice is the same on every machine.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VantelConsole {

class VantelManager;

using CardSet = std::uint64_t;

constexpr CardSet CardBit(int id) { return CardSet{1} << id; }

// The layout as rank ranges, and the laying rule on them.
struct RobotTable {
    static constexpr int Suits = 4;

    int cardsPerSuit = 13;  // 13 ("seven") or 9 ("nine")
    int startIndex = 5;     // rank index within a suit of the starting rank
    int firstId = 5;        // the card that opens the deal
    bool opened = false;    // the first card is on the table
    // Laid rank indices of each suit's row, low..high; -1 for an empty row.
    std::array<int, Suits> low{-1, -1, -1, -1};
    std::array<int, Suits> high{-1, -1, -1, -1};

    int Deck() const { return cardsPerSuit * Suits; }
    CardSet All() const { return Deck() >= 64 ? ~CardSet{0} : CardBit(Deck()) - 1; }
    int Id(int suit, int index) const { return suit * cardsPerSuit + index; }
    // The cards of `suit` with rank index in [from, to] (empty when from > to).
    CardSet Range(int suit, int from, int to) const {
        if (from > to) {
            return 0;
        }
        const CardSet span = (CardBit(to - from + 1) - 1) << (from);
        return span << (suit * cardsPerSuit);
    }
    // The cards that may be laid now: the first card alone before the deal is
    // opened; then the next rank at each end of every row and the starting
    // rank of every empty row.
    CardSet Playable() const {
        if (!opened) {
            return CardBit(firstId);
        }
        CardSet playable = 0;
        for (std::size_t s = 0; s < Suits; ++s) {
            const int suit = static_cast<int>(s);
            if (low[s] < 0) {
                playable |= CardBit(Id(suit, startIndex));
                continue;
            }
            if (low[s] > 0) {
                playable |= CardBit(Id(suit, low[s] - 1));
            }
            if (high[s] < cardsPerSuit - 1) {
                playable |= CardBit(Id(suit, high[s] + 1));
            }
        }
        return playable;
    }
    // The cards on the table.
    CardSet Laid() const {
        CardSet laid = 0;
        for (std::size_t s = 0; s < Suits; ++s) {
            if (low[s] >= 0) {
                laid |= Range(static_cast<int>(s), low[s], high[s]);
            }
        }
        return laid;
    }
    // Lays card `id`, which must be playable.
    void Lay(int id);
};

// One turn of a deal as every seat saw it: who, and the card laid or Pass.
struct DealTurn {
    int seat = 0;
    int card = -1;  // -1: the seat passed

    bool operator==(const DealTurn&) const = default;
};
using DealHistory = std::vector<DealTurn>;

// What the passes of `history`, played from `table`, revealed: for each
// seat, the cards that were playable when it passed (it holds none of them,
// then or later).
std::array<CardSet, 4> PassLacks(RobotTable table, const DealHistory& history);

struct SeatView {
    RobotTable table;
    int seat = 0;
    int countPlayer = 4;
    int bank = 0;  // credits in the bank now
    int bet = 50;  // the price of a pass
    CardSet hand = 0;
    std::array<int, 4> handCount{};
    // Cards each seat is known not to hold, from its passes in this deal.
    std::array<CardSet, 4> lacks{};
    // The own hand in hand order (the Relaxed rule picks by position), and
    // the turns of the deal so far. Both empty in the planner's playouts,
    // which do not need them.
    std::vector<int> handOrder;
    DealHistory history;
    RobotTable historyStart;  // the layout `history` starts from

    // The cards neither in this hand nor on the table: held by the others.
    CardSet Unseen() const { return table.All() & ~table.Laid() & ~hand; }
    // The own cards that may be played now.
    CardSet Candidates() const { return hand & table.Playable(); }

    // The view of `seat` in the game `manager`: reads that seat's own hand,
    // the layout and only the counts of the other hands.
    static SeatView Of(const VantelManager& manager, int seat);
};

// The deck and first card of `manager` are ones the robots can play with
// (4 to 52 cards, the first card a card of the deck).
bool RobotTableFits(const VantelManager& manager);
// The layout of `manager` as rank ranges. Throws std::invalid_argument
// unless RobotTableFits.
RobotTable RobotTableOf(const VantelManager& manager);

// Counted with shifts and masks: the planners count cards in every step of
// their playouts, and without a popcount instruction in the target a
// std::popcount is a library call.
inline int CountCards(CardSet cards) {
    cards -= (cards >> 1) & 0x5555555555555555ULL;
    cards = (cards & 0x3333333333333333ULL) + ((cards >> 2) & 0x3333333333333333ULL);
    cards = (cards + (cards >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<int>((cards * 0x0101010101010101ULL) >> 56);
}
inline int LowestCard(CardSet cards) { return std::countr_zero(cards); }

// The card of `cards` at position `index` (0-based) in Id order; `index`
// must be below CountCards(cards).
inline int NthCard(CardSet cards, int index) {
    for (; index > 0; --index) {
        cards &= cards - 1;
    }
    return LowestCard(cards);
}

}  // namespace VantelConsole
