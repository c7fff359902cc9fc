#pragma once
// Plays a recorded game again with the same model code the game plays with,
// and works out what it does to the player's account. The score server
// counts a game only through this; the game's own account follows the same
// rules (GameAccountRules), so both arrive at the same credits.

#include "model/GameRecord.h"

#include <cstdint>
#include <string>

namespace VantelConsole {

// The account arithmetic of one game, shared by the game's account and the
// replay: what entering costs, the top-up, and what a game hands back.
struct GameAccountRules {
    static constexpr int Stake = 500;         // taken from the account when a game starts
    static constexpr int TopUpTo = 500;       // an account below this is raised to it in the game selection
    static constexpr int StartCredits = 500;  // every seat's credits at the start of a game
    static constexpr int Bet = 50;            // the ante of a deal and the price of a pass

    // The account's credits when a game is chosen in the game selection.
    static int TopUp(int credits) { return credits < TopUpTo ? TopUpTo : credits; }
    // The account's credits once the stake is taken (saturating at the 32-bit limit).
    static int TakeStake(int credits);
    // The account's credits once the game handed `gameCredits` back (saturating).
    static int Settle(int credits, int gameCredits);
};

// What the server keeps of a player's account.
struct ReplayAccount {
    int credits = 0;  // the account's total
    int games = 0;    // games counted so far; the next record must carry games + 1
    bool operator==(const ReplayAccount&) const = default;
};

struct ReplayResult {
    bool accepted = false;
    ReplayAccount account;  // after the game, when accepted
    int gameCredits = 0;    // what the game handed back (0 for a game left)
    bool left = false;      // the human left through the menu
    bool humanWon = false;  // the game ended with the human holding the most credits
    int deals = 0;          // deals started
    int moveIndex = -1;     // the first bad move (0-based) when refused for a move; -1 otherwise
    std::string error;      // why it was refused: names the move or the field
};

// Replays `record` from `start`: tops the account up when the game was
// chosen in the game selection, takes the stake, deals from the record's
// seed, lets the robots choose at the record's level, plays the human's
// moves in order (a forced pass has no entry, a written pass is refused), settles every deal and the
// game, and checks the record's game number (start.games + 1) and final
// credits. Refuses the first move the rules do not allow, a record that ends
// before the game does or goes on after it, and a wrong final credit; nothing
// is thrown for any record.
ReplayResult ReplayGame(const GameRecord& record, const ReplayAccount& start);

// A game played out by the model alone, the human's seat choosing at random
// among its playable cards: for tests, benchmarks and load runs that need
// records a real player could have sent.
struct AutoPlay {
    std::string variant = "seven";
    std::uint32_t seed = 0;
    RobotLevel level = RobotLevel::Relaxed;
    ReplayAccount start;  // the record's number is start.games + 1
    bool restarted = false;
    std::string ticket;
    std::uint32_t autopilotSeed = 1;  // the human's own choices
    int leaveAfter = -1;              // leave through the menu after this many moves; never when negative
};
// Its record, with the credits the game handed back. Throws
// std::invalid_argument for a variant that is not "seven" or "nine".
GameRecord AutoPlayGame(const AutoPlay& play);

}  // namespace VantelConsole
