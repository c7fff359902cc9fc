// The progress charts' history: its text form read back, its bounds, a resumed
// game settling its last deal again, and stored texts that cannot be read.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "account/ProgressHistory.h"

namespace {

using VantelAccount::DealProgress;
using VantelAccount::GameProgress;
using VantelAccount::ProgressHistory;

// The deals go through AddDeal, so the limit and the replacing of a repeated round apply to games
// built here as well. The seat keeps its default, which the written texts show as 0.
VantelAccount::GameProgress Game(int code, int account, std::initializer_list<VantelAccount::DealProgress> deals) {
    VantelAccount::GameProgress game;
    game.code = code;
    game.account = account;
    for (const VantelAccount::DealProgress& deal : deals) game.AddDeal(deal);
    return game;
}

// A game is written as code,seat,account,deals, with '/' between deals and ';' between games. A
// deal is round:winner:four credits, so 2:2:650:300:800:-50 is round 2, won by seat 2. The game
// without a deal still ends in its comma, which reading needs to find four parts.
TEST(ProgressHistory, ReadsBackWhatItWrote) {
    VantelAccount::ProgressHistory history;
    history.Add(Game(9, 1250, {{1, 0, {700, 450, 400, 450}}, {2, 2, {650, 300, 800, -50}}}));
    history.Add(Game(7, -300, {}));  // a game without a deal, a debt in the account
    const std::string text = history.ToData();
    EXPECT_EQ(text, "p1;9,0,1250,1:0:700:450:400:450/2:2:650:300:800:-50;7,0,-300,");
    const VantelAccount::ProgressHistory read = VantelAccount::ProgressHistory::FromData(text);
    ASSERT_EQ(read.Games().size(), 2u);
    EXPECT_EQ(read.Games()[0], history.Games()[0]);
    EXPECT_EQ(read.Games()[1], history.Games()[1]);
    EXPECT_TRUE(VantelAccount::ProgressHistory::FromData("").Games().empty()) << "no history stored yet";
    EXPECT_TRUE(VantelAccount::ProgressHistory::FromData("p1").Games().empty());
}

TEST(ProgressHistory, KeepsTheLastHundredGamesAndTheLastHundredDealsOfAGame) {
    VantelAccount::ProgressHistory history;
    // The accounts run from 0 to 129 and serve as labels: with 100 games kept, 0 to 29 are dropped
    // and 30 comes first.
    for (int i = 0; i < 130; ++i) history.Add(Game(7, i, {}));
    ASSERT_EQ(history.Games().size(), VantelAccount::ProgressHistory::MaxGames);
    EXPECT_EQ(history.Games().front().account, 30) << "the oldest went";
    EXPECT_EQ(history.Games().back().account, 129);
    EXPECT_EQ(VantelAccount::ProgressHistory::FromData(history.ToData()).Games().size(),
              VantelAccount::ProgressHistory::MaxGames);

    VantelAccount::GameProgress longGame;
    longGame.code = 9;
    // The same limit applies to deals: of rounds 1 to 150 the first 50 are dropped, so 51 is the
    // oldest left.
    for (int round = 1; round <= 150; ++round) longGame.AddDeal({round, 1, {round, 0, 0, 0}});
    ASSERT_EQ(longGame.deals.size(), VantelAccount::GameProgress::MaxDeals);
    EXPECT_EQ(longGame.deals.front().round, 51);
    EXPECT_EQ(longGame.deals.back().round, 150);
    EXPECT_EQ(VantelAccount::GameProgress::FromData(longGame.ToData()), longGame);
}

TEST(ProgressHistory, ADealSettledAgainReplacesItsEarlierRecord) {
    // A game resumed after its last deal was recorded settles that deal once more.
    VantelAccount::GameProgress game = Game(9, 0, {{1, 0, {700, 450, 400, 450}}, {2, 1, {650, 600, 350, 400}}});
    // Round 2 is already the last deal, so this one takes its place and the count stays 2; round 3
    // is new and is appended.
    game.AddDeal({2, 1, {650, 600, 350, 400}});
    ASSERT_EQ(game.deals.size(), 2u);
    game.AddDeal({3, 0, {900, 550, 300, 250}});
    EXPECT_EQ(game.deals.size(), 3u);
    EXPECT_EQ(game.DealsWon(), 2) << "seat 0 won deals 1 and 3";
}

// A deal counts as won when its winner is the game's own seat, here 0. Code 9 has 3 + 1 deals, of
// which rounds 1 and 3 of the first game are won; the only deal of code 7 went to seat 3.
TEST(ProgressHistory, CountsTheDealsWonPerVariant) {
    VantelAccount::ProgressHistory history;
    history.Add(Game(9, 0, {{1, 0, {}}, {2, 1, {}}, {3, 0, {}}}));
    history.Add(Game(7, 0, {{1, 3, {}}}));
    history.Add(Game(9, 0, {{1, 2, {}}}));
    EXPECT_EQ(history.DealsPlayed(9), 4);
    EXPECT_EQ(history.DealsWon(9), 2);
    EXPECT_EQ(history.DealsPlayed(7), 1);
    EXPECT_EQ(history.DealsWon(7), 0);
}

TEST(ProgressHistory, ATextThatIsNotAHistorySaysWhatIsWrong) {
    std::string tooMany = "p1";
    // Each of the 101 games is valid alone, so only their number can fail. Add drops the oldest
    // game at the limit, but reading refuses a text that goes over it.
    for (int i = 0; i < 101; ++i) tooMany += ";7,0,0,";
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"v2;7,0,0,", "starts with"},
        {"p1;8,0,0,", "7 or 9"},
        {"p1;7,4,0,", "seat"},
        {"p1;7,0,x,", "whole number"},
        {"p1;7,0,0", "code,seat,account,deals"},
        {"p1;7,0,0,1:0:1:2:3", "6 numbers"},
        {"p1;7,0,0,1:5:1:2:3:4", "winner"},
        {"p1;7,0,0,1:0:1:2:3:99999999999", "whole number"},
        {"p1;7,0,0,1:0:1:2:3:4/", "6 numbers"},
        {tooMany, "at most 100 games"},
    };
    // Each text breaks one rule, and the error must contain the words for that rule, so a
    // rejection for another reason fails too. "p1;7,0,0" lacks the last comma and has three parts
    // instead of four; the '/' at the end of another text opens a second, empty deal.
    for (const auto& c : cases) {
        try {
            VantelAccount::ProgressHistory::FromData(c.text);
            // ADD_FAILURE marks the test as failed without leaving the loop, so the remaining
            // texts are still tried.
            ADD_FAILURE() << c.text << " was read";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.text << ": " << e.what();
        }
    }
}

}  // namespace
