// The end of a deal and the end of a game.

#include "tests/states/Harness.h"

#include "account/StoreKeys.h"
#include "model/PlayerCollection.h"
#include "model/VantelManager.h"

#include <gtest/gtest.h>

namespace TableTest {
namespace {

using Logic::ArgInt;
using Logic::ArgText;

// A stored game right after seat `winner` laid its last card. As in play,
// the credits and the bank add up to 500 a seat.
GameSetup DealWonBy(int winner, std::array<int, 4> credits, int bank = 200) {
    GameSetup setup;
    setup.index = winner;
    setup.credits = credits;
    setup.bank = bank;
    // Only the winner's hand is empty; the seat after it holds what the
    // other two do not.
    setup.hands[static_cast<size_t>(winner)] = std::vector<int>{};
    setup.hands[static_cast<size_t>((winner + 2) % 4)] = std::vector<int>{0, 1};
    setup.hands[static_cast<size_t>((winner + 3) % 4)] = std::vector<int>{2, 3};
    setup.hands[static_cast<size_t>((winner + 1) % 4)] = std::nullopt;
    return setup;
}

// Resumes the stored deal end and closes the winner's message.
bool CloseTheDeal(Table& table) {
    if (!table.EnterResumedGame()) return false;
    if (!table.RunUntilState("tournament_over", 2)) return false;
    if (!table.RunUntil([&] { return table.MessageShown; }, 3)) return false;
    table.CloseMessage();
    return true;
}

struct DealEndCase {
    const char* label;
    int winner;
    std::array<int, 4> credits;  // before the payout of a 200 bank
    const char* message;
    int gameOverSeat;  // -1: the next deal starts
};

class DealEnd : public ::testing::TestWithParam<DealEndCase> {};

TEST_P(DealEnd, PaysTheWinnerCountsTheDealAndGoesOn) {
    const DealEndCase c = GetParam();
    Table table(41);
    table.StoreGame(DealWonBy(c.winner, c.credits));
    ASSERT_TRUE(table.EnterResumedGame());
    ASSERT_TRUE(table.RunUntilState("tournament_over", 2));
    const auto manager = table.Controller().Manager();
    const auto& account = *table.Controller().Account();
    EXPECT_EQ(manager->Players().Item(c.winner).Credits(), c.credits[static_cast<size_t>(c.winner)] + 200);
    EXPECT_EQ(account.CreditTournament(), manager->MainPlayer().Credits());
    EXPECT_EQ(account.Item(7).nTournamentWin, c.winner == 0 ? 1 : 0);
    EXPECT_EQ(account.Item(7).nTournamentLoss, c.winner == 0 ? 0 : 1);
    EXPECT_EQ(table.Count("on_player_show"), 4);

    ASSERT_TRUE(table.RunUntil([&] { return table.MessageShown; }, 3));
    EXPECT_EQ(table.MessageText, c.message);
    // The bank went to the winner's counter when the deal ended.
    std::vector<TableTest::RaisedEvent> payout;
    for (const auto& e : table.Since(0, "on_bank"))
        if (ArgText(e.Args, 0) == "set") payout.push_back(e);
    ASSERT_EQ(payout.size(), 1u);
    EXPECT_EQ(ArgInt(payout.front().Args, 2), 0);
    ASSERT_TRUE(ArgIs<Logic::Args>(payout.front().Args, 1));
    EXPECT_EQ(ArgInt(ArgList(payout.front().Args, 1), c.winner), c.credits[static_cast<size_t>(c.winner)] + 200);
    const size_t mark = table.Mark();
    table.CloseMessage();
    table.CloseMessage();  // a second press while the box slides out changes nothing
    EXPECT_EQ(table.Since(mark, "on_bank").size(), 0u);
    EXPECT_EQ(table.Count("on_message_hide", mark), 1);
    EXPECT_FALSE(table.MessageShown);

    if (c.gameOverSeat >= 0) {
        ASSERT_EQ(table.ActiveName(), "game_over");
    } else {
        ASSERT_EQ(table.Since(mark, "on_curtain_back_set").size(), 1u);
        EXPECT_EQ(ArgText(table.Since(mark, "on_curtain_back_set").front().Args, 2), "end_curtain");
        ASSERT_TRUE(table.RunUntilState("start_tournament", 2));
        EXPECT_EQ(manager->CountRound(), 2);
        EXPECT_EQ(table.Count("on_deck_init", mark), 0);
        ASSERT_TRUE(table.RunUntil(
            [&] { return table.ActiveName() == "player_run" || table.ActiveName() == "rival_run"; }, 10));
        EXPECT_EQ(table.Count("on_deck_init", mark), 1);  // one deck for the new deal
    }
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DealEnd,
    ::testing::Values(DealEndCase{"HumanWins", 0, {450, 450, 450, 450}, "You won the deal of 200", -1},
                      DealEndCase{"RobotWins", 2, {450, 450, 450, 450}, "Ben won the deal of 200", -1},
                      DealEndCase{"ZeroPlaysOn", 1, {450, 900, 0, 450}, "Ann won the deal of 200", -1},
                      DealEndCase{"SeatTwoBelowZero", 0, {400, 450, -20, 970}, "You won the deal of 200", 2},
                      DealEndCase{"FirstSeatBelowZeroEnds", 3, {400, -5, -20, 1425}, "Cid won the deal of 200", 1}),
    [](const ::testing::TestParamInfo<DealEndCase>& p) { return std::string(p.param.label); });

TEST(DealEnd, GameOverIsEnteredWithTheFirstSeatBelowZero) {
    Table table(42);
    table.StoreGame(DealWonBy(3, {400, -5, -20, 1425}));
    const size_t mark = table.Mark();
    ASSERT_TRUE(CloseTheDeal(table));
    ASSERT_EQ(table.ActiveName(), "game_over");
    // Entered with the seat id: the game-over state dims the table at once.
    const auto curtains = table.Since(mark, "on_curtain_back_set");
    EXPECT_EQ(ArgText(curtains.back().Args, 2), "end_curtain_enter");
}

struct GameEndCase {
    const char* label;
    int winner;                  // of the last deal
    std::array<int, 4> credits;  // before its payout of 200
    int accountBefore;
    bool humanWins;
    int accountAfter;
};

class GameEnd : public ::testing::TestWithParam<GameEndCase> {};

TEST_P(GameEnd, SettlesOnceShowsTheCreditsAndStoresTheAccountOnTheWayOut) {
    const GameEndCase c = GetParam();
    Table table(43);
    table.StoreGame(DealWonBy(c.winner, c.credits), std::to_string(c.accountBefore) + "_450_0|7:0_0_2_3|9:0_0_0_0");
    ASSERT_TRUE(CloseTheDeal(table));
    ASSERT_EQ(table.ActiveName(), "game_over");
    ASSERT_TRUE(table.RunUntil([&] { return table.GameOverShown; }, 2));
    const auto& account = *table.Controller().Account();
    EXPECT_EQ(account.CreditTotal(), c.accountAfter);
    EXPECT_EQ(account.Item(7).nGameWin, c.humanWins ? 1 : 0);
    EXPECT_EQ(account.Item(7).nGameLoss, c.humanWins ? 0 : 1);
    ASSERT_EQ(table.GameOverArgs.size(), 6u);
    const auto players = Logic::ArgObject<VantelConsole::PlayerCollection>(table.GameOverArgs, 0);
    EXPECT_EQ(players.get(), &table.Controller().Manager()->Players());
    EXPECT_EQ(ArgInt(table.GameOverArgs, 1), 0);
    EXPECT_EQ(Logic::ArgBool(table.GameOverArgs, 2), c.humanWins);
    EXPECT_EQ(ArgInt(table.GameOverArgs, 3), 1);
    // Then what went into the account and what it holds now.
    EXPECT_EQ(ArgInt(table.GameOverArgs, 4), c.accountAfter - c.accountBefore);
    EXPECT_EQ(ArgInt(table.GameOverArgs, 5), c.accountAfter);
    EXPECT_EQ(table.Controller().Manager()->MainPlayer().Credits(), c.accountAfter);

    // The back key leaves the credits table as its lobby button does; the
    // lobby has the finished games sent.
    const size_t beforeLobby = table.Mark();
    table.BackKey();
    ASSERT_TRUE(table.RunUntilState("lobby", 2));
    EXPECT_EQ(table.Count("on_rpc_send_games", beforeLobby), 1);
    EXPECT_EQ(table.Stored().GetString(StoreKeys::AccountData, ""), account.ToData());
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncGame, "x"), "");
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncAccount, "x"), "");
    EXPECT_FALSE(table.GameOverShown);
    EXPECT_EQ(account.Item(7).nGameWin + account.Item(7).nGameLoss, 1);  // settled once

    // The next selection tops a negative account up.
    table.Press("new_game");
    ASSERT_TRUE(table.RunUntilState("select_game", 2));
    EXPECT_EQ(account.CreditTotal(), std::max(c.accountAfter, 500));
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

INSTANTIATE_TEST_SUITE_P(Cases, GameEnd,
                         ::testing::Values(
                             // 700, 700, -10, 610: a tie at the top goes to the human.
                             GameEndCase{"HumanWinsATie", 0, {500, 700, -10, 610}, 0, true, 700},
                             // 120, 900, -50, 1030: seat 3 wins; the account gets the human's 120.
                             GameEndCase{"RobotWins", 1, {120, 700, -50, 1030}, 0, false, 120},
                             // The human's own credits below zero take from the account.
                             GameEndCase{"HumanBelowZero", 1, {-30, 700, 50, 1080}, 0, false, -30}),
                         [](const ::testing::TestParamInfo<GameEndCase>& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace TableTest
