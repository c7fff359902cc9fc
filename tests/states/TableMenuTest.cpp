// The in-game menu at the table: open, close, music, restart, leave, and how
// it holds the deal and a robot's turn.

#include "tests/states/Harness.h"

#include "account/MainSettings.h"
#include "account/StoreKeys.h"
#include "model/VantelManager.h"
#include "states/RivalRun.h"
#include "states/BaseGameBlock.h"
#include "states/StartTournament.h"

#include <gtest/gtest.h>

namespace TableTest {
namespace {

using Logic::ArgFloat;
using Logic::ArgInt;
using Logic::ArgIs;
using Logic::ArgString;

Logic::Vantel::BaseGameBlock& ActiveBlock(Table& table) {
    return dynamic_cast<Logic::Vantel::BaseGameBlock&>(*table.Controller().Active());
}

std::vector<std::string> Curtains(const Table& table, size_t mark) {
    std::vector<std::string> out;
    const auto& events = table.Events();
    for (size_t i = mark; i < events.size(); ++i) {
        if (events[i].Name != "on_curtain_back_set" && events[i].Name != "on_curtain_fore_set") continue;
        std::string text = events[i].Name.substr(11, 4) + " " + Logic::ArgText(events[i].Args, 0) + " " +
                           Logic::ArgText(events[i].Args, 1);
        if (events[i].Args.size() > 2) text += " " + ArgString(events[i].Args, 2);
        out.push_back(text);
    }
    return out;
}

// From the program's start through the lobby to the chooser, where a game of
// seven is chosen; the deal is about to begin. False when the chooser never came.
bool ChooseSeven(Table& table) {
    table.Start();
    if (!table.RunUntilState("lobby", 5)) return false;
    table.Press("new_game");
    if (!table.RunUntilState("select_game", 5)) return false;
    table.Press("seven");
    return true;
}

// A seven game at a turn of the human, a few turns into the first deal.
bool ToHumanTurn(Table& table) {
    if (!table.EnterGame("seven")) return false;
    if (!table.RunUntil([&] { return table.StoredGames().size() >= 3; }, 100, true)) return false;
    return table.RunUntil([&] { return table.HumanCanPlay(); }, 100, true);
}

TEST(GameMenu, OpensAndClosesWithTheMenuButtonsAndTheBackKey) {
    Table table(4);
    ASSERT_TRUE(ToHumanTurn(table));
    size_t mark = table.Mark();
    table.PressMenu("menu");
    EXPECT_EQ(table.NamesSince(mark), (std::vector<std::string>{"on_game_menu_show", "on_curtain_back_set"}));
    EXPECT_EQ(Curtains(table, mark), std::vector<std::string>{"back 0.7 0.7"});
    EXPECT_TRUE(ActiveBlock(table).IsWait());
    EXPECT_TRUE(table.MenuShown);

    mark = table.Mark();
    table.PressMenu("close");
    EXPECT_EQ(table.NamesSince(mark), (std::vector<std::string>{"on_game_menu_hide", "on_curtain_back_set"}));
    EXPECT_EQ(Curtains(table, mark), std::vector<std::string>{"back 0 0.7 end_menu_close"});
    EXPECT_FALSE(ActiveBlock(table).IsWait());

    // The back key toggles; the menu's own escape button does the same.
    table.BackKey();
    EXPECT_TRUE(table.MenuShown);
    table.BackKey();
    EXPECT_FALSE(table.MenuShown);
    table.PressMenu("escape");
    EXPECT_TRUE(table.MenuShown);
    table.PressMenu("escape");
    EXPECT_FALSE(table.MenuShown);
    table.PressMenu("no_such_button");
    EXPECT_FALSE(table.MenuShown);
    EXPECT_EQ(table.ActiveName(), "player_run");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(GameMenu, CloseAsksForAnAdvertisementSpacedBy45Seconds) {
    Table table(4);
    ASSERT_TRUE(ToHumanTurn(table));
    table.PressMenu("menu");
    table.PressMenu("close");
    const size_t early = table.Ads().calls.size();
    table.RunFor(46);  // the robots play on meanwhile
    table.RunUntil([&] { return table.ActiveName() == "player_run" || table.ActiveName() == "rival_run"; }, 10, true);
    table.PressMenu("menu");
    table.PressMenu("close");
    table.PressMenu("menu");
    table.PressMenu("close");
    EXPECT_EQ(early, 0u);  // the table was reached within 45 s of start
    EXPECT_EQ(table.Ads().calls, std::vector<std::string>{"ShowAdInt"});
}

TEST(GameMenu, MusicSwitchesAndIsStored) {
    Table table(4);
    ASSERT_TRUE(ToHumanTurn(table));
    ASSERT_TRUE(VantelAccount::MainSettings::Music());
    table.PressMenu("menu");
    size_t mark = table.Mark();
    table.PressMenu("music");
    EXPECT_FALSE(VantelAccount::MainSettings::Music());
    EXPECT_EQ(table.Stored().GetInt(StoreKeys::Music, 0), -1);
    auto music = table.Since(mark, "on_game_menu_music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_FALSE(Logic::ArgBool(music[0].Args, 0));
    EXPECT_EQ(table.MusicLabel, std::optional<bool>(false));
    table.PressMenu("music");
    EXPECT_TRUE(VantelAccount::MainSettings::Music());
    EXPECT_EQ(table.Stored().GetInt(StoreKeys::Music, 0), 1);
    EXPECT_TRUE(ActiveBlock(table).IsWait());  // the menu stays open
    EXPECT_TRUE(table.Failures().empty());
}

TEST(GameMenu, RestartTakesASecondStakeAndStartsTheSameVariant) {
    Table table(4);
    ASSERT_TRUE(table.EnterGame("nine"));
    ASSERT_TRUE(table.PlayUntilState("player_run", 200));
    const auto firstEngine = table.Controller().Manager();
    // Several turns have been played; the account holds 0 after the stake.
    ASSERT_EQ(table.Controller().Account()->CreditTotal(), 0);

    table.PressMenu("menu");
    size_t mark = table.Mark();
    table.PressMenu("restart");
    EXPECT_EQ(Curtains(table, mark), std::vector<std::string>{"fore 1 1 end_restart"});
    ASSERT_TRUE(table.RunUntilState("start_game", 2));
    // No top-up on a restart: the second stake goes below zero.
    EXPECT_EQ(table.Controller().Account()->CreditTotal(), -500);
    EXPECT_EQ(table.Controller().Account()->CreditTournament(), 500);
    const auto engine = table.Controller().Manager();
    ASSERT_NE(engine, firstEngine);
    EXPECT_EQ(engine->NameGame(), "nine");
    EXPECT_EQ(engine->CodeGame(), 9);
    EXPECT_FALSE(table.MenuShown);

    // The new game deals and plays on normally.
    const size_t storesBefore = table.StoredGames().size();
    ASSERT_TRUE(
        table.RunUntil([&] { return table.ActiveName() == "player_run" || table.ActiveName() == "rival_run"; }, 30));
    EXPECT_EQ(engine->CountRound(), 1);
    for (const auto& player : engine->Players()) EXPECT_EQ(player.Credits(), 450);
    EXPECT_EQ(table.CheckViewsMatchModel(), "");
    ASSERT_TRUE(table.PlayUntilState("tournament_over", 1000));
    const auto stores = table.StoredGames();
    EXPECT_EQ(
        CheckTurnSequence(std::vector<std::string>(stores.begin() + static_cast<long>(storesBefore), stores.end())),
        "");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(GameMenu, LeavingForTheLobbyForgetsTheGameAndKeepsTheStakeSpent) {
    Table table(4);
    ASSERT_TRUE(ToHumanTurn(table));
    ASSERT_NE(table.Stored().GetString(StoreKeys::SyncGame, ""), "");
    const std::string accountBefore = table.Controller().Account()->ToData();
    table.PressMenu("menu");
    size_t mark = table.Mark();
    table.PressMenu("exit");
    EXPECT_EQ(Curtains(table, mark), std::vector<std::string>{"fore 1 1 end_exit"});
    ASSERT_TRUE(table.RunUntilState("lobby", 2));
    const auto names = table.NamesSince(mark);
    // The table was dimmed and the menu hidden before the lobby came in; the
    // advertising hook follows the switch.
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("on_game_menu_hide"), at("on_lobby_show"));
    EXPECT_LT(at("on_lobby_show"), at("on_admob_show"));
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncGame, "x"), "");
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncAccount, "x"), "");
    EXPECT_EQ(table.Controller().Account()->ToData(), accountBefore);
    // The stake stays spent after a restart of the program too.
    EXPECT_EQ(table.Stored().GetString(StoreKeys::AccountData, "none"), accountBefore);
    EXPECT_FALSE(table.MenuShown);
    // The robot's answers still under way reach the lobby and change nothing.
    table.RunFor(5);
    EXPECT_EQ(table.ActiveName(), "lobby");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(GameMenu, HoldsTheDistributionUntilItCloses) {
    Table table(4);
    ASSERT_TRUE(ChooseSeven(table));
    ASSERT_TRUE(table.RunUntilState("start_tournament", 5));
    table.PressMenu("menu");
    ASSERT_TRUE(table.RunUntil([&] { return table.Count("on_deck_pull") > 0; }, 10));
    table.RunFor(2);
    EXPECT_EQ(table.Count("on_player_init"), 0);
    EXPECT_EQ(table.StateAs<Logic::Vantel::StartTournament>("start_tournament").DeckPullViews().size(), 52u);

    size_t mark = table.Mark();
    table.PressMenu("close");
    ASSERT_TRUE(table.RunUntil([&] { return table.Count("on_player_init", mark) == 4; }, 2));
    const auto inits = table.Since(mark, "on_player_init");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ArgInt(inits[static_cast<size_t>(i)].Args, 0), i);
        EXPECT_EQ(Logic::ArgList(inits[static_cast<size_t>(i)].Args, 2).size(), 13u);
        EXPECT_FLOAT_EQ(ArgFloat(inits[static_cast<size_t>(i)].Args, 3), 0.75f * static_cast<float>(i));
    }
    // Opening and closing the menu again after the distribution changes nothing.
    table.PressMenu("menu");
    table.PressMenu("close");
    table.RunFor(1);
    EXPECT_EQ(table.Count("on_player_init"), 4);
    ASSERT_TRUE(
        table.RunUntil([&] { return table.ActiveName() == "player_run" || table.ActiveName() == "rival_run"; }, 10));
    EXPECT_EQ(table.CheckViewsMatchModel(), "");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(GameMenu, RestartDuringTheDistributionPauseDealsTheNewGameOnce) {
    Table table(4);
    ASSERT_TRUE(ChooseSeven(table));
    ASSERT_TRUE(table.RunUntil([&] { return table.Count("on_player_init") == 4; }, 10));
    table.RunFor(0.1);
    table.PressMenu("menu");
    table.PressMenu("restart");
    const size_t mark = table.Mark();
    ASSERT_TRUE(table.RunUntil([&] { return table.Count("on_reset", mark) >= 2; }, 5));  // start_game and the deal
    // The abandoned deal's pause ends during the new deal's preparation; it
    // must not collect the new deal's ante before its cards are handed out.
    ASSERT_TRUE(
        table.RunUntil([&] { return table.ActiveName() == "player_run" || table.ActiveName() == "rival_run"; }, 20));
    const auto names = table.NamesSince(mark);
    const auto firstInit = std::find(names.begin(), names.end(), "on_player_init");
    const auto firstSort = std::find(names.begin(), names.end(), "on_player_sort");
    EXPECT_LT(firstInit, firstSort);
    EXPECT_EQ(table.Count("on_player_sort", mark), 1);
    for (const auto& player : table.Controller().Manager()->Players()) EXPECT_EQ(player.Credits(), 450);
    EXPECT_EQ(table.CheckViewsMatchModel(), "");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(GameMenu, TheHumansTurnDoesNotWaitForTheMenu) {
    Table table(4);
    ASSERT_TRUE(ToHumanTurn(table));
    ASSERT_TRUE(table.PlayCard(table.Seats[0].Playable.front()));
    table.PressMenu("menu");
    ASSERT_TRUE(table.RunUntilState("rival_run", 2));
    // The next turn starts with its own flags clear: the menu is still shown,
    // the robot plays on, and the back key opens the menu again.
    EXPECT_TRUE(table.MenuShown);
    EXPECT_FALSE(ActiveBlock(table).IsWait());
    const size_t stores = table.StoredGames().size();
    ASSERT_TRUE(table.RunUntil([&] { return table.StoredGames().size() > stores; }, 3));
    size_t mark = table.Mark();
    table.BackKey();
    EXPECT_EQ(table.Count("on_game_menu_show", mark), 1);
    EXPECT_TRUE(table.Failures().empty());
}

// A robot whose card lands while the menu is open hands over only once the
// menu is closed.
TEST(RobotTurnAndMenu, ACardThatLandsWhileTheMenuIsOpenWaitsForItsClosing) {
    Table table(4);
    ASSERT_TRUE(table.EnterGame("seven"));
    ASSERT_TRUE(table.PlayUntilState("rival_run", 100));
    auto& rival = table.StateAs<Logic::Vantel::RivalRun>("rival_run");
    const size_t stores = table.StoredGames().size();
    // The robot moves after its pause, with the menu open.
    table.PressMenu("menu");
    table.RunFor(3);
    EXPECT_EQ(table.ActiveName(), "rival_run");
    EXPECT_TRUE(rival.IsWait());
    EXPECT_EQ(table.StoredGames().size(), stores);
    table.PressMenu("close");
    table.RunFor(0.6);
    EXPECT_EQ(table.ActiveName(), "rival_run");
    table.RunFor(0.2);  // "end_menu_close" after the 0.7 s fade
    EXPECT_EQ(table.StoredGames().size(), stores + 1);
    EXPECT_EQ(CheckTurnSequence(table.StoredGames()), "");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

// The mended fault: a menu opened and closed during a robot's pause, before
// its move, neither ends that turn without the move nor lets the stale pause
// make the next robot move early. Every robot turn ends with exactly one
// switch to the hub, after its card or pass.
TEST(RobotTurnAndMenu, AMenuClosedBeforeTheMoveLeavesTheTurnWhole) {
    Table table(9);
    ASSERT_TRUE(table.EnterGame("seven"));
    int exercised = 0;
    for (int turn = 0; turn < 60 && table.ActiveName() != "tournament_over"; ++turn) {
        if (!table.RunUntil([&] { return table.ActiveName() == "rival_run"; }, 50, true)) break;
        const auto pauses = table.Since(0, "on_wait_pause");
        const float pause = ArgFloat(pauses.back().Args, 0);
        auto& rival = table.StateAs<Logic::Vantel::RivalRun>("rival_run");
        const int seat = rival.CurrentId();
        const size_t stores = table.StoredGames().size();
        const size_t mark = table.Mark();
        const double start = table.Now();
        if (pause >= 0.8f) {
            // Open and close at once: the menu's "end_menu_close" arrives
            // 0.7 s later, before the robot's pause ends.
            table.PressMenu("menu");
            table.PressMenu("close");
            ++exercised;
        }
        ASSERT_TRUE(table.RunUntil([&] { return table.StoredGames().size() > stores; }, 5));
        // Exactly one move of this robot, made after its whole pause.
        int moves = 0;
        double moveTime = -1;
        const auto& events = table.Events();
        for (size_t i = mark; i < events.size(); ++i) {
            const bool pull = events[i].Name == "on_player_pull" && ArgInt(events[i].Args, 0) == seat;
            const bool pass =
                events[i].Name == "on_bank" && ArgIs<int32_t>(events[i].Args, 1) && ArgInt(events[i].Args, 1) == seat;
            if (pull || pass) {
                ++moves;
                if (moveTime < 0) moveTime = events[i].Time;
            }
        }
        EXPECT_EQ(moves, 1) << "turn " << turn;
        EXPECT_GE(moveTime - start, pause - 1e-4) << "turn " << turn;
        EXPECT_EQ(table.StoredGames().size(), stores + 1);
    }
    EXPECT_GE(exercised, 3);
    EXPECT_EQ(CheckTurnSequence(table.StoredGames()), "");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

}  // namespace
}  // namespace TableTest
