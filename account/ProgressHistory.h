#pragma once
// ProgressHistory: what the progress charts need, kept in the store beside the
// account string (which it leaves alone). One GameProgress per game: its
// variant, the player's seat, every seat's credits after each deal and the
// account's credits after the game. The history keeps the last MaxGames
// finished games, oldest first; the game in progress is kept on its own (under
// its own key), so that a resumed game's chart has every deal.
//
// Text forms (integers in decimal):
//   game     "<code>,<seat>,<account>,<deal>/<deal>/..."   (no deal: nothing after the last ',')
//   deal     "<round>:<winner>:<credits 0>:<credits 1>:<credits 2>:<credits 3>"
//   history  "p1;<game>;<game>;..."                         ("p1" alone: no games)
// FromData of anything else throws std::invalid_argument naming what is wrong.

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace VantelAccount {

struct DealProgress {
    int round = 0;                 // the deal's number in its game, from 1
    int winner = 0;                // the seat that emptied its hand
    std::array<int, 4> credits{};  // every seat's credits after the deal's payout
    bool operator==(const DealProgress&) const = default;
};

struct GameProgress {
    // A game keeps at most this many deals: the latest ones.
    static constexpr std::size_t MaxDeals = 100;

    int code = 0;     // 7 or 9
    int seat = 0;     // the player's seat
    int account = 0;  // the account's credits once the game was over (0 while it runs)
    std::vector<DealProgress> deals;

    // Adds a deal's outcome; a deal of the same or an earlier round than the
    // last one replaces the deals from that round on (a resumed game settles
    // its last deal again).
    void AddDeal(const DealProgress& deal);
    // How many deals the player won.
    int DealsWon() const;

    std::string ToData() const;
    static GameProgress FromData(const std::string& text);
    bool operator==(const GameProgress&) const = default;
};

class ProgressHistory {
public:
    static constexpr std::size_t MaxGames = 100;

    // Adds a finished game as the newest; the oldest goes beyond MaxGames.
    void Add(GameProgress game);
    const std::deque<GameProgress>& Games() const { return games; }

    // Over the kept games of variant `code`: deals played and won by the player.
    int DealsPlayed(int code) const;
    int DealsWon(int code) const;

    std::string ToData() const;
    // "" reads as an empty history.
    static ProgressHistory FromData(const std::string& text);

private:
    std::deque<GameProgress> games;
};

}  // namespace VantelAccount
