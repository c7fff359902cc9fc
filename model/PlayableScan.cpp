/*
 * Counts a hand's playable entries and finds which hand card holds the i-th one, without building
 * the list. Each scan takes the hand in order and asks how many entries a card contributes; the
 * lookup subtracts those amounts from the index until it turns negative. The amounts come from two
 * bit masks when those describe hand and layout exactly, and otherwise from an Offers table built
 * from the layout for that one call.
 */
#include "model/PlayableScan.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace VantelConsole::PlayableScan {

namespace {

// Guards Slot(): a card outside these ranges would address a wrong cell or one outside the table.
bool InRange(const Card& card) {
    return card.Suit() >= 0 && card.Suit() < Card::CountSuit && card.Meaning() >= 0 &&
           card.Meaning() <= Card::MaxMeaning;
}

// One run of MaxMeaning + 1 cells per suit. With a MaxMeaning of 6, suit 2 and meaning 3 would
// give 2 * 7 + 3 = 17.
std::size_t Slot(int suit, int meaning) { return static_cast<std::size_t>(suit * (Card::MaxMeaning + 1) + meaning); }

// The layout's offers as GetAvailable() and GetEmpty() list them, as
// non-owning pointers valid while the layout is unchanged, plus a table of
// how many row ends each regular card pairs with.
class Offers {
public:
    explicit Offers(const FieldCollection& field) {
        const auto& rows = field.Field();
        for (std::size_t suit = 0; suit < rows.size(); ++suit) {
            const auto& row = rows[suit];
            if (!row.empty()) {
                AddEnd(*row.front());
                // In a one-card row front() and back() are the same card, so adding both would
                // count its neighbours twice.
                if (row.size() > 1) {
                    AddEnd(*row.back());
                }
            } else if (field.InitCardField()[suit]) {
                openers[openerCount++] = field.InitCardField()[suit].get();
            }
        }
    }

    // How many entries `card` contributes to the playable list.
    int Entries(const Card& card) const {
        int entries = 0;
        // The table can answer only if this card and every row end are in range. One irregular end
        // clears `regular` and sends all cards through CheckPairing instead.
        if (regular && InRange(card)) {
            entries = counts[Slot(card.Suit(), card.Meaning())];
        } else {
            for (int i = 0; i < endCount; ++i) {
                entries += card.CheckPairing(*ends[static_cast<std::size_t>(i)]) ? 1 : 0;
            }
        }
        for (int i = 0; i < openerCount; ++i) {
            entries += card.Equals(*openers[static_cast<std::size_t>(i)]) ? 1 : 0;
        }
        return entries;
    }

private:
    void AddEnd(const Card& end) {
        // Stored before the range check, because the pairwise loop in Entries() needs the
        // irregular ends too.
        ends[static_cast<std::size_t>(endCount++)] = &end;
        if (!InRange(end)) {
            regular = false;
            return;
        }
        // An end of meaning 5 raises the cells for 4 and 6 of its suit; a neighbour below 0 or
        // above MaxMeaning is dropped. Ends 4 and 6 of one suit both raise cell 5, so that card
        // gets two entries.
        for (int meaning : {end.Meaning() - 1, end.Meaning() + 1}) {
            if (meaning >= 0 && meaning <= Card::MaxMeaning) {
                ++counts[Slot(end.Suit(), meaning)];
            }
        }
    }

    std::array<const Card*, 2 * FieldCollection::CountRows> ends{};
    std::array<const Card*, FieldCollection::CountRows> openers{};
    std::array<std::uint8_t, Card::CountSuit*(Card::MaxMeaning + 1)> counts{};
    int endCount = 0;
    int openerCount = 0;
    bool regular = true;
};

}  // namespace

int CountByLists(const Player& player, const FieldCollection& field) {
    const Offers offers(field);
    int count = 0;
    for (const CardPtr& card : player.Collection()) {
        count += offers.Entries(*card);
    }
    return count;
}

namespace {

[[gnu::noinline]] int PlaceByLists(const Player& player, const FieldCollection& field, int index) {
    const Offers offers(field);
    const CardList& hand = player.Collection();
    for (std::size_t place = 0; place < hand.size(); ++place) {
        // With contributions 0, 2, 1 and index 2, the index runs 2, 0, -1 and the third card,
        // place 2, is the answer.
        index -= offers.Entries(*hand[place]);
        if (index < 0) {
            return static_cast<int>(place);
        }
    }
    // The hand ran out before the index did, as with an empty hand; PlaceOf turns this into the
    // exception.
    return -1;
}

[[noreturn]] void TooFew(const Player& player) {
    throw std::out_of_range("Error: seat " + std::to_string(player.Id()) + " has fewer playable cards");
}

}  // namespace

int PlaceOf(const Player& player, const FieldCollection& field, int index) {
    if (!ByBits(player, field)) {
        const int place = PlaceByLists(player, field, index);
        if (place < 0) {
            TooFew(player);
        }
        return place;
    }
    const CardList& hand = player.Collection();
    const std::uint64_t pairs = field.PairSlots();
    const std::uint64_t openers = field.OpenerIds();
    for (std::size_t place = 0; place < hand.size(); ++place) {
        const Card& card = *hand[place];
        // The two tests add up separately, as the two bit counts do in Count(), so that both agree
        // on the total.
        index -= ((card.SlotBit() & pairs) != 0 ? 1 : 0) + ((card.IdBit() & openers) != 0 ? 1 : 0);
        if (index < 0) {
            return static_cast<int>(place);
        }
    }
    TooFew(player);
}

// PlaceOf throws rather than returning a negative place, so the cast here only sees a real hand
// position.
CardPtr At(const Player& player, const FieldCollection& field, int index) {
    return player.Collection()[static_cast<std::size_t>(PlaceOf(player, field, index))];
}

}  // namespace VantelConsole::PlayableScan
