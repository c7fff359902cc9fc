// The robots' level at the table: the setting, a resumed game keeping its
// level and what its robots had seen, the records per level, replays from a
// seed, and the hint on the player's turn.

#include "tests/states/Harness.h"

#include "account/MainSettings.h"
#include "account/StoreKeys.h"
#include "model/Robot.h"
#include "model/VantelManager.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace TableTest {
namespace {

using VantelConsole::RobotLevel;

void ToLobby(Table& table) {
    table.Start();
    ASSERT_TRUE(table.RunUntil([&] { return table.ActiveName() == "lobby" && table.ForeAlpha == 0.0f; }, 2));
}

// From the lobby, the settings' level button pressed `presses` times.
void ChooseLevel(Table& table, int presses) {
    table.Press("settings");
    ASSERT_TRUE(table.RunUntilState("settings", 3));
    for (int i = 0; i < presses; ++i) table.Press("level");
    table.Press("close");
    ASSERT_TRUE(table.RunUntilState("lobby", 3));
}

TEST(RobotLevels, TheSettingStepsThroughTheLevelsAndSurvivesARestart) {
    const struct {
        int presses;
        RobotLevel level;
    } cases[] = {{0, RobotLevel::Relaxed}, {1, RobotLevel::Sharp}, {2, RobotLevel::Master}, {3, RobotLevel::Relaxed}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level pressed " + std::to_string(c.presses) + " times");
        Table table(5);
        ToLobby(table);
        const size_t mark = table.Mark();
        ChooseLevel(table, c.presses);
        EXPECT_EQ(table.Count("on_settings_refresh", mark), c.presses);
        EXPECT_EQ(table.Stored().GetInt(StoreKeys::RobotLevel, -7),
                  c.presses == 0 ? -7 : VantelConsole::RobotLevelCode(c.level))
            << "stored at each press, nothing stored without one";

        // A restart of the program over the same store: the level is read
        // again, and the next game plays at it.
        VantelAccount::MainSettings::Reset();
        ToLobby(table);
        EXPECT_EQ(VantelAccount::MainSettings::Level(), c.level);
        ASSERT_TRUE(table.EnterGame("nine"));
        EXPECT_EQ(table.Controller().Manager()->Level(), c.level);
        EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
    }
}

TEST(RobotLevels, AResumedGameKeepsItsLevelAndItsRecordAndCountsPerLevel) {
    Table table(23);
    ToLobby(table);
    ChooseLevel(table, 1);  // "Sharp"
    ASSERT_TRUE(table.EnterGame("seven"));
    // Play on until some seat has passed, so the record holds evidence.
    ASSERT_TRUE(table.RunUntil(
        [&] {
            const auto manager = table.Controller().Manager();
            bool passed = false;
            for (const auto& turn : manager->History()) passed = passed || turn.card < 0;
            return passed && table.ActiveName() == "rival_run";
        },
        2000, true));
    const std::string stored = table.Stored().GetString(StoreKeys::SyncGame, "");
    const VantelConsole::VantelManager before(stored);
    EXPECT_EQ(before.Level(), RobotLevel::Sharp);
    EXPECT_FALSE(before.History().empty());

    // The player switches the setting to "Master" before the program stops;
    // the interrupted game still resumes as the "Sharp" game it was.
    table.BackKey();
    VantelAccount::MainSettings::Reset();
    table.Stored().SetInt(StoreKeys::RobotLevel, 2);
    ToLobby(table);
    ASSERT_TRUE(table.EnterResumedGame());
    const auto resumed = table.Controller().Manager();
    EXPECT_EQ(resumed->Level(), RobotLevel::Sharp);
    EXPECT_EQ(resumed->History(), before.History());
    EXPECT_EQ(resumed->PassLacks(), before.PassLacks());

    // Played to its end, the game is counted for "seven" and for "seven" at "Sharp".
    ASSERT_TRUE(table.PlayUntilState("game_over", 20000));
    ASSERT_TRUE(table.RunUntil([&] { return table.GameOverShown; }, 5));
    const auto account = table.Controller().Account();
    const auto& total = account->Item(7);
    const auto atSharp = account->LevelRecord(7, RobotLevel::Sharp);
    EXPECT_EQ(atSharp.nGameWin + atSharp.nGameLoss, 1);
    EXPECT_EQ(atSharp.nTournamentWin + atSharp.nTournamentLoss, resumed->CountRound());
    EXPECT_EQ(total.nGameWin + total.nGameLoss, 1);
    const auto atMaster = account->LevelRecord(7, RobotLevel::Master);
    EXPECT_EQ(atMaster.nGameWin + atMaster.nGameLoss, 0);
    EXPECT_EQ(CheckTurnSequence(table.StoredGames()), "");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

// One deal played through the states with the scripted human, every turn's
// stored game in order.
std::vector<std::string> PlayOneDeal(std::uint32_t seed, int levelPresses, bool askHints = false) {
    Table table(seed);
    ToLobby(table);
    ChooseLevel(table, levelPresses);
    EXPECT_TRUE(table.EnterGame("nine"));
    if (askHints) {
        table.RunUntil(
            [&] {
                if (table.ActiveName() == "player_run" && table.HumanCanPlay()) table.Press("hint");
                return table.ActiveName() == "tournament_over";
            },
            2000, true);
    } else {
        EXPECT_TRUE(table.PlayUntilState("tournament_over", 2000));
    }
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
    return table.StoredGames();
}

TEST(RobotLevels, TheSameSeedAndTheSameHumanMovesReplayTheSameDealAtEveryLevel) {
    for (int presses : {0, 1, 2}) {
        SCOPED_TRACE("level pressed " + std::to_string(presses) + " times");
        const std::vector<std::string> first = PlayOneDeal(41, presses);
        EXPECT_GT(first.size(), 20U);
        EXPECT_EQ(PlayOneDeal(41, presses), first) << "every stored turn alike";
        EXPECT_NE(PlayOneDeal(42, presses), first);
    }
}

TEST(RobotLevels, HintsLeaveTheGameAsItWouldHaveBeen) {
    // The hint draws from a generator of its own: asking for it on every
    // turn changes no move of the robots.
    EXPECT_EQ(PlayOneDeal(43, 2, true), PlayOneDeal(43, 2, false));
}

TEST(RobotLevels, TheHintLiftsTheCardMasterWouldPlayAndIsCountedOncePerTurn) {
    Table table(44);
    ToLobby(table);
    ChooseLevel(table, 1);
    ASSERT_TRUE(table.EnterGame("seven"));
    // On to a turn of the player's with a choice of cards.
    ASSERT_TRUE(table.RunUntil(
        [&] {
            return table.ActiveName() == "player_run" && table.HumanCanPlay() && table.Seats[0].Playable.size() > 1;
        },
        2000, true));
    const auto manager = table.Controller().Manager();
    const VantelConsole::CardPtr expected = VantelConsole::HintCard(*manager, 0);
    ASSERT_TRUE(expected);

    size_t mark = table.Mark();
    table.Press("hint");
    const auto lifted = table.Since(mark, "on_select_bone");
    ASSERT_EQ(lifted.size(), 1U);
    EXPECT_EQ(Logic::ArgInt(lifted[0].Args, 0), expected->Id());
    EXPECT_NE(std::find(table.Seats[0].Playable.begin(), table.Seats[0].Playable.end(), expected->Id()),
              table.Seats[0].Playable.end())
        << "a playable card";
    EXPECT_EQ(table.Controller().Account()->LevelRecord(7, RobotLevel::Sharp).nHints, 1);

    // Asked again on the same turn: the same card, not counted again.
    mark = table.Mark();
    table.Press("hint");
    ASSERT_EQ(table.Since(mark, "on_select_bone").size(), 1U);
    EXPECT_EQ(Logic::ArgInt(table.Since(mark, "on_select_bone")[0].Args, 0), expected->Id());
    EXPECT_EQ(table.Controller().Account()->LevelRecord(7, RobotLevel::Sharp).nHints, 1);

    // The count travels with the game's stored account.
    ASSERT_TRUE(table.PlayCard(expected->Id()));
    ASSERT_TRUE(table.RunUntilState("rival_run", 5, false) || table.RunUntilState("tournament_over", 5, false));
    EXPECT_NE(table.Stored().GetString(StoreKeys::SyncAccount, "").find("|207:"), std::string::npos)
        << table.Stored().GetString(StoreKeys::SyncAccount, "");

    // On a robot's turn the hint does nothing.
    ASSERT_TRUE(table.RunUntilState("rival_run", 20, true));
    mark = table.Mark();
    table.Press("hint");
    EXPECT_EQ(table.Count("on_select_bone", mark), 0);
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

// In every card input mode the hinted card is the one the player's next
// action lays: a tap on it (click, and double click, where the hint is the
// selection), a tap on the table (double click), a drag onto the table.
TEST(RobotLevels, ThePlayersNextActionAfterAHintLaysTheHintedCard) {
    enum class Next { TapCard, TapTable, DragToTable };
    const struct {
        const char* mode;
        int moves, click, dclick;
        Next next;
    } cases[] = {
        {"click", -1, 1, -1, Next::TapCard},
        {"double click, tap on the card", -1, -1, 1, Next::TapCard},
        {"double click, tap on the table", -1, -1, 1, Next::TapTable},
        {"drag", 1, -1, -1, Next::DragToTable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Table table(44);
        table.Stored().SetInt(StoreKeys::CardMoves, c.moves);
        table.Stored().SetInt(StoreKeys::CardClick, c.click);
        table.Stored().SetInt(StoreKeys::CardDoubleClick, c.dclick);
        ToLobby(table);
        ASSERT_TRUE(table.EnterGame("seven"));
        ASSERT_TRUE(table.RunUntil(
            [&] {
                return table.ActiveName() == "player_run" && table.HumanCanPlay() && table.Seats[0].Playable.size() > 1;
            },
            2000, true));
        const VantelConsole::CardPtr hinted = VantelConsole::HintCard(*table.Controller().Manager(), 0);
        ASSERT_TRUE(hinted);
        table.Press("hint");
        const size_t mark = table.Mark();
        switch (c.next) {
            case Next::TapCard: ASSERT_TRUE(table.Gesture(hinted->Id(), CardGesture::Click)); break;
            case Next::TapTable: table.TapTable(); break;
            case Next::DragToTable: ASSERT_TRUE(table.Gesture(hinted->Id(), CardGesture::DragToTable)); break;
        }
        const auto pulled = table.Since(mark, "on_player_pull");
        ASSERT_EQ(pulled.size(), 1U) << "one action lays the hinted card";
        EXPECT_EQ(Logic::ArgObject<const VantelConsole::Card>(pulled[0].Args, 1)->Id(), hinted->Id());
        EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
    }
}

// A "Relaxed" game keeps the deal's turns beside its saved-round string
// (which stays the eight sections every reader knows), so the hint after a
// resume weighs the same passes as before it; a record that does not fit the
// resumed table is left out and the game resumes all the same.
TEST(RobotLevels, AResumedRelaxedGameKeepsWhatThePassesRevealedForTheHint) {
    Table table(23);
    ToLobby(table);
    ASSERT_TRUE(table.EnterGame("seven"));
    ASSERT_TRUE(table.RunUntil(
        [&] {
            const auto manager = table.Controller().Manager();
            bool passed = false;
            for (const auto& turn : manager->History()) passed = passed || turn.card < 0;
            return passed && table.ActiveName() == "player_run" && table.HumanCanPlay() &&
                   table.Seats[0].Playable.size() > 1;
        },
        2000, true));
    const auto before = table.Controller().Manager();
    const std::string stored = table.Stored().GetString(StoreKeys::SyncGame, "");
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '#'), 7) << "eight sections: " << stored;
    const VantelConsole::CardPtr hintBefore = VantelConsole::HintCard(*before, 0);
    const auto lacksBefore = before->PassLacks();
    const std::string record = table.Stored().GetString(StoreKeys::SyncDeal, "");
    EXPECT_EQ(record, before->HistoryText());

    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a record that does not fit" : "the record as stored");
        if (damaged) table.Stored().SetString(StoreKeys::SyncDeal, "0,5,1,");
        table.Stored().SetString(StoreKeys::SyncGame, stored);
        table.Stored().SetString(StoreKeys::SyncAccount, "0_450_0|7:0_0_0_0|9:0_0_0_0");
        VantelAccount::MainSettings::Reset();
        ToLobby(table);
        ASSERT_TRUE(table.EnterResumedGame());
        const auto resumed = table.Controller().Manager();
        if (damaged) {
            EXPECT_TRUE(resumed->History().empty());
            EXPECT_EQ(resumed->Field().CountRun(), before->Field().CountRun()) << "the game itself resumes";
        } else {
            EXPECT_EQ(resumed->History(), before->History());
            EXPECT_EQ(resumed->PassLacks(), lacksBefore);
            ASSERT_TRUE(hintBefore);
            const VantelConsole::CardPtr hintAfter = VantelConsole::HintCard(*resumed, 0);
            ASSERT_TRUE(hintAfter);
            EXPECT_EQ(hintAfter->Id(), hintBefore->Id());
        }
    }
}

}  // namespace
}  // namespace TableTest
