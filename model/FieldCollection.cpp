/*
 * Keeps a table layout with one row per suit, where a row starts at the first card's rank and
 * grows by one rank upwards at its front and downwards at its back. Either Initialization goes
 * through Open to pick the opener of every suit and empty the rows; after that Run and
 * AddCardFieldItem lay single cards and RestoreRow replaces whole rows. Changes to a row end in
 * PatchOffers, which keeps bit totals of the cards lying, their neighbours and the openers still
 * to come. The totals stand for the layout only while `regular` holds.
 */
#include "model/FieldCollection.h"

#include "model/CardDeck.h"
#include "model/ModelErrors.h"
#include "model/Utils.h"

#include <stdexcept>

namespace VantelConsole {

FieldCollection::FieldCollection(CardPtr firstCardValue) { SetFirstCard(std::move(firstCardValue)); }

// Changes the starting card alone: the rows and openers stay as they are until the next
// Initialization. Null is refused because the other methods read through firstCard without
// checking it.
void FieldCollection::SetFirstCard(CardPtr card) {
    if (!card) {
        throw std::invalid_argument("Error: the layout needs a first card");
    }
    firstCard = std::move(card);
}

void FieldCollection::Initialization(const CardDeck& deck) {
    std::array<CardPtr, CountRows> openers;
    for (const CardPtr& card : deck.Collection()) {
        // A suit outside the rows would index past `openers`. If a suit holds the rank twice, the
        // later card in the deck's list wins.
        if (card->Meaning() == firstCard->Meaning() && card->Suit() >= 0 && card->Suit() < CountRows) {
            openers[static_cast<std::size_t>(card->Suit())] = card;
        }
    }
    Open(openers);
}

void FieldCollection::Initialization(int countInDeck) {
    // Every full deck holds, in suit s, the card with Id s * perSuit + (the
    // starting rank's place within the suit).
    const int perSuit = countInDeck / Card::CountSuit;
    // For 36 cards perSuit is 9 and the lowest meaning is 4, so a starting meaning of 5 gives
    // place 1 and the openers have Ids 1, 10, 19 and 28.
    const int place = firstCard->Meaning() - (Card::MaxMeaning + 1 - perSuit);
    std::array<CardPtr, CountRows> openers;
    // A bad deck size or a rank below the deck's lowest leaves the openers null, so Open reports
    // it instead of this code reading outside the full deck.
    if (countInDeck >= 0 && countInDeck <= CardDeck::MaxCountInDeck && place >= 0 && place < perSuit) {
        // Pointers to the full deck's lasting cards, made here: they own
        // nothing, and a call per card returning one cost more than the rest.
        const Card* cards = CardDeck::FullDeck(countInDeck);
        for (int suit = 0; suit < CountRows; ++suit) {
            openers[static_cast<std::size_t>(suit)] = CardPtr(CardPtr(), cards + suit * perSuit + place);
        }
    }
    Open(openers);
}

// Starts a new deal. All openers are checked before anything is changed, so a throw leaves the
// previous layout as it was.
void FieldCollection::Open(const std::array<CardPtr, CountRows>& openers) {
    for (int suit = 0; suit < CountRows; ++suit) {
        if (!openers[static_cast<std::size_t>(suit)]) {
            throw std::invalid_argument("Error: the deck has no card of the starting rank " + firstCard->ToString() +
                                        " in suit " + std::to_string(suit));
        }
    }
    initCardField = openers;
    // Back at zero, the next Run accepts nothing but the first card.
    countRun = 0;
    std::uint64_t ids = 0;
    openersRegular = true;
    for (std::size_t row = 0; row < field.size(); ++row) {
        const std::uint64_t id = initCardField[row]->IdBit();
        // Openers whose Id bits are zero or shared cannot be told apart in openerIds, so they make
        // the whole layout irregular.
        openersRegular = openersRegular && id != 0 && (ids & id) == 0;
        ids |= id;
        openerBits[row] = id;
        field[row].clear();
        rowRegular[row] = true;
    }
    RecountOffers();
}

// Reads both ends afresh from the row, for callers that changed it without noting the ends
// themselves. An empty row keeps its old end meanings, which is why other code tests for emptiness
// before using them.
void FieldCollection::UpdateOffers(std::size_t row) {
    const Row& cards = field[row];
    if (cards.empty()) {
        frontBits[row] = 0;
        backBits[row] = 0;
    } else {
        NoteEnd(row, *cards.front(), true);
        NoteEnd(row, *cards.back(), false);
    }
    PatchOffers(row);
}

void FieldCollection::PatchOffers(std::size_t row) {
    // Rows of a regular layout own disjoint slot ranges (one suit each), so
    // the totals are patched for this row alone; once a row is irregular
    // the bit sets are not used until a new deal or a restore counts afresh.
    std::uint64_t pairs = 0;
    std::uint64_t table = 0;
    const bool empty = field[row].empty();
    if (!empty) {
        const std::uint64_t frontBit = frontBits[row];
        const std::uint64_t backBit = backBits[row];
        // Ends that cannot describe a run make the row irregular, and it then adds no bits.
        // Otherwise, with the front at bit 6 and the back at bit 4, `table` is 128 - 16 = 112,
        // which is bits 4 to 6, and `pairs` gets bits 7, 5 and 3, of which 5 lies inside the row.
        if (frontBit == 0 || backBit == 0 || backBit > frontBit) {
            rowRegular[row] = false;
        } else {
            // A regular row fills the slots from its back to its front.
            table = (frontBit << 1) - backBit;
            // The neighbours of both ends, within the suit; those inside the
            // row are table cards, which TableSlots tells apart.
            pairs = (frontMeaning[row] < Card::MaxMeaning ? frontBit << 1 : 0) |
                    (frontMeaning[row] > 0 ? frontBit >> 1 : 0) |
                    (backMeaning[row] < Card::MaxMeaning ? backBit << 1 : 0) |
                    (backMeaning[row] > 0 ? backBit >> 1 : 0);
        }
    }
    // Takes out what this row added last time before adding its new bits, so rowPairs and rowTable
    // must match the totals between calls.
    pairSlots = (pairSlots & ~rowPairs[row]) | pairs;
    tableSlots = (tableSlots & ~rowTable[row]) | table;
    rowPairs[row] = pairs;
    rowTable[row] = table;
    // A row's opener is on offer just while the row is empty.
    openerIds = empty ? openerIds | openerBits[row] : openerIds & ~openerBits[row];
    regular = regular && rowRegular[row];
}

// Clears the totals and every row's share first, then lets UpdateOffers add the rows one by one.
// `regular` is set before that because PatchOffers can turn it off but not on.
void FieldCollection::RecountOffers() {
    pairSlots = 0;
    tableSlots = 0;
    openerIds = 0;
    regular = openersRegular;
    for (std::size_t row = 0; row < field.size(); ++row) {
        rowPairs[row] = 0;
        rowTable[row] = 0;
        regular = regular && rowRegular[row];
    }
    for (std::size_t row = 0; row < field.size(); ++row) {
        UpdateOffers(row);
    }
}

bool FieldCollection::Run(const CardPtr& card) { return RunCard(card); }

bool FieldCollection::Run(CardPtr&& card) { return RunCard(std::move(card)); }

// The first card of a deal must equal firstCard; later cards go to the row of their suit through
// AddCard. A refused card throws RuleError and leaves countRun unchanged.
template <typename CardRef>
bool FieldCollection::RunCard(CardRef&& card) {
    if (!card) {
        throw std::invalid_argument("Error: cannot lay an empty card");
    }
    if (countRun <= 0) {
        if (!card->Equals(*firstCard)) {
            throw RuleError("Error: Invalid first card: " + card->ToString());
        }
        if (card->Suit() < 0 || card->Suit() >= CountRows) {
            throw RuleError("Error: Invalid first card: " + card->ToString());
        }
        const auto row = static_cast<std::size_t>(card->Suit());
        // The row can hold cards already, since AddCardFieldItem and RestoreRow do not raise
        // countRun.
        if (!field[row].empty()) {
            rowRegular[row] = false;  // the first card does not extend what lies there
        }
        field[row].push_front(std::forward<CardRef>(card));
        ++countRun;
        UpdateOffers(row);
        return true;
    }
    const int suit = card->Suit();
    // AddCard moves from the card just when it accepts it, so after a refusal the card is still
    // there for the error text below.
    if (suit >= 0 && suit < CountRows && AddCard(suit, std::forward<CardRef>(card))) {
        ++countRun;
        return true;
    }
    Utils::LogError(Utils::ToString(GetAvailable(), ", "));
    throw RuleError("Error: Unable to move this card: " + card->ToString());
}

// Unlike Run, this returns false for a card that does not fit, does not count the move and accepts
// a card of another suit.
bool FieldCollection::AddCardFieldItem(int row, const CardPtr& card) { return AddCard(row, card); }

// Compares the card with the noted end meanings rather than the row's cards, and notes just the
// end that changes. That spares the full reread UpdateOffers would do.
template <typename CardRef>
bool FieldCollection::AddCard(int row, CardRef&& card) {
    if (row < 0 || row >= CountRows) {
        throw std::out_of_range("Error: there is no row " + std::to_string(row));
    }
    if (!card) {
        throw std::invalid_argument("Error: cannot lay an empty card");
    }
    const auto index = static_cast<std::size_t>(row);
    Row& cards = field[index];
    const Card& laid = *card;
    // Held as long long, and compared with 1LL sums, so that adding or subtracting one cannot
    // overflow at the limits of int.
    const long long meaning = laid.Meaning();
    const bool ownSuit = laid.Suit() == row;
    if (cards.empty()) {
        if (meaning != firstCard->Meaning()) {
            return false;
        }
        // A lone card is both ends of its row. The ends are noted before the push, which may move
        // the pointer away.
        NoteEnd(index, laid, true);
        NoteEnd(index, laid, false);
        cards.push_front(std::forward<CardRef>(card));
    } else if (frontMeaning[index] + 1LL == meaning) {
        NoteEnd(index, laid, true);
        cards.push_front(std::forward<CardRef>(card));
    } else if (backMeaning[index] - 1LL == meaning) {
        NoteEnd(index, laid, false);
        cards.push_back(std::forward<CardRef>(card));
    } else {
        return false;
    }
    // A card of another suit is laid all the same but marks the row irregular, and it stays so
    // until Open or RestoreRow sets the flag again.
    rowRegular[index] = rowRegular[index] && ownSuit;
    PatchOffers(index);
    return true;
}

// Returns the end cards lying in the rows, front before back, not the cards that could be laid
// next to them.
CardList FieldCollection::GetAvailable() const {
    CardList available;
    available.reserve(2 * CountRows);
    for (const Row& row : field) {
        if (!row.empty()) {
            available.push_back(row.front());
            // With a single card front and back are the same, so it is listed once.
            if (row.size() > 1) {
                available.push_back(row.back());
            }
        }
    }
    return available;
}

CardList FieldCollection::GetEmpty() const {
    CardList empty;
    empty.reserve(CountRows);
    for (std::size_t suit = 0; suit < field.size(); ++suit) {
        // Before the first Open the openers are null and are left out.
        if (field[suit].empty() && initCardField[suit]) {
            empty.push_back(initCardField[suit]);
        }
    }
    return empty;
}

void FieldCollection::RestoreRow(int suit, std::span<const CardPtr> frontToBack) { Restore(suit, frontToBack); }

void FieldCollection::RestoreRow(int suit, std::span<const Card* const> frontToBack) { Restore(suit, frontToBack); }

// Checks the whole list before touching the row, so a FormatError leaves the layout unchanged. An
// empty list is valid and empties the row; countRun is not changed.
template <typename CardRef>
void FieldCollection::Restore(int suit, std::span<const CardRef> frontToBack) {
    if (suit < 0 || suit >= CountRows) {
        throw FormatError("Error: there is no row " + std::to_string(suit));
    }
    const auto fail = [suit](const std::string& why) {
        throw FormatError("Error: Invalid row " + std::to_string(suit) + ": " + why);
    };
    bool holdsStart = frontToBack.empty();
    for (std::size_t i = 0; i < frontToBack.size(); ++i) {
        const CardRef& card = frontToBack[i];
        if (!card) {
            fail("empty card");
        }
        if (card->Suit() != suit) {
            fail("card " + card->ToString() + " is of another suit");
        }
        // Front to back the meanings must fall by exactly one: 7, 6, 5 passes, while 7, 5 or 7, 7
        // fails. The previous card was found not null one step earlier.
        if (i > 0 && frontToBack[i - 1]->Meaning() - 1LL != card->Meaning()) {
            fail("card " + card->ToString() + " does not follow " + frontToBack[i - 1]->ToString());
        }
        holdsStart = holdsStart || card->Meaning() == firstCard->Meaning();
    }
    if (!holdsStart) {
        fail("the row does not hold its starting rank");
    }
    const auto index = static_cast<std::size_t>(suit);
    field[index].assign(frontToBack);
    rowRegular[index] = true;  // checked above; UpdateOffers checks the ranges
    // The other rows' bits stand as they are; only whether the whole layout
    // is regular is counted afresh, since this row may replace an irregular one.
    regular = openersRegular;
    for (bool rowIsRegular : rowRegular) {
        regular = regular && rowIsRegular;
    }
    // Comes after `regular` is recounted, because it can still turn the flag off if the row's end
    // bits do not form a range.
    UpdateOffers(index);
}

}  // namespace VantelConsole
