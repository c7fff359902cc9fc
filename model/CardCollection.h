#pragma once
// An ordered list of shared cards: the base of the deck, each hand and the
// table layout. It never holds a null card: Push and SetCollection refuse one.
//
// Next to the list it keeps which cards it holds as bit sets, updated by
// every change, so that "is this card here?" and "which of these cards can
// be played?" cost a few instructions instead of a walk over the list.

#include "model/Card.h"

#include <cstdint>
#include <string>

namespace VantelConsole {

class CardCollection {
public:
    CardCollection() = default;
    // A list holding `cards` in order. Throws std::invalid_argument on a null.
    explicit CardCollection(CardList cards);

    // The cards in their current order. Valid until the next change.
    const CardList& Collection() const { return collection; }
    // Replaces the whole list. Throws std::invalid_argument on a null.
    void SetCollection(CardList cards);
    int Count() const { return static_cast<int>(collection.size()); }

    // The cards held as bit sets: SlotMask has each card's Card::SlotBit,
    // IdMask each card's Card::IdBit. They describe the list exactly while
    // Distinct() holds: every card has a suit 0..3, a meaning 0..12 and an
    // Id 0..63, and no two cards share a suit and meaning or an Id (true of
    // every list the game builds from one deck).
    std::uint64_t SlotMask() const { return slotMask; }
    std::uint64_t IdMask() const { return idMask; }
    bool Distinct() const { return distinct; }

    // A card with the same Id is in the list.
    bool CheckInclude(const Card& card) const;
    bool CheckInclude(int idCard) const;
    void Clear();
    // Removes every card and returns them in order.
    CardList TakeAll();
    // Removes the first card with the same Id and returns the object that was
    // in the list; null (list unchanged) when there is none.
    CardPtr Pull(const Card& findCard);
    CardPtr Pull(int idCard);
    // Removes the card at `index` (0 <= index < Count) and returns it.
    // Throws std::out_of_range otherwise. Inline: every move of the game
    // takes a card from a hand.
    CardPtr PullAt(int index) {
        if (index < 0 || index >= Count()) {
            NoPlace(index);
        }
        // The empty place left behind walks to the end by swaps, which only
        // exchange pointers (a move would also release what it overwrites).
        const auto at = static_cast<std::size_t>(index);
        CardPtr found = std::move(collection[at]);
        for (std::size_t i = at + 1; i < collection.size(); ++i) {
            collection[i - 1].swap(collection[i]);
        }
        collection.pop_back();
        Forget(*found);
        return found;
    }
    // Puts `newCard` at `index` (0 <= index <= Count), the cards from there
    // on moving back one place. Throws std::invalid_argument on a null card,
    // std::out_of_range for a bad index.
    void Insert(int index, CardPtr newCard);
    // Appends at the end. Throws std::invalid_argument on a null card.
    void Push(CardPtr newCard);
    void Push(const CardList& cards);

    // The cards of `playerCollection`, in order, that pair with some card of
    // `fierldAvailable`.
    static CardList GetAvailable(const CardList& playerCollection, const CardList& fierldAvailable);

    // The cards' text forms joined by ", " ("Array is empty" when empty).
    std::string ToString() const;

private:
    friend class CardDeck;       // draws and rebuilds the deck in bulk, then calls Recount
    friend class VantelManager;  // fills the hands of a saved round with cards known distinct

    void Note(const Card& card) {
        const std::uint64_t slot = card.SlotBit();
        const std::uint64_t id = card.IdBit();
        distinct = distinct && slot != 0 && id != 0 && (slotMask & slot) == 0 && (idMask & id) == 0;
        slotMask |= slot;
        idMask |= id;
    }
    void Forget(const Card& card) {
        if (distinct) {
            slotMask &= ~card.SlotBit();
            idMask &= ~card.IdBit();
        } else {
            Recount();  // the list may hold the card's twin, and may now be distinct
        }
    }
    void Recount();
    [[noreturn]] void NoPlace(int index) const;

    CardList collection;
    std::uint64_t slotMask = 0;
    std::uint64_t idMask = 0;
    bool distinct = true;
};

}  // namespace VantelConsole
