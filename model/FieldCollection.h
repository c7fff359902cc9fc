#pragma once
// The layout on the table: one row per suit, each a run of consecutive ranks
// of that suit that grows at both ends from the first card's rank.
//
// Row invariant: a non-empty row of suit s holds only cards of suit s with
// consecutive meanings, highest at the front, lowest at the back, and always
// holds the card of the starting rank. The inherited card list stays empty.

#include "model/CardCollection.h"
#include "model/CardRow.h"

#include <array>
#include <cstdint>
#include <span>

namespace VantelConsole {

class CardDeck;

class FieldCollection : public CardCollection {
public:
    static constexpr int CountRows = Card::CountSuit;
    using Row = CardRow;                      // front = highest rank
    using Rows = std::array<Row, CountRows>;  // indexed by suit

    // `firstCard` must open every deal. Throws std::invalid_argument on null.
    explicit FieldCollection(CardPtr firstCard);

    // Cards laid in the current deal.
    int CountRun() const { return countRun; }
    void SetCountRun(int value) { countRun = value; }
    // The rows, by suit. Valid until the next change of the layout.
    const Rows& Field() const { return field; }
    const CardPtr& FirstCard() const { return firstCard; }
    // Each row's opening card (the deck's card of the starting rank in that
    // suit), noted by Initialization; empty before it.
    const std::array<CardPtr, CountRows>& InitCardField() const { return initCardField; }
    // Throws std::invalid_argument on null.
    void SetFirstCard(CardPtr card);

    // New deal: CountRun 0, rows emptied, and for each suit the deck's card of
    // the starting rank noted as that row's opening card. Call while `deck`
    // holds all its cards; throws std::invalid_argument when some suit has no
    // card of the starting rank in it.
    void Initialization(const CardDeck& deck);
    // The same for a deck of `countInDeck` cards, full or not: the opening
    // cards are those every full deck of that size holds.
    void Initialization(int countInDeck);

    // Lays `card` (the first card when nothing is laid yet, otherwise on its
    // suit's row) and returns true. Throws RuleError "Error: Invalid first
    // card: <card>" or "Error: Unable to move this card: <card>" (after
    // logging the row ends); the table is unchanged then.
    bool Run(const CardPtr& card);
    // The same, moving `card` onto the table when it is laid; a refused
    // card is left as it was.
    bool Run(CardPtr&& card);
    // The row rule for row `row` (0..3): front if one above the front card,
    // back if one below the back card, opens an empty row with the starting
    // rank. True when laid. Throws std::out_of_range for a bad row index.
    bool AddCardFieldItem(int row, const CardPtr& card);

    // The ends of the non-empty rows, suit by suit: front, then back when the
    // row holds more than one card.
    CardList GetAvailable() const;
    // The opening cards of the empty rows, suit by suit.
    CardList GetEmpty() const;

    // What can be played, as bit sets (see CardCollection::SlotMask), kept
    // up to date by every change of a row end:
    //   PairSlots  the slot bits of the cards one rank beyond a row end;
    //   TableSlots the slot bits of the cards on the table;
    //   OpenerIds  the Id bits of the empty rows' opening cards.
    // A hand card with no twin on the table is playable exactly when its slot
    // is in PairSlots or its Id in OpenerIds, as long as Regular() holds:
    // every row holds only cards of its own suit in consecutive ranks, and
    // the opening cards have distinct Ids 0..63 (true of every layout the
    // rules build from one deck).
    std::uint64_t PairSlots() const { return pairSlots; }
    std::uint64_t TableSlots() const { return tableSlots; }
    std::uint64_t OpenerIds() const { return openerIds; }
    bool Regular() const { return regular; }

    // Restores row `suit` from a saved game: `frontToBack` must be a valid
    // row of that suit (see the row invariant) of cards not yet on the table.
    // Throws FormatError otherwise, leaving the row unchanged.
    void RestoreRow(int suit, std::span<const CardPtr> frontToBack);
    // The same with cards that live as long as the program (those of
    // CardDeck::FullDeck): the row holds pointers to them that own nothing.
    void RestoreRow(int suit, std::span<const Card* const> frontToBack);

private:
    template <typename CardRef>
    bool RunCard(CardRef&& card);
    template <typename CardRef>
    void Restore(int suit, std::span<const CardRef> frontToBack);
    template <typename CardRef>
    bool AddCard(int row, CardRef&& card);
    // Updates the bit sets after an end of row `row` changed.
    void UpdateOffers(std::size_t row);
    // The same, the row's end cards already noted (NoteEnd).
    void PatchOffers(std::size_t row);
    void NoteEnd(std::size_t row, const Card& end, bool front) {
        (front ? frontMeaning : backMeaning)[row] = end.Meaning();
        (front ? frontBits : backBits)[row] = end.SlotBit();
    }
    // Notes the opening cards and empties the rows. Throws as Initialization.
    void Open(const std::array<CardPtr, CountRows>& openers);
    // Computes the bit sets afresh from all rows.
    void RecountOffers();

    Rows field;
    std::array<CardPtr, CountRows> initCardField;
    CardPtr firstCard;
    int countRun = 0;
    std::array<std::uint64_t, CountRows> rowPairs{};
    std::array<std::uint64_t, CountRows> rowTable{};
    std::array<bool, CountRows> rowRegular{true, true, true, true};
    std::array<std::uint64_t, CountRows> openerBits{};  // the opening cards' Id bits
    std::array<int, CountRows> frontMeaning{};          // of each non-empty row's end cards
    std::array<int, CountRows> backMeaning{};
    std::array<std::uint64_t, CountRows> frontBits{};  // their slot bits
    std::array<std::uint64_t, CountRows> backBits{};
    bool openersRegular = true;
    std::uint64_t pairSlots = 0;
    std::uint64_t tableSlots = 0;
    std::uint64_t openerIds = 0;
    bool regular = true;
};

}  // namespace VantelConsole
