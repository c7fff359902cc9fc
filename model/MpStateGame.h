#pragma once
// The model of a game against remote players: decodes a game server's text
// messages into the local hand, the card just played, the seats' hand sizes,
// the turn indices, the result and the final scores. Nothing in the game
// creates one; it stands alone with its message format:
//   "30".."34": code|_|played card Id or empty|hand|other hand sizes|deck
//               count|local seat|IndexActive|IndexRun|CommandId
//   "50":       code|_|_|winner seat|loser seat
//   "54":       code|_|_|score,score,..|hand,hand,..|winner seat
// Card lists are two-digit Ids concatenated ("0512" is 5 and 12). Other codes
// are ignored. A malformed message throws FormatError partway; fields set
// before the failure keep their new values, and no card list gains a null.

#include "model/CardDeck.h"

#include <string>
#include <string_view>
#include <vector>

namespace VantelConsole {

class MpStateGame {
public:
    static constexpr float TimeWaitPlayer = 35.0f;  // a player's waiting time, seconds

    // Throws std::invalid_argument when countPlayer < 1 or the deck size is
    // outside 0..52. NumberGame is numberGame as at least two digits.
    MpStateGame(int numberGame, int countPlayer, int countInDeck);

    int CountPlayer() const { return countPlayer; }

    // Builds the full deck; needed before any message refers to cards.
    void Initialization();
    // Decodes one message (see above).
    void Parse(std::string_view response);
    void SetData3X(const std::vector<std::string_view>& parts);
    void SetData50(const std::vector<std::string_view>& parts);
    void SetData54(const std::vector<std::string_view>& parts);

    // Two-digit numbers at characters 2i, 2i+1; a trailing odd character is
    // ignored. Throws FormatError on a non-digit.
    static std::vector<int> ConvertToArray(std::string_view input);
    // Cards := the deck's card for each Id. Throws FormatError for an Id not
    // in the deck (Cards unchanged then).
    void CreateBonesPlayer(const std::vector<int>& bonesId);
    // Players := hand sizes: the local size inserted at seat IndexPlayer, then
    // two digits per seat. Throws FormatError when the text is too short.
    void SetPlayers(std::string_view inputString);
    // `countCards` cards with Id, Suit and Meaning 0 (hidden cards).
    static CardList GetEmptyCollection(int countCards);
    // The seat relative to the local player (indexFind - IndexPlayer, wrapped).
    int GetRealId(int indexFind) const { return GetRealId(indexFind, indexPlayer); }
    int GetRealId(int indexFind, int indexPlayerValue) const;

    const CardPtr& CardRun() const { return cardRun; }
    void SetCardRun(CardPtr value) { cardRun = std::move(value); }
    const CardList& Cards() const { return cards; }
    void SetCards(CardList value) { cards = std::move(value); }
    const std::vector<int>& CardsId() const { return cardsId; }
    void SetCardsId(std::vector<int> value) { cardsId = std::move(value); }
    // All hands from the final message, by seat relative to the local player.
    const std::vector<CardList>& CardsPlayer() const { return cardsPlayer; }
    int Command() const { return command; }
    void SetCommand(int value) { command = value; }
    int CommandId() const { return commandId; }
    void SetCommandId(int value) { commandId = value; }
    int CountDeck() const { return countDeck; }
    void SetCountDeck(int value) { countDeck = value; }
    CardDeck& Deck() { return deck; }
    const CardDeck& Deck() const { return deck; }
    int IndexActive() const { return indexActive; }
    void SetIndexActive(int value) { indexActive = value; }
    int IndexPlayer() const { return indexPlayer; }
    void SetIndexPlayer(int value) { indexPlayer = value; }
    int IndexPlayerLoss() const { return indexPlayerLoss; }
    void SetIndexPlayerLoss(int value) { indexPlayerLoss = value; }
    int IndexPlayerWin() const { return indexPlayerWin; }
    void SetIndexPlayerWin(int value) { indexPlayerWin = value; }
    int IndexRun() const { return indexRun; }
    void SetIndexRun(int value) { indexRun = value; }
    const std::string& NumberGame() const { return numberGame; }
    void SetNumberGame(std::string value) { numberGame = std::move(value); }
    // Hand sizes in server seat order.
    const std::vector<int>& Players() const { return players; }
    const std::vector<std::string>& PlayersName() const { return playersName; }
    // Final scores by seat.
    const std::vector<int>& Score() const { return score; }
    int CardRunIndex() const { return cardRunIndex; }

private:
    CardList CardsFor(const std::vector<int>& ids) const;
    int Seat(std::string_view text, const char* what) const;

    CardDeck deck;
    CardPtr cardRun;
    CardList cards;
    std::vector<int> cardsId;
    std::vector<CardList> cardsPlayer;
    std::vector<int> players;
    std::vector<std::string> playersName;
    std::vector<int> score;
    std::string numberGame;
    int cardRunIndex = 0;
    int countPlayer = 0;
    int command = 0;
    int commandId = 0;
    int countDeck = 0;
    int indexActive = 0;
    int indexPlayer = 0;
    int indexPlayerLoss = 0;
    int indexPlayerWin = 0;
    int indexRun = 0;
};

}  // namespace VantelConsole
