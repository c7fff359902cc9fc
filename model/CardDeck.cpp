#include "model/CardDeck.h"

#include "model/Utils.h"

#include <stdexcept>

namespace VantelConsole {

CardDeck::CardDeck(int countInDeckValue)
    : random(Utils::RandomValue()), countCardSuit(countInDeckValue / Card::CountSuit), countInDeck(countInDeckValue)
{
    if (countInDeckValue < 0 || countInDeckValue > MaxCountInDeck) {
        throw std::invalid_argument("Error: a deck holds 0 to 52 cards, not " + std::to_string(countInDeckValue));
    }
}

void CardDeck::Initialization()
{
    collection.clear();
    collection.reserve(static_cast<std::size_t>(countCardSuit) * Card::CountSuit);
    const int lowestMeaning = Card::MaxMeaning + 1 - countCardSuit;
    for (int suit = 0; suit < Card::CountSuit; ++suit) {
        int id = suit * countCardSuit;
        for (int meaning = lowestMeaning; meaning <= Card::MaxMeaning; ++meaning) {
            collection.push_back(Card::Create(id++, suit, meaning));
        }
    }
}

CardList CardDeck::PullRandom(int countElements)
{
    if (countElements < 0 || countElements > Count()) {
        throw std::out_of_range("Error: cannot draw " + std::to_string(countElements) + " cards from a deck of " +
                                std::to_string(Count()));
    }
    CardList drawn;
    drawn.reserve(static_cast<std::size_t>(countElements));
    for (int i = 0; i < countElements; ++i) {
        const int index = random->Next(0, Count());
        drawn.push_back(std::move(collection[static_cast<std::size_t>(index)]));
        collection.erase(collection.begin() + index);
    }
    return drawn;
}

CardPtr CardDeck::GetBone(int cardId) const
{
    for (const CardPtr& card : collection) {
        if (card->Id() == cardId) {
            return card;
        }
    }
    return nullptr;
}

void CardDeck::Reshufle()
{
    Utils::ListShufle(collection);
}

std::string CardDeck::ToString() const
{
    std::string text;
    for (const CardPtr& card : collection) {
        text += "Id: " + std::to_string(card->Id()) + ", Value: " + card->ToString() + "\n";
    }
    return text;
}

} // namespace VantelConsole
