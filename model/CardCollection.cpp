/*
 * Keeps an ordered card list and its bit sets in step. Additions go through Note, removals through
 * Forget, and whole-list changes end in Recount, which rebuilds the masks. While distinct holds,
 * idMask alone answers membership; otherwise the list is walked. Incoming cards are checked for
 * null before anything changes, because the walks dereference entries unchecked.
 */
#include "model/CardCollection.h"

#include "model/Utils.h"

#include <stdexcept>
#include <utility>

namespace VantelConsole {

namespace {

void RequireCards(const CardList& cards) {
    for (const CardPtr& card : cards) {
        if (!card) {
            throw std::invalid_argument("Error: a card list may not hold an empty entry");
        }
    }
}

}  // namespace

CardCollection::CardCollection(CardList cards) { SetCollection(std::move(cards)); }

void CardCollection::SetCollection(CardList cards) {
    RequireCards(cards);
    collection = std::move(cards);
    Recount();
}

void CardCollection::Recount() {
    slotMask = 0;
    idMask = 0;
    // Starts true because Note can only turn it off: a second card with Id 7 finds its bit already
    // set, and the flag then stays false until a Recount.
    distinct = true;
    for (const CardPtr& card : collection) {
        Note(*card);
    }
}

void CardCollection::Clear() {
    collection.clear();
    Recount();
}

CardList CardCollection::TakeAll() {
    CardList all = std::exchange(collection, CardList{});
    Recount();
    return all;
}

bool CardCollection::CheckInclude(const Card& card) const { return CheckInclude(card.Id()); }

bool CardCollection::CheckInclude(int idCard) const {
    if (distinct) {
        // The range test must precede the shift, which is undefined for a negative count or one of
        // 64 and up. Such an Id is surely absent, as a distinct list holds only Ids 0..63.
        return idCard >= 0 && idCard < 64 && (idMask >> idCard & 1U) != 0;
    }
    for (const CardPtr& card : collection) {
        if (card->Id() == idCard) {
            return true;
        }
    }
    return false;
}

CardPtr CardCollection::Pull(const Card& findCard) { return Pull(findCard.Id()); }

CardPtr CardCollection::Pull(int idCard) {
    // A clear bit settles a miss without a walk; otherwise the loop finds the place, taking the
    // first match if there are duplicates.
    if (distinct && !CheckInclude(idCard)) {
        return nullptr;
    }
    for (std::size_t i = 0; i < collection.size(); ++i) {
        if (collection[i]->Id() == idCard) {
            return PullAt(static_cast<int>(i));
        }
    }
    return nullptr;
}

void CardCollection::NoPlace(int index) const {
    throw std::out_of_range("Error: there is no card at place " + std::to_string(index) + " of a list of " +
                            std::to_string(Count()));
}

void CardCollection::Insert(int index, CardPtr newCard) {
    if (!newCard) {
        throw std::invalid_argument("Error: cannot add an empty card to a card list");
    }
    if (index < 0 || index > Count()) {
        throw std::out_of_range("Error: cannot put a card at place " + std::to_string(index) + " of a list of " +
                                std::to_string(Count()));
    }
    // Must run before the move below, which leaves newCard null.
    Note(*newCard);
    collection.insert(collection.begin() + index, std::move(newCard));
}

void CardCollection::Push(CardPtr newCard) {
    if (!newCard) {
        throw std::invalid_argument("Error: cannot add an empty card to a card list");
    }
    Note(*newCard);
    collection.push_back(std::move(newCard));
}

void CardCollection::Push(const CardList& cards) {
    RequireCards(cards);
    collection.reserve(collection.size() + cards.size());
    for (const CardPtr& card : cards) {
        Note(*card);
        collection.push_back(card);
    }
}

CardList CardCollection::GetAvailable(const CardList& playerCollection, const CardList& fierldAvailable) {
    CardList available;
    for (const CardPtr& card : playerCollection) {
        // A hand card 2-05 is available if the field list has 2-04 or 2-06, but not for 2-07 or
        // 1-06.
        if (card && card->CheckPairing(fierldAvailable)) {
            available.push_back(card);
        }
    }
    return available;
}

std::string CardCollection::ToString() const { return Utils::ToString(collection, ", "); }

}  // namespace VantelConsole
