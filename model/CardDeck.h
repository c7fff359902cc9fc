#pragma once
// The deck: creates the cards of one game and hands them out at random.
// Sizes used by the game: 52 (two to ace) and 36 (six to ace).

#include "model/CardCollection.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class RandomGenerator;

namespace VantelConsole {

class Player;

class CardDeck : public CardCollection {
public:
    static constexpr int MaxCountInDeck = 52;

    // An empty deck of `countInDeck` (0..52) cards; takes the shared generator
    // as it is now. Throws std::invalid_argument outside 0..52.
    explicit CardDeck(int countInDeck);

    // The generator the deck draws from from now on (a game with a seed
    // gives its deck a generator reseeded for every deal). Throws
    // std::invalid_argument on null.
    void SetRandom(std::shared_ptr<RandomGenerator> generator);

    int CountCardSuit() const { return countCardSuit; }  // CountInDeck / 4
    int CountInDeck() const { return countInDeck; }

    // Empties the deck, then fills it with the full deck in Id order (suit 0
    // from its lowest rank to the ace, then suit 1, ...). Every deck of one
    // size holds the same card objects, which live as long as the program.
    void Initialization();
    // The same, leaving out the cards whose Card::IdBit is in `idBits` (a
    // saved game's deck: the full deck less the cards on the table and in
    // the hands).
    void InitializationWithout(std::uint64_t idBits);
    // Draws `countElements` cards at random, removing them; returned in the
    // order drawn. Throws std::out_of_range when fewer cards are left or
    // `countElements` is negative.
    CardList PullRandom(int countElements);
    // The same, the drawn cards replacing what `drawn` held (its room is
    // reused: dealing allocates nothing from one deal to the next).
    void PullRandom(int countElements, CardList& drawn);
    // Deals `each` cards to every seat in seat order, as its whole hand:
    // the same draws, the same cards and the same deck left as PullRandom
    // for each seat in turn, but the deck closes its gaps once at the end
    // and the hands take their bit sets from the draw. Throws
    // std::out_of_range, nothing dealt, when the deck holds fewer than
    // `each` x seats cards or `each` is negative.
    void Deal(int each, std::span<Player> seats);
    // The card with that Id, left in the deck; null when absent.
    CardPtr GetBone(int cardId) const;
    // The card object with Id `cardId` that every full deck of
    // `countInDeck` cards holds (see Initialization), whether or not any
    // deck holds it now; null when there is no such card.
    static CardPtr FullDeckCard(int countInDeck, int cardId);
    // Those cards of a full deck of `countInDeck` (0..52) cards, in Id order
    // (the card with Id i at [i]); they live as long as the program.
    static const Card* FullDeck(int countInDeck);

    // Shuffles the deck's list in place (Utils::ListShufle).
    void Reshufle();
    // One line per card: "Id: <Id>, Value: <text form>\n".
    std::string ToString() const;

private:
    // The bits of every place of the list (at most 64 places).
    std::uint64_t AllPlaces() const;
    // Draws one of the `remaining` places still set in `left`, clears it and
    // moves its card out, adding the card's bits to `slots` and `ids`.
    CardPtr DrawPlace(std::uint64_t& left, int& remaining, std::uint64_t& slots, std::uint64_t& ids);
    // Keeps only the places in `left`, in order, and takes the drawn cards'
    // bits out of the bit sets.
    void CloseGaps(std::uint64_t left, std::uint64_t drawnSlots, std::uint64_t drawnIds);

    std::shared_ptr<RandomGenerator> random;
    int countCardSuit = 0;
    int countInDeck = 0;
};

}  // namespace VantelConsole
