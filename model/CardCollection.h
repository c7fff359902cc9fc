#pragma once
// An ordered list of shared cards: the base of the deck, each hand and the
// table layout. It never holds a null card: Push and SetCollection refuse one.

#include "model/Card.h"

#include <string>
#include <utility>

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

    // A card with the same Id is in the list.
    bool CheckInclude(const Card& card) const;
    bool CheckInclude(int idCard) const;
    void Clear() { collection.clear(); }
    // Removes every card and returns them in order.
    CardList TakeAll() { return std::exchange(collection, CardList{}); }
    // Removes the first card with the same Id and returns the object that was
    // in the list; null (list unchanged) when there is none.
    CardPtr Pull(const Card& findCard);
    CardPtr Pull(int idCard);
    // Appends at the end. Throws std::invalid_argument on a null card.
    void Push(CardPtr newCard);
    void Push(const CardList& cards);

    // The cards of `playerCollection`, in order, that pair with some card of
    // `fierldAvailable`.
    static CardList GetAvailable(const CardList& playerCollection, const CardList& fierldAvailable);

    // The cards' text forms joined by ", " ("Array is empty" when empty).
    std::string ToString() const;

protected:
    CardList collection;
};

} // namespace VantelConsole
