#pragma once
// One playing card. Cards are created by the deck and shared by reference
// (CardPtr) among the deck, the hands, the table rows and the views; nothing
// copies a card, and its fields do not change once it is shared.
//
// Identity: Id = Suit * CountCardSuit + (Meaning - (13 - CountCardSuit)),
// so 0..51 in the 52-card deck and 0..35 in the 36-card deck. Cards compare
// by Id alone.

#include <memory>
#include <string>
#include <vector>

namespace VantelConsole {

class Card;
using CardPtr = std::shared_ptr<const Card>;
using CardList = std::vector<CardPtr>;

class Card {
public:
    static constexpr int CountSuit = 4;   // suits 0..3
    static constexpr int MaxMeaning = 12; // the ace; 0 is the two

    Card() = default; // all fields 0, to be set before the card is shared
    Card(int idCard, int suit, int meaning);
    Card(const Card&) = delete; // cards are shared, never copied
    Card& operator=(const Card&) = delete;

    // A new shared card.
    static CardPtr Create(int idCard, int suit, int meaning);

    int Id() const { return id; }
    int Suit() const { return suit; }
    int Meaning() const { return meaning; }
    void SetId(int value) { id = value; }
    void SetSuit(int value) { suit = value; }
    void SetMeaning(int value) { meaning = value; }

    // Same suit and meanings exactly one apart, either way (no wrap-around).
    bool CheckPairing(const Card& card) const
    {
        const long long difference = static_cast<long long>(meaning) - card.meaning;
        return suit == card.suit && (difference == 1 || difference == -1);
    }
    // CheckPairing holds for at least one card of `cards`.
    bool CheckPairing(const CardList& cards) const;
    bool CompareMeaning(const Card& card) const { return meaning == card.meaning; }
    bool CompareSuit(const Card& card) const { return suit == card.suit; }
    // This Meaning minus the other's.
    int Difference(const Card& card) const;
    // Same Id.
    bool Equals(const Card& card) const { return id == card.id; }
    // "<suit>-<meaning as two digits>", e.g. "2-05"; names the card's picture.
    std::string ToString() const;

private:
    int id = 0;
    int suit = 0;
    int meaning = 0;
};

} // namespace VantelConsole
