#include "model/CardDeck.h"

#include "model/Player.h"
#include "model/Utils.h"

#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace VantelConsole {

CardDeck::CardDeck(int countInDeckValue)
    : random(Utils::RandomValue()), countCardSuit(countInDeckValue / Card::CountSuit), countInDeck(countInDeckValue) {
    if (countInDeckValue < 0 || countInDeckValue > MaxCountInDeck) {
        throw std::invalid_argument("Error: a deck holds 0 to 52 cards, not " + std::to_string(countInDeckValue));
    }
}

void CardDeck::SetRandom(std::shared_ptr<RandomGenerator> generator) {
    if (!generator) {
        throw std::invalid_argument("Error: a deck needs a generator to draw from, not null");
    }
    random = std::move(generator);
}

namespace {

// The cards of every deck size, in Id order. Cards never change once made,
// so every deck of one size hands out the same objects: they live as long as
// the program, and their shared pointers own nothing, so that copying and
// dropping them (every deal moves 52 cards through hands and rows) costs no
// reference counting.
class AllCards {
public:
    constexpr AllCards() {
        for (int countCardSuit = 0; countCardSuit <= Card::MaxMeaning + 1; ++countCardSuit) {
            const int lowestMeaning = Card::MaxMeaning + 1 - countCardSuit;
            std::size_t slot = 0;
            for (int suit = 0; suit < Card::CountSuit; ++suit) {
                int id = suit * countCardSuit;
                for (int meaning = lowestMeaning; meaning <= Card::MaxMeaning; ++meaning) {
                    Card& card = decks[static_cast<std::size_t>(countCardSuit)][slot++];
                    card.SetId(id++);
                    card.SetSuit(suit);
                    card.SetMeaning(meaning);
                }
            }
        }
    }

    const Card& Get(int countCardSuit, std::size_t slot) const {
        return decks[static_cast<std::size_t>(countCardSuit)][slot];
    }

private:
    std::array<std::array<Card, CardDeck::MaxCountInDeck>, Card::MaxMeaning + 2> decks;
};

// Made by the compiler, so reading it needs no check that it was made.
constinit const AllCards allCards;

const AllCards& TheCards() { return allCards; }

}  // namespace

CardPtr CardDeck::FullDeckCard(int countInDeck, int cardId) {
    if (countInDeck < 0 || countInDeck > MaxCountInDeck) {
        return nullptr;
    }
    const int countCardSuit = countInDeck / Card::CountSuit;
    if (cardId < 0 || cardId >= countCardSuit * Card::CountSuit) {
        return nullptr;
    }
    return CardPtr(CardPtr(), &TheCards().Get(countCardSuit, static_cast<std::size_t>(cardId)));
}

const Card* CardDeck::FullDeck(int countInDeck) {
    if (countInDeck < 0 || countInDeck > MaxCountInDeck) {
        throw std::invalid_argument("Error: a deck holds 0 to 52 cards, not " + std::to_string(countInDeck));
    }
    return &TheCards().Get(countInDeck / Card::CountSuit, 0);
}

void CardDeck::Initialization() { InitializationWithout(0); }

void CardDeck::InitializationWithout(std::uint64_t idBits) {
    const AllCards& cards = TheCards();
    const int count = countCardSuit * Card::CountSuit;
    // The card with Id i is at place i, so the places kept are the Ids kept.
    std::uint64_t kept = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    kept &= ~idBits;
    collection.clear();
    collection.reserve(static_cast<std::size_t>(Card::CountBits(kept)));  // nothing when nothing is left
    // The cards of one deck are distinct, so the bit sets are plain unions.
    slotMask = 0;
    idMask = kept;
    distinct = true;
    for (; kept != 0; kept &= kept - 1) {
        const Card& card = cards.Get(countCardSuit, static_cast<std::size_t>(std::countr_zero(kept)));
        collection.push_back(CardPtr(CardPtr(), &card));
        slotMask |= card.SlotBit();
    }
}

inline CardPtr CardDeck::DrawPlace(std::uint64_t& left, int& remaining, std::uint64_t& slots, std::uint64_t& ids) {
    const int place = Card::NthSetBit(left, random->Next(0, remaining--));
    left &= ~(std::uint64_t{1} << place);
    CardPtr card = std::move(collection[static_cast<std::size_t>(place)]);
    slots |= card->SlotBit();
    ids |= card->IdBit();
    return card;
}

CardList CardDeck::PullRandom(int countElements) {
    CardList drawn;
    PullRandom(countElements, drawn);
    return drawn;
}

void CardDeck::PullRandom(int countElements, CardList& drawn) {
    if (countElements < 0 || countElements > Count()) {
        throw std::out_of_range("Error: cannot draw " + std::to_string(countElements) + " cards from a deck of " +
                                std::to_string(Count()));
    }
    drawn.clear();
    drawn.resize(static_cast<std::size_t>(countElements));
    if (Count() > 64) {  // only a list set from outside can be this long
        for (CardPtr& card : drawn) {
            card = PullAt(random->Next(0, Count()));
        }
        return;
    }
    // The places still in the deck as bits: each draw picks the index-th
    // remaining place, exactly the card that removing the drawn ones one by
    // one would have left at that index, and the list closes its gaps once
    // at the end instead of moving its tail after every draw.
    std::uint64_t left = AllPlaces();
    std::uint64_t drawnSlots = 0;
    std::uint64_t drawnIds = 0;
    int remaining = Count();
    for (CardPtr& card : drawn) {
        card = DrawPlace(left, remaining, drawnSlots, drawnIds);
    }
    CloseGaps(left, drawnSlots, drawnIds);
}

void CardDeck::Deal(int each, std::span<Player> seats) {
    if (each < 0 || static_cast<long long>(each) * static_cast<long long>(seats.size()) > Count()) {
        throw std::out_of_range("Error: cannot deal " + std::to_string(each) + " cards to each of " +
                                std::to_string(seats.size()) + " seats from a deck of " + std::to_string(Count()));
    }
    if (Count() > 64) {  // only a list set from outside can be this long
        for (Player& seat : seats) {
            CardList hand = seat.TakeAll();
            PullRandom(each, hand);
            seat.Initialization(std::move(hand));
        }
        return;
    }
    std::uint64_t left = AllPlaces();
    std::uint64_t drawnSlots = 0;
    std::uint64_t drawnIds = 0;
    int remaining = Count();
    for (CardCollection& hand : seats) {
        // The last deal's hand lends its room.
        hand.collection.clear();
        hand.collection.reserve(static_cast<std::size_t>(each));
        std::uint64_t slots = 0;
        std::uint64_t ids = 0;
        for (int i = 0; i < each; ++i) {
            hand.collection.push_back(DrawPlace(left, remaining, slots, ids));
        }
        drawnSlots |= slots;
        drawnIds |= ids;
        if (distinct) {
            // Part of a distinct list is distinct: its bit sets are the draws'.
            hand.slotMask = slots;
            hand.idMask = ids;
            hand.distinct = true;
        } else {
            hand.Recount();
        }
    }
    CloseGaps(left, drawnSlots, drawnIds);
}

std::uint64_t CardDeck::AllPlaces() const {
    return Count() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << Count()) - 1;
}

void CardDeck::CloseGaps(std::uint64_t left, std::uint64_t drawnSlots, std::uint64_t drawnIds) {
    if (left == 0) {
        collection.clear();
        Recount();
        return;
    }
    std::size_t kept = 0;
    for (std::uint64_t places = left; places != 0; places &= places - 1) {
        collection[kept++] = std::move(collection[static_cast<std::size_t>(std::countr_zero(places))]);
    }
    if (kept == collection.size()) {
        return;  // nothing drawn
    }
    collection.resize(kept);
    if (distinct) {
        slotMask &= ~drawnSlots;
        idMask &= ~drawnIds;
    } else {
        Recount();
    }
}

CardPtr CardDeck::GetBone(int cardId) const {
    for (const CardPtr& card : collection) {
        if (card->Id() == cardId) {
            return card;
        }
    }
    return nullptr;
}

void CardDeck::Reshufle() { Utils::ListShufle(collection); }

std::string CardDeck::ToString() const {
    std::string text;
    for (const CardPtr& card : collection) {
        text += "Id: " + std::to_string(card->Id()) + ", Value: " + card->ToString() + "\n";
    }
    return text;
}

}  // namespace VantelConsole
