// The human's turn in every card input mode, passing, and the robots' turns.

#include <climits>
#include "tests/states/Harness.h"

#include "account/MainSettings.h"
#include "account/StoreKeys.h"
#include "model/VantelManager.h"
#include "states/RivalRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace TableTest {
namespace {

using Logic::ArgFloat;
using Logic::ArgInt;
using Logic::ArgString;

// Seat 3 moved last, so the human (seat 0) is next. On the table only the
// seven of suit 0 (id 5): the human may play 4, 6 (suit 0) and 18 (the
// seven of suit 1), not 0.
GameSetup HumanToPlay() {
    GameSetup setup;
    setup.hands[0] = std::vector<int>{4, 6, 18, 0};
    setup.hands[1] = std::vector<int>{1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    setup.hands[2] = std::vector<int>{19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    return setup;
}

void StoreMode(Table& table, const std::string& mode) {
    table.Stored().SetInt(StoreKeys::CardClick, mode == "click" ? 1 : -1);
    table.Stored().SetInt(StoreKeys::CardMoves, mode == "move" ? 1 : -1);
    table.Stored().SetInt(StoreKeys::CardDoubleClick, mode == "dclick" ? 1 : -1);
}

bool OnTable(Table& table, int id) {
    for (const auto& row : table.Controller().Manager()->Field().Field()) {
        for (const auto& card : row) {
            if (card->Id() == id) return true;
        }
    }
    return false;
}

enum class Step { Click, Drag, DragToTable, DoubleTap, TapTable };

struct InputCase {
    const char* label;
    const char* mode;
    std::vector<std::pair<Step, int>> steps;  // gesture and card (card unused for TapTable)
    int played;                               // the card laid, -1 when none
    int reversed;                             // cards sent back to the hand
    std::vector<int> selectBones;             // "on_select_bone" ids, in order
    int selectResets;
};

class CardInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(CardInput, PlaysOnlyWhatTheModeAllows) {
    const InputCase c = GetParam();
    Table table(3);
    StoreMode(table, c.mode);
    table.StoreGame(HumanToPlay());
    ASSERT_TRUE(table.EnterResumedGame());
    ASSERT_TRUE(table.RunUntil([&] { return table.HumanCanPlay(); }, 5));
    EXPECT_EQ(table.Seats[0].Playable, (std::vector<int>{4, 6, 18}));

    const size_t mark = table.Mark();
    for (const auto& [step, card] : c.steps) {
        switch (step) {
            case Step::Click: EXPECT_TRUE(table.Gesture(card, CardGesture::Click)); break;
            case Step::Drag: EXPECT_TRUE(table.Gesture(card, CardGesture::Drag)); break;
            case Step::DragToTable: EXPECT_TRUE(table.Gesture(card, CardGesture::DragToTable)); break;
            case Step::DoubleTap: EXPECT_TRUE(table.Gesture(card, CardGesture::DoubleTap)); break;
            case Step::TapTable: table.TapTable(); break;
        }
    }
    table.RunFor(1.5);

    const auto pulls = table.Since(mark, "on_player_pull");
    if (c.played >= 0) {
        ASSERT_EQ(pulls.size(), 1u);
        EXPECT_EQ(ArgInt(pulls[0].Args, 0), 0);
        EXPECT_EQ(Logic::ArgObject<const VantelConsole::Card>(pulls[0].Args, 1)->Id(), c.played);
        EXPECT_TRUE(OnTable(table, c.played));
        EXPECT_EQ(table.FindHandView(0, c.played), nullptr);
        // The card landed and the turn went to the next seat.
        EXPECT_EQ(table.ActiveName(), "rival_run");
        EXPECT_EQ(table.Controller().Manager()->Players().Index(), 1);
        EXPECT_EQ(table.CheckViewsMatchModel(), "");
    } else {
        EXPECT_TRUE(pulls.empty());
        EXPECT_EQ(table.ActiveName(), "player_run");
        EXPECT_EQ(table.Controller().Manager()->MainPlayer().Count(), 4);
    }
    EXPECT_EQ(table.Seats[0].Reversed, c.reversed);
    std::vector<int> bones;
    for (const auto& e : table.Since(mark, "on_select_bone")) bones.push_back(ArgInt(e.Args, 0));
    EXPECT_EQ(bones, c.selectBones);
    EXPECT_EQ(table.Count("on_select_reset", mark), c.selectResets);
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CardInput,
    ::testing::Values(
        // click: a release of a playable card plays it; any release also asks
        // the hand to put a dragged card back (ignored once it is inactive).
        InputCase{"ClickPlayable", "click", {{Step::Click, 4}}, 4, 1, {}, 0},
        InputCase{"ClickUnplayable", "click", {{Step::Click, 0}}, -1, 1, {}, 0},
        InputCase{"ClickThenTableTap", "click", {{Step::TapTable, 0}, {Step::Click, 18}}, 18, 1, {}, 0},
        // move: only a playable card dropped on the table is played.
        InputCase{"MoveOntoTable", "move", {{Step::DragToTable, 6}}, 6, 0, {}, 0},
        InputCase{"MoveReleasedElsewhere", "move", {{Step::Drag, 6}}, -1, 1, {}, 0},
        InputCase{"MoveUnplayableOntoTable", "move", {{Step::DragToTable, 0}}, -1, 1, {}, 0},
        InputCase{"MoveTap", "move", {{Step::Click, 4}}, -1, 1, {}, 0},
        // double click: a tap selects; a second tap on it (a double click) or a tap on the table
        // plays the selection.
        InputCase{"DoubleTapThenTable", "dclick", {{Step::DoubleTap, 4}, {Step::TapTable, 0}}, 4, 1, {4}, 0},
        InputCase{"DoubleTapOnly", "dclick", {{Step::DoubleTap, 4}}, -1, 1, {4}, 0},
        InputCase{"DoubleClickPlays", "dclick", {{Step::DoubleTap, 4}, {Step::DoubleTap, 4}}, 4, 2, {4}, 1},
        InputCase{"DoubleTapMovesSelection",
                  "dclick",
                  {{Step::DoubleTap, 4}, {Step::DoubleTap, 6}, {Step::TapTable, 0}},
                  6,
                  2,
                  {4, 6},
                  1},
        InputCase{"DoubleTapUnplayable", "dclick", {{Step::DoubleTap, 0}, {Step::TapTable, 0}}, -1, 1, {}, 0},
        InputCase{"TableTapWithoutSelection", "dclick", {{Step::TapTable, 0}}, -1, 0, {}, 0}),
    [](const ::testing::TestParamInfo<InputCase>& p) { return std::string(p.param.label); });

TEST(HumanTurn, PressesOnAnotherSeatsTurnReachNothing) {
    Table table(3);
    StoreMode(table, "click");
    table.StoreGame(HumanToPlay());
    ASSERT_TRUE(table.EnterResumedGame());
    ASSERT_TRUE(table.RunUntil([&] { return table.HumanCanPlay(); }, 5));
    ASSERT_TRUE(table.PlayCard(4));
    // The hand stopped taking presses as soon as the card left it.
    EXPECT_FALSE(table.PlayCard(6));
    table.RunFor(1.5);
    EXPECT_EQ(table.Controller().Manager()->MainPlayer().Count(), 3);
    EXPECT_TRUE(table.Failures().empty());
}

TEST(HumanTurn, PassesAfterOneSecondAndPaysTheBet) {
    GameSetup setup;
    // Nothing the human holds fits: no six or eight of suit 0, no seven.
    setup.hands[0] = std::vector<int>{0, 1, 2, 13, 14};
    setup.hands[1] = std::vector<int>{4, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18};
    setup.hands[2] = std::vector<int>{19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    setup.credits = {300, 500, 500, 500};
    setup.bank = 200;
    Table table(5);
    table.StoreGame(setup);
    ASSERT_TRUE(table.EnterResumedGame());
    ASSERT_TRUE(table.RunUntilState("player_run", 5));
    const size_t mark = table.Mark();
    const double start = table.Now();

    ASSERT_TRUE(table.RunUntil([&] { return table.Count("on_bank", mark) > 0; }, 3));
    EXPECT_NEAR(table.Now() - start, 1.0, 0.05);
    const auto bank = table.Since(mark, "on_bank").front().Args;
    EXPECT_EQ(ArgString(bank, 0), "set");
    EXPECT_EQ(ArgInt(bank, 1), 0);
    EXPECT_EQ(ArgInt(bank, 2), 250);
    EXPECT_EQ(ArgInt(bank, 3), 250);
    EXPECT_EQ(table.ActiveName(), "player_run");

    ASSERT_TRUE(table.RunUntilState("rival_run", 3));
    EXPECT_NEAR(table.Now() - start, 2.0, 0.05);
    EXPECT_EQ(table.Controller().Manager()->MainPlayer().Credits(), 250);
    EXPECT_EQ(table.Controller().Manager()->CreditBank(), 250);
    // The pass was stored as the human's turn.
    const auto stored = table.StoredGames();
    ASSERT_GE(stored.size(), 2u);
    VantelConsole::VantelManager after(stored.back());
    EXPECT_EQ(after.Players().Index(), 0);
    EXPECT_EQ(after.Players().Item(0).Credits(), 250);
    EXPECT_EQ(CheckTurnSequence(stored), "");

    // The bank's answer to the pass arrives at the robot's turn: it must not
    // end that turn before the robot has moved.
    table.RunFor(3);
    EXPECT_EQ(CheckTurnSequence(table.StoredGames()), "");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

// The states charge a pass with the model's own operation: at the bottom of
// the credits the sum stays at the limit instead of wrapping round to a fortune.
TEST(HumanTurn, PassesOfTheHumanAndARobotAtTheCreditLimitSaturate) {
    GameSetup setup;
    // Neither the human nor seat 1 holds a six or eight of suit 0 or another seven.
    setup.hands[0] = std::vector<int>{0, 1, 2, 13, 14};
    setup.hands[1] = std::vector<int>{3, 15, 16, 17, 19};
    setup.hands[2] = std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32};
    Table table(5);
    table.StoreGame(setup);
    ASSERT_TRUE(table.EnterResumedGame());
    ASSERT_TRUE(table.RunUntilState("player_run", 5));
    // No stored round holds such credits (they always add up to the game's
    // stakes); the simulation and the fuzzers reach them.
    VantelConsole::VantelManager& game = *table.Controller().Manager();
    game.Players().Item(0).SetCredits(INT_MIN + 10);
    game.Players().Item(1).SetCredits(INT_MIN + 20);
    const size_t mark = table.Mark();
    ASSERT_TRUE(table.RunUntil([&] { return table.Count("on_bank", mark) >= 2; }, 10));
    const auto passes = table.Since(mark, "on_bank");
    EXPECT_EQ(ArgInt(passes[0].Args, 1), 0);
    EXPECT_EQ(ArgInt(passes[0].Args, 2), INT_MIN);
    EXPECT_EQ(ArgInt(passes[1].Args, 1), 1);
    EXPECT_EQ(ArgInt(passes[1].Args, 2), INT_MIN);
    EXPECT_EQ(ArgInt(passes[1].Args, 3), 300);
    EXPECT_EQ(game.Players().Item(0).Credits(), INT_MIN);
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(RobotTurn, WaitsItsPauseThenPlaysOrPasses) {
    Table table(11);
    ASSERT_TRUE(table.EnterGame("seven"));
    // Follow many robot turns: each waits 0.3 to 1.1 s, then moves once.
    size_t mark = table.Mark();
    ASSERT_TRUE(table.PlayUntilState("tournament_over", 2000));
    int robotTurns = 0;
    const auto& events = table.Events();
    for (size_t i = mark; i < events.size(); ++i) {
        if (events[i].Name != "on_wait_pause" || ArgString(events[i].Args, 1) != "end_wait_before_run") continue;
        ++robotTurns;
        const float pause = ArgFloat(events[i].Args, 0);
        EXPECT_GE(pause, 0.3f - 1e-6f);
        EXPECT_LE(pause, 1.1f + 1e-6f);
        // The robot's move: its card pulled from its hand or its pass paid.
        for (size_t j = i + 1; j < events.size(); ++j) {
            const bool pull = events[j].Name == "on_player_pull";
            const bool pass = events[j].Name == "on_bank" && Logic::ArgIs<int32_t>(events[j].Args, 1);
            if (!pull && !pass) continue;
            EXPECT_GE(events[j].Time - events[i].Time, pause - 1e-4);
            break;
        }
    }
    EXPECT_GT(robotTurns, 10);
    EXPECT_EQ(CheckTurnSequence(table.StoredGames()), "");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(Hub, OpensTheDealWithTheFirstCardsHolder) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Table table(seed);
        ASSERT_TRUE(table.EnterGame("nine"));
        auto manager = table.Controller().Manager();
        const int holder = manager->FindFirstPlayer();
        EXPECT_EQ(manager->Players().Index(), holder);
        if (holder == 0) {
            EXPECT_EQ(table.ActiveName(), "player_run");
            ASSERT_TRUE(table.RunUntil([&] { return table.HumanCanPlay(); }, 2));
            // Only the first card, though other nines may be in the hand.
            EXPECT_EQ(table.Seats[0].Playable, std::vector<int>{3});
        } else {
            EXPECT_EQ(table.ActiveName(), "rival_run");
            const auto& rival = table.StateAs<Logic::Vantel::RivalRun>("rival_run");
            EXPECT_EQ(rival.CurrentId(), holder);
            ASSERT_TRUE(rival.CardRun());
            EXPECT_EQ(rival.CardRun()->Id(), 3);
        }
        EXPECT_TRUE(table.Failures().empty());
    }
}

TEST(Hub, EndsTheDealOnTheTurnThatEmptiesAHand) {
    // Seat 1 holds only the six of suit 0: it plays it and wins the deal.
    GameSetup setup;
    setup.index = 0;
    setup.hands[0] = std::vector<int>{0, 1, 2};
    setup.hands[1] = std::vector<int>{4};
    setup.hands[2] = std::vector<int>{7, 8, 9, 10, 11, 12, 13};
    Table table(2);
    table.StoreGame(setup);
    ASSERT_TRUE(table.EnterResumedGame());
    ASSERT_TRUE(table.RunUntilState("rival_run", 5));
    ASSERT_TRUE(table.RunUntilState("tournament_over", 5));
    const auto manager = table.Controller().Manager();
    // The turn was not moved on past the winner.
    EXPECT_EQ(manager->Players().Index(), 1);
    VantelConsole::VantelManager stored(table.StoredGames().back());
    EXPECT_EQ(stored.Players().Item(1).Count(), 0);
    EXPECT_EQ(stored.Players().Index(), 1);
    EXPECT_TRUE(table.Failures().empty());
}

}  // namespace
}  // namespace TableTest
