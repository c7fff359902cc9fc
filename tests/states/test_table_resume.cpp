// Resuming an interrupted game from "sync_game" and "sync_account".

#include "tests/states/Harness.h"

#include "account/StoreKeys.h"
#include "model/VantelManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace TableTest {
namespace {

using Logic::ArgInt;
using Logic::ArgString;

// The program stops: a new controller over the same store, as after a restart.
void RestartProgram(Table& table) { table.Start(); }

// Stops a running deal at a robot's turn, starts again over the same store and checks that the
// resumed game equals the stored one, that the table is rebuilt in one go and that the right seat
// moves next.
TEST(Resume, InTheMiddleOfADealRebuildsTheTableAndPlaysOnWithTheNextSeat) {
    Table table(21);
    ASSERT_TRUE(table.EnterGame("seven"));
    ASSERT_TRUE(table.RunUntil([&] { return table.StoredGames().size() >= 12 && table.ActiveName() == "rival_run"; }, 500, true));
    // Both texts are copied before the restart because resuming empties their keys. The copies are
    // what the resumed game and account are compared with.
    const std::string storedGame = table.Stored().GetString(StoreKeys::SyncGame, "");
    const std::string storedAccount = table.Stored().GetString(StoreKeys::SyncAccount, "");
    ASSERT_FALSE(storedGame.empty());
    const VantelConsole::VantelManager before(storedGame);

    RestartProgram(table);
    ASSERT_TRUE(table.RunUntilState("lobby", 5));
    table.Press("new_game");
    const size_t mark = table.Mark();
    ASSERT_TRUE(table.RunUntilState("sync", 5));
    // With a stored game, "new_game" leads straight to "sync" and the selection never appears.
    EXPECT_EQ(table.Count("on_select_show", mark), 0);
    // Both keys are emptied until the resumed game's next turn stores it again.
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncGame, "x"), "");
    // The default "x" would come back for a key that is absent, so this proves the key is there
    // and holds an empty text.
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncAccount, "x"), "");
    const auto manager = table.Controller().Manager();
    // Writing the loaded game out again must give the stored text character for character: nothing
    // was lost in reading and no turn was moved on yet.
    EXPECT_EQ(manager->GetSyncString(), storedGame);
    EXPECT_EQ(table.Controller().Account()->ToData(), storedAccount);
    EXPECT_EQ(table.Controller().NameGame(), "seven");

    // The table was rebuilt at once, without the animations of a deal.
    std::vector<std::string> names = table.NamesSince(mark);
    // Drops what came before the rebuild, such as the lobby's curtain. Without an "on_game_start"
    // the list becomes empty and the comparison below fails.
    names.erase(names.begin(), std::find(names.begin(), names.end(), "on_game_start"));
    // The list is exact, so an animated deal event such as "on_player_init" slipping in would fail
    // it.
    const std::vector<std::string> expected{
        "on_game_start",   "on_field_init",   "on_deck_sync",    "on_deck_pull",    "on_player_sync",
        "on_player_sync",  "on_player_sync",  "on_player_sync",  "on_field_sync",   "on_bank",
        "on_player_name",  "on_player_name",  "on_player_name",  "on_player_name",  "on_curtain_back_set",
        "on_curtain_fore_set"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(table.CheckViewsMatchModel(), "");
    // The labels are checked against a separate reading of the stored text, not against the live
    // model, so an error shared by model and screen would still show.
    for (const auto& player : before.Players()) {
        EXPECT_EQ(table.Seats[static_cast<size_t>(player.Id())].Label, player.Credits());
        EXPECT_EQ(table.Seats[static_cast<size_t>(player.Id())].Name, player.Name());
    }
    EXPECT_EQ(table.BankLabel, before.CreditBank());
    EXPECT_EQ(table.PlayAreaCode, 7);
    for (const auto& view : table.AllViews()) EXPECT_EQ(view->Theme, "satin");

    // Half a second later the seat after the one that moved last plays.
    ASSERT_TRUE(table.RunUntil([&] { return table.ActiveName() == "player_run" || table.ActiveName() == "rival_run"; }, 1));
    // The stored index is the seat that moved last, so play goes on with the one after it; after
    // seat 3 that is seat 0.
    EXPECT_EQ(manager->Players().Index(), before.Players().GetNextIndex());
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncGame, ""), storedGame);  // stored again, unchanged

    // And the game goes on to its end.
    ASSERT_TRUE(table.PlayUntilState("game_over", 20000));
    EXPECT_EQ(CheckTurnSequence(table.StoredGames()), "");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

// A stored game in which one hand is empty must go to the end of the deal without another turn,
// and the bank must be paid out exactly once.
TEST(Resume, RightAfterTheLastCardOfADealEndsTheDealAtOnce) {
    Table table(22);
    ASSERT_TRUE(table.EnterGame("nine"));
    ASSERT_TRUE(table.PlayUntilState("tournament_over", 1000));
    // The program stops as the deal ends: the stored game is the one before the payout.
    const VantelConsole::VantelManager stored(table.Stored().GetString(StoreKeys::SyncGame, ""));
    // Read before the restart, while the key still holds its text; it gives the figures from
    // before the deal was counted.
    const VantelConsole::PlayerAccount storedAccount(table.Stored().GetString(StoreKeys::SyncAccount, ""));
    // The winner is the seat without cards. The assertion after the loop stops the test before -1
    // could be used as a seat.
    int winner = -1;
    for (const auto& player : stored.Players()) {
        if (player.Count() == 0) winner = player.Id();
    }
    ASSERT_GE(winner, 0);

    RestartProgram(table);
    ASSERT_TRUE(table.RunUntilState("lobby", 5));
    table.Press("new_game");
    ASSERT_TRUE(table.RunUntilState("tournament_over", 5));
    const auto manager = table.Controller().Manager();
    // The stored credits do not include the win yet, so the stored bank is added once. Paying
    // twice or not at all would break the sum.
    EXPECT_EQ(manager->Players().Item(winner).Credits(), stored.Players().Item(winner).Credits() + stored.CreditBank());
    const auto& stats = table.Controller().Account()->Item(9);
    const auto& storedStats = storedAccount.Item(9);
    // The human may have won or lost this deal, so wins and losses are added: the sum grows by one
    // either way.
    EXPECT_EQ(stats.nTournamentWin + stats.nTournamentLoss, storedStats.nTournamentWin + storedStats.nTournamentLoss + 1);
    EXPECT_EQ(table.Controller().Account()->CreditTournament(), manager->MainPlayer().Credits());

    // The message, then the next deal.
    ASSERT_TRUE(table.PlayUntilState("start_tournament", 10) || table.ActiveName() == "game_over");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(Resume, KeepsTheVariantForARestartAndUsesTheStoredCardDesign) {
    GameSetup setup;
    setup.variant = "nine";
    setup.rows = {{3}, {}, {}, {}};
    setup.hands[0] = std::vector<int>{2, 4, 0};
    setup.hands[1] = std::vector<int>{1, 5, 6, 7, 8};
    setup.hands[2] = std::vector<int>{9, 10, 11, 12, 13, 14, 15};
    Table table(23);
    // The design is stored before the game is resumed, as the views are expected to carry it from
    // the start.
    table.Stored().SetString(StoreKeys::ShowSelectCard, "rococo");
    table.StoreGame(setup);
    ASSERT_TRUE(table.EnterResumedGame());
    // Without this check the loop below would pass on an empty table without testing anything.
    ASSERT_FALSE(table.AllViews().empty());
    for (const auto& view : table.AllViews()) EXPECT_EQ(view->Theme, "rococo");
    ASSERT_TRUE(table.RunUntil([&] { return table.HumanCanPlay(); }, 2));
    // Card 3 lies on the table, so its neighbours 2 and 4 fit; 0 does not, because 1 would have to
    // come first.
    EXPECT_EQ(table.Seats[0].Playable, (std::vector<int>{2, 4}));

    table.PressMenu("menu");
    table.PressMenu("restart");
    // The restart goes straight to a new game without the selection. No variant was picked in this
    // run, so "nine" can only come from the resumed game.
    ASSERT_TRUE(table.RunUntilState("start_game", 2));
    EXPECT_EQ(table.Controller().Manager()->CodeGame(), 9);
    EXPECT_EQ(table.Controller().Manager()->NameGame(), "nine");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

// The raw texts put under the two keys, and two figures that tell which account ended up in use.
struct BrokenCase {
    const char* label;
    const char* game;
    const char* account;
    int creditTotal;  // after entering the selection
    int gameWins;     // of "seven"
};

class BrokenStore : public ::testing::TestWithParam<BrokenCase> {};

// Whatever makes the stored pair unusable, the player gets the selection, no failure is reported
// and both keys are emptied, so the same broken texts are not met again at the next start.
TEST_P(BrokenStore, ShowsTheSelectionAndEmptiesBothKeys) {
    const BrokenCase c = GetParam();
    Table table(24);
    // 800 credits and 5 wins differ from the 0 credits and 2 wins of the last case's account, so
    // the checks can tell the two apart.
    table.Stored().SetString(StoreKeys::AccountData, "800_0_0|7:5_0_0_0|9:0_0_0_0");
    table.Stored().SetString(StoreKeys::SyncGame, c.game);
    table.Stored().SetString(StoreKeys::SyncAccount, c.account);
    table.Start();
    ASSERT_TRUE(table.RunUntilState("lobby", 5));
    table.Press("new_game");
    ASSERT_TRUE(table.RunUntil([&] { return table.SelectShown; }, 5));
    EXPECT_EQ(table.ActiveName(), "select_game");
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncGame, "x"), "");
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncAccount, "x"), "");
    EXPECT_EQ(table.Controller().Account()->CreditTotal(), c.creditTotal);
    EXPECT_EQ(table.Controller().Account()->Item(7).nGameWin, c.gameWins);
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

// In the first three cases the separate account stays in use with 800 and 5. In the last, the
// total of 0 is raised to 500; the 450 in the second field is not added to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStore,
    ::testing::Values(
        BrokenCase{"NothingStored", "", "", 800, 5},
        BrokenCase{"OnlyTheGame", "4,52,1,-1,0,200,50,7#5,0,5#5,|||#0#0#1,a|2,b|3,c|4,d#seven#1", "", 800, 5},
        BrokenCase{"BothUnreadable", "garbage", "also garbage", 800, 5},
        // The account reads, the game does not: the stored account stays, and
        // it is topped up like any account the selection is shown with.
        BrokenCase{"GameUnreadable", "4,52,1#5,0,5", "0_450_0|7:2_0_0_0|9:0_0_0_0", 500, 2}),
    [](const ::testing::TestParamInfo<BrokenCase>& p) { return std::string(p.param.label); });

} // namespace
} // namespace TableTest
