#include "model/CardCollection.h"

#include "model/Utils.h"

#include <stdexcept>

namespace VantelConsole {

namespace {

void RequireCards(const CardList& cards)
{
    for (const CardPtr& card : cards) {
        if (!card) {
            throw std::invalid_argument("Error: a card list may not hold an empty entry");
        }
    }
}

} // namespace

CardCollection::CardCollection(CardList cards)
{
    RequireCards(cards);
    collection = std::move(cards);
}

void CardCollection::SetCollection(CardList cards)
{
    RequireCards(cards);
    collection = std::move(cards);
}

bool CardCollection::CheckInclude(const Card& card) const
{
    return CheckInclude(card.Id());
}

bool CardCollection::CheckInclude(int idCard) const
{
    for (const CardPtr& card : collection) {
        if (card->Id() == idCard) {
            return true;
        }
    }
    return false;
}

CardPtr CardCollection::Pull(const Card& findCard)
{
    return Pull(findCard.Id());
}

CardPtr CardCollection::Pull(int idCard)
{
    for (auto it = collection.begin(); it != collection.end(); ++it) {
        if ((*it)->Id() == idCard) {
            CardPtr found = std::move(*it);
            collection.erase(it);
            return found;
        }
    }
    return nullptr;
}

void CardCollection::Push(CardPtr newCard)
{
    if (!newCard) {
        throw std::invalid_argument("Error: cannot add an empty card to a card list");
    }
    collection.push_back(std::move(newCard));
}

void CardCollection::Push(const CardList& cards)
{
    RequireCards(cards);
    collection.insert(collection.end(), cards.begin(), cards.end());
}

CardList CardCollection::GetAvailable(const CardList& playerCollection, const CardList& fierldAvailable)
{
    CardList available;
    for (const CardPtr& card : playerCollection) {
        if (card && card->CheckPairing(fierldAvailable)) {
            available.push_back(card);
        }
    }
    return available;
}

std::string CardCollection::ToString() const
{
    return Utils::ToString(collection, ", ");
}

} // namespace VantelConsole
