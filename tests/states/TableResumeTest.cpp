// Resuming an interrupted game from "sync_game" and "sync_account".

#include "tests/states/Harness.h"

#include "account/StoreKeys.h"
#include "model/VantelManager.h"
#include "services/core/ServiceLog.h"
#include "states/StoredGame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace TableTest {
namespace {

using Logic::ArgInt;
using Logic::ArgString;

// The program stops: a new controller over the same store, as after a restart.
void RestartProgram(Table& table) { table.Start(); }

TEST(Resume, InTheMiddleOfADealRebuildsTheTableAndPlaysOnWithTheNextSeat) {
    Table table(21);
    ASSERT_TRUE(table.EnterGame("seven"));
    ASSERT_TRUE(table.RunUntil([&] { return table.StoredGames().size() >= 12 && table.ActiveName() == "rival_run"; },
                               500, true));
    const std::string storedGame = table.Stored().GetString(StoreKeys::SyncGame, "");
    const std::string storedAccount = table.Stored().GetString(StoreKeys::SyncAccount, "");
    ASSERT_FALSE(storedGame.empty());
    const VantelConsole::VantelManager before(storedGame);

    RestartProgram(table);
    ASSERT_TRUE(table.RunUntilState("lobby", 5));
    table.Press("new_game");
    const size_t mark = table.Mark();
    ASSERT_TRUE(table.RunUntilState("sync", 5));
    EXPECT_EQ(table.Count("on_select_show", mark), 0);
    // The stored pair stays as it was until the resumed game is stored again:
    // a kill during the resume finds the same game.
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncGame, "x"), storedGame);
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncAccount, "x"), storedAccount);
    const auto manager = table.Controller().Manager();
    EXPECT_EQ(manager->GetSyncString(), storedGame);
    EXPECT_EQ(table.Controller().Account()->ToData(), storedAccount);
    EXPECT_EQ(table.Controller().NameGame(), "seven");

    // The table was rebuilt at once, without the animations of a deal.
    std::vector<std::string> names = table.NamesSince(mark);
    names.erase(names.begin(), std::find(names.begin(), names.end(), "on_game_start"));
    const std::vector<std::string> expected{
        "on_game_start",  "on_field_init",  "on_deck_sync",        "on_deck_pull",
        "on_player_sync", "on_player_sync", "on_player_sync",      "on_player_sync",
        "on_field_sync",  "on_bank",        "on_player_name",      "on_player_name",
        "on_player_name", "on_player_name", "on_curtain_back_set", "on_curtain_fore_set"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(table.CheckViewsMatchModel(), "");
    for (const auto& player : before.Players()) {
        EXPECT_EQ(table.Seats[static_cast<size_t>(player.Id())].Label, player.Credits());
        EXPECT_EQ(table.Seats[static_cast<size_t>(player.Id())].Name, player.Name());
    }
    EXPECT_EQ(table.BankLabel, before.CreditBank());
    EXPECT_EQ(table.PlayAreaCode, 7);
    for (const auto& view : table.AllViews()) EXPECT_EQ(view->Theme, "satin");

    // Half a second later the seat after the one that moved last plays.
    ASSERT_TRUE(
        table.RunUntil([&] { return table.ActiveName() == "player_run" || table.ActiveName() == "rival_run"; }, 1));
    EXPECT_EQ(manager->Players().Index(), before.Players().GetNextIndex());
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncGame, ""), storedGame);  // stored again, unchanged

    // And the game goes on to its end.
    ASSERT_TRUE(table.PlayUntilState("game_over", 20000));
    EXPECT_EQ(CheckTurnSequence(table.StoredGames()), "");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(Resume, RightAfterTheLastCardOfADealEndsTheDealAtOnce) {
    Table table(22);
    ASSERT_TRUE(table.EnterGame("nine"));
    ASSERT_TRUE(table.PlayUntilState("tournament_over", 1000));
    // The program stops as the deal ends: the stored game is the one before the payout.
    const VantelConsole::VantelManager stored(table.Stored().GetString(StoreKeys::SyncGame, ""));
    const VantelAccount::PlayerAccount storedAccount(table.Stored().GetString(StoreKeys::SyncAccount, ""));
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
    EXPECT_EQ(manager->Players().Item(winner).Credits(), stored.Players().Item(winner).Credits() + stored.CreditBank());
    const auto& stats = table.Controller().Account()->Item(9);
    const auto& storedStats = storedAccount.Item(9);
    EXPECT_EQ(stats.nTournamentWin + stats.nTournamentLoss,
              storedStats.nTournamentWin + storedStats.nTournamentLoss + 1);
    EXPECT_EQ(table.Controller().Account()->CreditTournament(), manager->MainPlayer().Credits());

    // The message, then the next deal.
    ASSERT_TRUE(table.PlayUntilState("start_tournament", 10) || table.ActiveName() == "game_over");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

// A game is stored as it starts (the stake taken, nothing dealt): the
// program stopped before its first turn deals that game on the next start,
// instead of resuming the game restarted away from or refunding the stake.
TEST(Resume, ARestartIsStoredAtOnceAndResumedBeforeItsFirstDealIsDealt) {
    Table table(4);
    ASSERT_TRUE(table.EnterGame("nine"));
    ASSERT_TRUE(table.PlayUntilState("player_run", 200));
    const std::string abandoned = table.Stored().GetString(StoreKeys::SyncGame, "");
    ASSERT_FALSE(abandoned.empty());
    table.PressMenu("menu");
    table.PressMenu("restart");
    ASSERT_TRUE(table.RunUntilState("start_game", 2));
    const std::string stored = table.Stored().GetString(StoreKeys::SyncGame, "");
    ASSERT_NE(stored, abandoned);
    const VantelConsole::VantelManager fresh(stored);
    EXPECT_EQ(fresh.CountRound(), 0);
    EXPECT_EQ(fresh.Field().CountRun(), 0);
    EXPECT_EQ(fresh.NameGame(), "nine");
    for (const auto& player : fresh.Players()) {
        EXPECT_EQ(player.Count(), 0);
        EXPECT_EQ(player.Credits(), 500);
    }
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncAccount, ""), table.Controller().Account()->ToData());
    EXPECT_EQ(table.Controller().Account()->CreditTotal(), -500);  // the second stake

    // The program stops before the deal; started again, the new game is dealt.
    RestartProgram(table);
    ASSERT_TRUE(table.EnterResumedGame());
    EXPECT_EQ(table.Controller().Account()->CreditTotal(), -500) << "the second stake is not refunded";
    EXPECT_EQ(table.Controller().Account()->CreditTournament(), 500);
    ASSERT_TRUE(table.RunUntilState("start_tournament", 2));
    ASSERT_TRUE(
        table.RunUntil([&] { return table.ActiveName() == "player_run" || table.ActiveName() == "rival_run"; }, 30));
    const auto engine = table.Controller().Manager();
    EXPECT_EQ(engine->CountRound(), 1);
    EXPECT_EQ(engine->NameGame(), "nine");
    for (const auto& player : engine->Players()) EXPECT_EQ(player.Credits(), 450);
    EXPECT_EQ(table.PlayAreaCode, 9);
    EXPECT_EQ(table.CheckViewsMatchModel(), "");
    ASSERT_TRUE(table.PlayUntilState("tournament_over", 1000));
    EXPECT_EQ(CheckTurnSequence(table.StoredGames()), "");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

// The resume check repairs a stored account as the start-up does: one
// lacking the record of the variant being resumed gets an empty one, and the
// deal's end counts into it instead of failing.
TEST(Resume, AStoredAccountWithoutTheVariantsRecordGetsOneAndTheDealEndCountsInIt) {
    GameSetup setup;
    setup.index = 0;
    setup.hands[0] = std::vector<int>{};
    setup.hands[2] = std::vector<int>{0, 1};
    setup.hands[3] = std::vector<int>{2, 3};
    Table table(25);
    table.StoreGame(setup, "0_450_0|9:1_0_0_0");
    ASSERT_TRUE(table.EnterResumedGame());
    ASSERT_TRUE(table.RunUntilState("tournament_over", 2));
    const auto& account = *table.Controller().Account();
    ASSERT_TRUE(account.HasItem(7));
    EXPECT_EQ(account.Item(7).nTournamentWin, 1);
    EXPECT_EQ(account.Item(9).nGameWin, 1);
    ASSERT_TRUE(table.RunUntil([&] { return table.MessageShown; }, 3));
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
    table.Stored().SetString(StoreKeys::ShowSelectCard, "rococo");
    table.StoreGame(setup);
    ASSERT_TRUE(table.EnterResumedGame());
    ASSERT_FALSE(table.AllViews().empty());
    for (const auto& view : table.AllViews()) EXPECT_EQ(view->Theme, "rococo");
    ASSERT_TRUE(table.RunUntil([&] { return table.HumanCanPlay(); }, 2));
    EXPECT_EQ(table.Seats[0].Playable, (std::vector<int>{2, 4}));

    table.PressMenu("menu");
    table.PressMenu("restart");
    ASSERT_TRUE(table.RunUntilState("start_game", 2));
    EXPECT_EQ(table.Controller().Manager()->CodeGame(), 9);
    EXPECT_EQ(table.Controller().Manager()->NameGame(), "nine");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

struct BrokenCase {
    const char* label;
    const char* game;
    const char* account;
    int creditTotal;  // after entering the selection
    int gameWins;     // of "seven"
};

class BrokenStore : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenStore, ShowsTheSelectionAndEmptiesBothKeys) {
    const BrokenCase c = GetParam();
    std::vector<std::string> errors;
    ServiceLog::Sink previous = ServiceLog::SetSink([&](ServiceLogLevel level, const std::string& line) {
        if (level == ServiceLogLevel::Error) errors.push_back(line);
    });
    Table table(24);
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
    ServiceLog::SetSink(std::move(previous));
    // A refused game is said once and kept; nothing stored is nothing to say.
    if (std::string(c.game).empty() && std::string(c.account).empty()) {
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_FALSE(table.Stored().HasKey(Logic::Vantel::SyncGameBackupKey));
        return;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sync_game_backup"), std::string::npos) << errors[0];
    EXPECT_EQ(table.Stored().GetString(Logic::Vantel::SyncGameBackupKey, "x"), c.game);
    EXPECT_EQ(table.Stored().GetString(Logic::Vantel::SyncAccountBackupKey, "x"), c.account);
    // The next entry has nothing to refuse.
    table.Press("escape");
    ASSERT_TRUE(table.RunUntilState("lobby", 2));
    table.Press("new_game");
    ASSERT_TRUE(table.RunUntil([&] { return table.SelectShown; }, 5));
    EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStore,
    ::testing::Values(BrokenCase{"NothingStored", "", "", 800, 5},
                      BrokenCase{"OnlyTheGame", "4,52,1,-1,0,200,50,7#5,0,5#5,|||#0#0#1,a|2,b|3,c|4,d#seven#1", "", 800,
                                 5},
                      BrokenCase{"BothUnreadable", "garbage", "also garbage", 800, 5},
                      // The account reads, the game does not: the stored account stays, and
                      // it is topped up like any account the selection is shown with.
                      BrokenCase{"GameUnreadable", "4,52,1#5,0,5", "0_450_0|7:2_0_0_0|9:0_0_0_0", 500, 2}),
    [](const ::testing::TestParamInfo<BrokenCase>& p) { return std::string(p.param.label); });

// A stored round whose seat holds credits no play can give it is refused like
// any unreadable one: the account does not take them.
TEST(Resume, ASeatWithCreditsPlayCannotProduceIsRefused) {
    GameSetup setup;
    setup.hands[0] = std::vector<int>{0, 1, 2};
    setup.hands[1] = std::vector<int>{3, 4};
    setup.hands[2] = std::vector<int>{6, 7};
    std::string game = SyncString(setup);
    const std::string seat = "450,Me|";
    ASSERT_NE(game.find(seat), std::string::npos) << game;
    game.replace(game.find(seat), seat.size(), "100000,Me|");
    Table table(26);
    table.Stored().SetString(StoreKeys::SyncGame, game);
    table.Stored().SetString(StoreKeys::SyncAccount, "0_450_0|7:0_0_0_0|9:0_0_0_0");
    table.Start();
    ASSERT_TRUE(table.RunUntilState("lobby", 5));
    table.Press("new_game");
    ASSERT_TRUE(table.RunUntil([&] { return table.SelectShown; }, 5));
    EXPECT_EQ(table.ActiveName(), "select_game");
    EXPECT_EQ(table.Stored().GetString(Logic::Vantel::SyncGameBackupKey, ""), game);
    EXPECT_EQ(table.Controller().Account()->CreditTotal(), 500);
    EXPECT_EQ(table.Controller().Account()->CreditTournament(), 450);
}

}  // namespace
}  // namespace TableTest
