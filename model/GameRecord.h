#pragma once
// The record of one game as the human played it: enough for anyone holding
// the model to play the same game again (ReplayGame) and get the same
// credits. Written by the game as it is played and sent to the score server,
// which replays it before it counts it.
//
// Text form, one line, fields separated by ';':
//   G1;<variant>;<seed>;<level>;<number>;<entry>;<ticket>;<moves>;<credits>;end
//   e.g. "G1;seven;3141592653;0;12;s;AbC-9_x;5,18,p,31,x;0;end"
// - "G1": the form and its version; a reader refuses versions it does not know.
// - variant: "seven" or "nine".
// - seed: the game's seed, decimal 0..4294967295.
// - level: the robots' level code, 0 "Relaxed", 1 "Sharp", 2 "Master".
// - number: the player's game number, 1 and up.
// - entry: "s" when the game was chosen in the game selection (an account
//   under 500 is topped up first), "r" when it was restarted from the table
//   (no top-up).
// - ticket: the server's ticket for the seed, opaque, up to 200 characters
//   of A-Z a-z 0-9 and "-_.~"; empty when the seed was not issued.
// - moves: the human's moves in order, separated by ','; empty when there
//   are none. A card is its Id (0..51); "x" leaving through the menu,
//   always the last move. A forced pass has no entry; "p" stands for a pass
//   the player chose, which the rules never allow (the replay refuses it),
//   so that a later version of the rules could allow one.
// - credits: what the game handed back to the account: the human seat's
//   credits at the end of a finished game, 0 for a game left through the menu.
// - "end": a record cut off anywhere lacks it, so a cut-off record is always
//   told apart from a shorter game.

#include "model/RobotLevel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantelConsole {

struct GameMove {
    enum class Kind { Card, Pass, Leave };
    Kind kind = Kind::Card;
    int card = 0;  // the card's Id, for Kind::Card only

    static GameMove Play(int cardId) { return {Kind::Card, cardId}; }
    static GameMove PassTurn() { return {Kind::Pass, 0}; }
    static GameMove LeaveGame() { return {Kind::Leave, 0}; }
    bool operator==(const GameMove&) const = default;
};

struct GameRecord {
    static constexpr int Version = 1;
    static constexpr std::size_t MaxTicketLength = 200;
    static constexpr std::size_t MaxMoves = 20000;  // far beyond the longest game seen
    static constexpr std::size_t MaxTextLength = 128 * 1024;

    std::string variant;  // "seven" or "nine"
    std::uint32_t seed = 0;
    RobotLevel level = RobotLevel::Relaxed;
    int number = 1;
    bool restarted = false;  // entered from the table's menu, not the game selection
    std::string ticket;
    std::vector<GameMove> moves;
    int credits = 0;

    bool operator==(const GameRecord&) const = default;
};

// The record's text form (see the top of this file). The writer does not
// check the record: the reader refuses what a bad record writes.
std::string WriteGameRecord(const GameRecord& record);

// The record, or the reason the text is refused, naming the first bad field
// or move ("move 3: \"5x\" is not a card Id, \"p\" or \"x\""). Nothing is thrown.
struct GameRecordRead {
    std::optional<GameRecord> record;
    std::string error;  // empty when the record was read
};
GameRecordRead ReadGameRecord(std::string_view text) noexcept;

}  // namespace VantelConsole
