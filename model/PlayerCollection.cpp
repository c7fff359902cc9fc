/*
 * Sets up the seats, numbered from 0, guards the turn index against seat numbers that do not
 * exist, and shares the deck out evenly.
 */
#include "model/PlayerCollection.h"

#include "model/CardDeck.h"

#include <stdexcept>

namespace VantelConsole {

PlayerCollection::PlayerCollection(int countPlayers) {
    if (countPlayers < 0) {
        throw std::invalid_argument("Error: a table cannot have " + std::to_string(countPlayers) + " seats");
    }
    players.reserve(static_cast<std::size_t>(countPlayers));
    for (int i = 0; i < countPlayers; ++i) {
        players.emplace_back(i);
    }
}

void PlayerCollection::SetIndex(int value) {
    if (value < 0 || value >= Count()) {
        throw std::out_of_range("Error: there is no seat " + std::to_string(value) + " at a table of " +
                                std::to_string(Count()));
    }
    // Assigned only after the check, so a rejected value leaves the turn where it was.
    index = value;
}

void PlayerCollection::NoSeat(int i) { throw std::out_of_range("Error: there is no seat " + std::to_string(i)); }

void PlayerCollection::Initialization(CardDeck& deck) {
    // With no seats the division below would be by zero.
    if (players.empty()) {
        return;
    }
    // Integer division: 28 cards for 3 seats means 9 each, with 1 left over.
    deck.Deal(deck.Count() / Count(), players);
}

void PlayerCollection::SetNames(const std::vector<std::string>& names) {
    // Surplus names are ignored, and seats without one keep theirs.
    for (std::size_t i = 0; i < names.size() && i < players.size(); ++i) {
        players[i].SetName(names[i]);
    }
}

std::string PlayerCollection::ToString() const {
    std::string text;
    for (const Player& player : players) {
        text += player.ToString() + "\n";
    }
    return text;
}

}  // namespace VantelConsole
