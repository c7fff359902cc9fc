#include "model/CardDeck.h"

#include "model/Utils.h"

#include <array>
#include <stdexcept>

namespace VantelConsole {

CardDeck::CardDeck(int countInDeckValue)
    : random(Utils::RandomValue()), countCardSuit(countInDeckValue / Card::CountSuit), countInDeck(countInDeckValue)
{
    if (countInDeckValue < 0 || countInDeckValue > MaxCountInDeck) {
        throw std::invalid_argument("Error: a deck holds 0 to 52 cards, not " + std::to_string(countInDeckValue));
    }
}

namespace {

// All cards of one deck live in one allocation; each card's shared pointer
// shares the block's ownership, so the block lives while any card does.
struct CardBlock {
    std::array<Card, CardDeck::MaxCountInDeck> cards;
};

} // namespace

void CardDeck::Initialization()
{
    collection.clear();
    const int count = countCardSuit * Card::CountSuit;
    if (count == 0) {
        return;
    }
    collection.reserve(static_cast<std::size_t>(count));
    const auto block = std::make_shared<CardBlock>();
    const int lowestMeaning = Card::MaxMeaning + 1 - countCardSuit;
    std::size_t slot = 0;
    for (int suit = 0; suit < Card::CountSuit; ++suit) {
        int id = suit * countCardSuit;
        for (int meaning = lowestMeaning; meaning <= Card::MaxMeaning; ++meaning) {
            Card& card = block->cards[slot++];
            card.SetId(id++);
            card.SetSuit(suit);
            card.SetMeaning(meaning);
            collection.push_back(CardPtr(block, &card));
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
