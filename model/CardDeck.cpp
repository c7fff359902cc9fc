#include "model/CardDeck.h"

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

// The place of the set bit that has `n` set bits below it (0 <= n < the
// number of set bits), without branches: the byte that holds it from running
// sums of the bytes' counts, then the bit within that byte from a table.
int NthSetBit(std::uint64_t bits, int n) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    static constexpr auto inByte = [] {
        std::array<std::array<std::uint8_t, 8>, 256> table{};
        for (int value = 0; value < 256; ++value) {
            int seen = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if ((value >> bit & 1) != 0) {
                    table[static_cast<std::size_t>(value)][static_cast<std::size_t>(seen++)] =
                        static_cast<std::uint8_t>(bit);
                }
            }
        }
        return table;
    }();
    std::uint64_t counts = bits - ((bits >> 1) & 0x5555555555555555ULL);
    counts = (counts & 0x3333333333333333ULL) + ((counts >> 2) & 0x3333333333333333ULL);
    counts = (counts + (counts >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    const std::uint64_t sums = counts * ones;  // byte i: the set bits in bytes 0..i
    // The bytes whose running sum is at most n come before the one sought
    // (each sum is below 128, so no byte borrows from the next).
    const std::uint64_t atMost = ((static_cast<std::uint64_t>(n) * ones | highs) - sums) & highs;
    const int byte = static_cast<int>(((atMost >> 7) * ones) >> 56);
    const int before = static_cast<int>((sums << 8) >> (8 * byte) & 0xff);  // the sum of bytes below it
    const auto value = static_cast<std::size_t>(bits >> (8 * byte) & 0xff);
    return 8 * byte + inByte[value][static_cast<std::size_t>(n - before)];
}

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
    collection.clear();
    collection.reserve(static_cast<std::size_t>(count));
    // The cards of one deck are distinct, so the bit sets are plain unions.
    slotMask = 0;
    idMask = 0;
    distinct = true;
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(count); ++slot) {
        const Card& card = cards.Get(countCardSuit, slot);
        if ((card.IdBit() & idBits) == 0) {
            collection.push_back(CardPtr(CardPtr(), &card));
            slotMask |= card.SlotBit();
            idMask |= card.IdBit();
        }
    }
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
    std::uint64_t left = Count() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << Count()) - 1;
    std::uint64_t drawnSlots = 0;
    std::uint64_t drawnIds = 0;
    for (int i = 0; i < countElements; ++i) {
        const int place = NthSetBit(left, random->Next(0, Count() - i));
        left &= ~(std::uint64_t{1} << place);
        CardPtr& card = drawn[static_cast<std::size_t>(i)];
        card = std::move(collection[static_cast<std::size_t>(place)]);
        drawnSlots |= card->SlotBit();
        drawnIds |= card->IdBit();
    }
    if (countElements == static_cast<int>(collection.size())) {
        collection.clear();
        Recount();
    } else if (countElements > 0) {
        std::size_t kept = 0;
        for (std::uint64_t places = left; places != 0; places &= places - 1) {
            collection[kept++] = std::move(collection[static_cast<std::size_t>(std::countr_zero(places))]);
        }
        collection.resize(kept);
        if (distinct) {
            slotMask &= ~drawnSlots;
            idMask &= ~drawnIds;
        } else {
            Recount();
        }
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
