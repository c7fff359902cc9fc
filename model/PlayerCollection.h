#pragma once
// The ring of seats and the seat whose turn it is. Owns its players; seat i
// is Players()[i] with Id i. Seats take turns in rising order, wrapping to 0.

#include "model/Player.h"

#include <string>
#include <vector>

namespace VantelConsole {

class CardDeck;

class PlayerCollection {
public:
    // `countPlayers` (0 or more) seats with Id 0, 1, ...; Index 0.
    // Throws std::invalid_argument when negative.
    explicit PlayerCollection(int countPlayers);

    int Bet() const { return bet; }  // kept; the bet in play is the engine's
    void SetBet(int value) { bet = value; }
    int Index() const { return index; }
    // Throws std::out_of_range unless 0 <= value < Count().
    void SetIndex(int value);
    int Count() const { return static_cast<int>(players.size()); }

    // The seats in seat order. References stay valid for the collection's life.
    std::vector<Player>& Players() { return players; }
    const std::vector<Player>& Players() const { return players; }
    // The seat at Index / at seat i. Throw std::out_of_range when absent.
    Player& Current() { return Item(index); }
    const Player& Current() const { return Item(index); }
    Player& Item(int i) {
        if (i < 0 || i >= Count()) {
            NoSeat(i);
        }
        return players[static_cast<std::size_t>(i)];
    }
    const Player& Item(int i) const {
        if (i < 0 || i >= Count()) {
            NoSeat(i);
        }
        return players[static_cast<std::size_t>(i)];
    }

    auto begin() { return players.begin(); }
    auto end() { return players.end(); }
    auto begin() const { return players.begin(); }
    auto end() const { return players.end(); }

    // Deals: deck count / seat count cards to each seat in seat order, drawn
    // at random, as the seat's whole hand. The remainder stays in the deck.
    void Initialization(CardDeck& deck);
    // Index + 1, or 0 after the last seat.
    void NextPlayer() { index = GetNextIndex(); }
    // The seat NextPlayer would make current.
    int GetNextIndex() const { return index + 1 < Count() ? index + 1 : 0; }
    // Same as SetIndex.
    void SetCurrentId(int idPlayer) { SetIndex(idPlayer); }
    // Seat i gets names[i] for every i both have.
    void SetNames(const std::vector<std::string>& names);
    // Every player's text followed by "\n".
    std::string ToString() const;

private:
    [[noreturn]] static void NoSeat(int i);

    std::vector<Player> players;
    int bet = 0;
    int index = 0;
};

}  // namespace VantelConsole
