#pragma once
// One seat at the table: its hand (the inherited list, in the order the cards
// were received), its credits for the current game and its name.

#include "model/CardCollection.h"

#include <string>
#include <string_view>

namespace VantelConsole {

class Player : public CardCollection {
public:
    explicit Player(int idPlayer);  // empty hand, everything else zero or empty

    int Id() const { return id; }  // the seat number
    void SetId(int value) { id = value; }
    int Credits() const { return credits; }
    void SetCredits(int value) { credits = value; }
    const std::string& Name() const { return name; }
    // Sets the name shown at the seat. The characters '#', '|' and ',' would
    // break the saved-round string, so each is stored as a space.
    void SetName(std::string_view value);

    // Kept with the seat; the game does not use them.
    int AmountWonTimedOut() const { return amountWonTimedOut; }
    void SetAmountWonTimedOut(int value) { amountWonTimedOut = value; }
    int GamesWon() const { return gamesWon; }
    void SetGamesWon(int value) { gamesWon = value; }
    int IsRobot() const { return isRobot; }
    void SetIsRobot(int value) { isRobot = value; }
    int TotalGames() const { return totalGames; }
    void SetTotalGames(int value) { totalGames = value; }

    // The playable cards of the hand, in hand order: each hand card once for
    // every row end it pairs with, then once for every empty row it opens
    // (same Id). Empty when the seat must pass.
    CardList GetAvailable(const CardList& fieldAvailable, const CardList& fieldEmpty) const;
    // Empties the hand, then appends `initCollection` in order.
    void Initialization(const CardList& initCollection);
    void Initialization(CardList&& initCollection);  // takes the list over
    // "Player: <Id>, <Name> : <hand's list text>"
    std::string ToString() const;

private:
    std::string name;
    int id = 0;
    int credits = 0;
    int amountWonTimedOut = 0;
    int gamesWon = 0;
    int isRobot = 0;
    int totalGames = 0;
};

}  // namespace VantelConsole
