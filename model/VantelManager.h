#pragma once
// The model of one game at the table: variant, deck, layout, seats with hands
// and credits, the bet and the bank, and the count of deals. The game states
// drive it step by step; FirstRun/AutoRun/CheckAvailable let the model play a
// deal on its own with the same results.
//
// Variants: "seven" = code 7, 52 cards, first card Id 5 (suit 0, meaning 5);
//           "nine"  = code 9, 36 cards, first card Id 3 (suit 0, meaning 7).

#include "model/AlgorithmController.h"
#include "model/CardDeck.h"
#include "model/FieldCollection.h"
#include "model/PlayableScan.h"
#include "model/PlayerCollection.h"
#include "model/RobotLevel.h"
#include "model/SeatView.h"

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantelConsole {

class VantelManager {
public:
    static constexpr int MaxPlayers = 4;            // bank arrays have this many slots
    static constexpr int NoSeat = INT_MIN;          // bank array slot of a seat that does not exist
    using BankArray = std::array<int, MaxPlayers>;  // credits by seat id

    // A new game; deck, layout and seats empty until Initialization().
    // Throws std::invalid_argument for a null first card, a deck size outside
    // 0..52 or a seat count outside 1..4.
    VantelManager(int codeGame, CardPtr firstCard, int countInDeck, int countPlayers);
    // Rebuilds a game in progress from its saved-round string (GetSyncString).
    // Throws FormatError on any malformed or impossible string.
    explicit VantelManager(std::string_view syncString);

    // The variant "seven" or "nine" with 4 seats and NameGame set; Bet,
    // credits and names still to be set. Throws std::invalid_argument otherwise.
    static std::unique_ptr<VantelManager> CreateVariant(std::string_view nameGame);

    // The saved-round string of the current state (one line, 8 sections).
    std::string GetSyncString() const;

    int CodeGame() const { return codeGame; }
    void SetCodeGame(int value) { codeGame = value; }
    const std::string& NameGame() const { return nameGame; }
    void SetNameGame(std::string value) { nameGame = std::move(value); }
    int Bet() const { return bet; }
    void SetBet(int value) { bet = value; }
    int CountInDeck() const { return countInDeck; }
    int CountPlayer() const { return countPlayer; }
    int CountRound() const { return countRound; }
    void SetCountRound(int value) { countRound = value; }
    int CreditBank() const { return creditBank; }
    void SetCreditBank(int value) { creditBank = value; }
    int IndexPlayer() const { return indexPlayer; }
    // Throws std::out_of_range unless 0 <= value < CountPlayer().
    void SetIndexPlayer(int value);
    int IndexPlayerWin() const { return indexPlayerWin; }  // -1 while no hand is empty
    void SetIndexPlayerWin(int value) { indexPlayerWin = value; }
    int IsGameOver() const { return isGameOver; }
    void SetIsGameOver(int value) { isGameOver = value; }
    const CardPtr& FirstCard() const { return firstCard; }
    // How the robot seats of this game play.
    RobotLevel Level() const { return level; }
    void SetLevel(RobotLevel value) { level = value; }
    // The game's seed, when it has one: every later deal is then shuffled
    // by DealRandom(seed, deal number) and RobotCard(manager, seat) draws
    // from ChoiceRandom, so the same seed and the same human moves give the
    // same game. Not part of the saved-round string: a resumed game sets it
    // again from its record. Without a seed the deck keeps the shared
    // generator it took when it was created.
    const std::optional<std::uint32_t>& GameSeed() const { return gameSeed; }
    void SetGameSeed(std::uint32_t seed);
    // The turns of this deal as every seat saw them (who laid which card,
    // who passed), in order; emptied by Initialization. The robots weigh it.
    const DealHistory& History() const { return history; }
    // The layout the record starts from: the empty table of the deal, or the
    // table of a resumed game whose string held no record.
    const RobotTable& HistoryStart() const { return historyStart; }
    // Starts the record anew from the layout as it is now (a resumed game
    // without a record).
    void RestartHistory();
    // Replaces the record (a resumed game). Throws FormatError unless it is
    // a record of the cards now on the table, in an order the rules allow,
    // by seats that exist.
    void SetHistory(DealHistory value);
    // The record as text, one "<seat>,<card>," pair a turn (card -1 for a
    // pass): the robots' section of the saved-round string holds it, and a
    // "Relaxed" game keeps it beside the string.
    std::string HistoryText() const;
    // Replaces the record from HistoryText's form. Throws FormatError, the
    // record unchanged, on a malformed text or one SetHistory refuses.
    void ReadHistoryText(std::string_view text);
    // Records the cards on the table that the record does not hold yet as
    // laid by `seat` (nothing when there are none, so a second call for the
    // same turn, or one after a resume, records nothing). Call after every
    // card laid, the first card included.
    void NotePlays(int seat);
    // Records that `seat` passes: it has no playable card on the layout as
    // it is now. Call once per pass.
    // Both throw std::out_of_range for a seat that does not exist.
    void NotePass(int seat);
    // What the passes of this deal revealed: for each seat, the cards it is
    // known not to hold (those that were playable when it passed).
    std::array<CardSet, MaxPlayers> PassLacks() const;

    // Owned parts; references stay valid for the engine's life.
    AlgorithmController& Algorithm() { return algorithm; }
    CardDeck& Deck() { return deck; }
    const CardDeck& Deck() const { return deck; }
    FieldCollection& Field() { return field; }
    const FieldCollection& Field() const { return field; }
    PlayerCollection& Players() { return players; }
    const PlayerCollection& Players() const { return players; }
    // The human's seat, Players().Item(IndexPlayer()).
    Player& MainPlayer() { return players.Item(indexPlayer); }
    const Player& MainPlayer() const { return players.Item(indexPlayer); }

    // Picks one set at random, splits it at commas (empty pieces dropped)
    // and names the seats in order. Throws std::out_of_range on an empty list.
    void SetNames(const std::vector<std::string>& names);
    // Names the human's seat.
    void SetMyName(std::string name);
    // Every seat's credits := startCredits; the bank := 0.
    void SetCredits(int startCredits);
    // New deal: full deck, layout prepared, hands dealt, IndexPlayerWin -1,
    // CountRound + 1. Credits, names, Bet and IndexPlayer are untouched.
    void Initialization();
    // Every seat pays Bet; the bank := Bet x seats (replacing any old bank).
    // Returns the seats' credits.
    BankArray InitBank();
    // The bank := Bet x seats without charging anybody; returns the credits.
    BankArray GetInitBankEmpty();
    // The seats' credits; `index` is not used.
    BankArray GetBankWin(int index) const;
    // The first seat whose hand holds the first card; 0 when none does.
    int FindFirstPlayer() const;
    // True when some hand is empty; sets IndexPlayerWin to the last such seat.
    bool CheckGameOver() {
        for (const Player& player : players) {
            if (player.Count() == 0) {
                indexPlayerWin = player.Id();
            }
        }
        return indexPlayerWin >= 0;
    }
    // `list` holds a card with the same Id.
    static bool CheckInclude(const CardList& list, const Card& card);
    // Lays `card` (Field().Run) and passes the turn; hands untouched.
    // Throws as Field().Run does, with the table and the turn unchanged.
    bool Run(const CardPtr& card);
    // The first card's holder becomes current, plays it and the turn passes;
    // returns the seat current afterwards. Throws RuleError when no hand
    // holds the first card or it cannot be laid (nothing changes then).
    int FirstRun();
    // The current seat plays the chooser's card; the turn passes. Throws
    // std::out_of_range when the seat has no playable card.
    void AutoRun();
    // The current seat has at least one playable card.
    bool CheckAvailable() const { return PlayableScan::Any(players.Current(), field); }
    // The current seat pays Bet into the bank for a pass (both sums
    // saturate at the 32-bit limits); the turn stays with it. The states
    // call this and pass the turn themselves once the pass is shown.
    void ChargePass();
    // The current seat passes: ChargePass, then the turn passes.
    void PayPass();
    // The bank goes to `seat` (its credits + the bank, the bank := 0).
    // Throws std::out_of_range for a seat that does not exist.
    void PayBank(int seat);
    // Deck text, the layout's own list text, seats' text, each + "\n".
    std::string ToString() const;

private:
    struct SyncHead;  // sections 0 and 1 of a saved-round string, read first
    // The saved-round string's ninth section: the level and the deal's
    // record, written only when the level is above "Relaxed".
    void WriteRobotSection(std::string& text) const;
    void ReadRobotSection(std::string_view section);
    explicit VantelManager(const SyncHead& head);
    BankArray Credits() const;

    AlgorithmController algorithm;
    CardPtr firstCard;
    CardDeck deck;
    FieldCollection field;
    PlayerCollection players;
    std::string nameGame;
    std::optional<std::uint32_t> gameSeed;
    std::shared_ptr<RandomGenerator> dealRandom;  // the deck's generator once a seed is set
    DealHistory history;
    RobotTable historyStart;
    CardSet recorded = 0;  // the cards on the table when the record ends
    RobotLevel level = RobotLevel::Relaxed;
    int codeGame = 0;
    int bet = 0;
    int countInDeck = 0;
    int countPlayer = 0;
    int countRound = 0;
    int creditBank = 0;
    int indexPlayer = 0;
    int indexPlayerWin = 0;
    int isGameOver = 0;
};

}  // namespace VantelConsole
