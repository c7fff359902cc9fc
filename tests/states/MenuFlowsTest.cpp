// The menu screens on the scripted table: the curtain answers after its fade,
// the human presses buttons, time runs frame by frame.

#include "tests/states/Harness.h"

#include "account/MainSettings.h"
#include "account/StoreKeys.h"
#include "states/Init.h"

#include <gtest/gtest.h>

namespace TableTest {
namespace {

// The lobby, reached from a fresh start, with its curtain open.
void ToLobby(Table& table) {
    table.Start();
    // The lobby becomes the active state before its curtain has faded out, so both are awaited
    // here. The alpha is compared exactly, so the fade has to end on 0 itself. A failed ASSERT
    // leaves just this helper, and the calling test goes on.
    ASSERT_TRUE(table.RunUntil([&] { return table.ActiveName() == "lobby" && table.ForeAlpha == 0.0f; }, 2));
}

// Presses a button and waits for the state it leads to.
::testing::AssertionResult Go(Table& table, const std::string& button, const std::string& state) {
    // The outcome is returned rather than asserted here, so that ASSERT_TRUE at the call stops the
    // test itself. The failure text names the state that was active when the wait ran out.
    table.Press(button);
    if (table.RunUntilState(state, 3)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << button << " did not lead to " << state << " but to " << table.ActiveName();
}

TEST(MenuFlows, StartUpReachesTheLobbyWithTheMenuShownAndTheCurtainOpen) {
    Table table;
    ToLobby(table);
    EXPECT_TRUE(table.LobbyShown);
    EXPECT_FALSE(table.PlayAreaShown);
    // The label is an optional, and reading an empty one is undefined, so its presence is asserted
    // before the value is checked.
    ASSERT_TRUE(table.MusicLabel.has_value());
    EXPECT_TRUE(*table.MusicLabel);
    // In the account text the credit total comes first, and each part after a bar starts with the
    // number of its variant, here 7 and 9.
    EXPECT_EQ(table.Controller().Account()->ToData(), "0_0_0|7:0_0_0_0|9:0_0_0_0");
    EXPECT_EQ(table.Count("on_timer_hide"), 1);
    // GoogleTest evaluates the streamed message on failure alone, so front() is not called on an
    // empty list.
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(MenuFlows, AnUnreadableAccountAtStartUpStillReachesTheLobbyAndKeepsTheText) {
    Table table;
    // The text has to be in the store before ToLobby, because start-up is what reads it.
    table.Stored().SetString(StoreKeys::AccountData, "garbage|7:x");
    ToLobby(table);
    EXPECT_EQ(table.Stored().GetString(Logic::Vantel::Init::AccountBackupKey, ""), "garbage|7:x");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
    // The new account is playable: a game can be entered with it.
    ASSERT_TRUE(table.EnterGame("nine")) << table.ActiveName();
    // Entering the game has not changed the total of the new account.
    EXPECT_EQ(table.Controller().Account()->CreditTotal(), 0);
}

TEST(MenuFlows, RecordsWithoutANameOpenTheEditorThenTheGlobalTableAndBack) {
    Table table;
    ToLobby(table);
    // A mark is a position in the event log. Counting from it leaves out what start-up raised.
    size_t mark = table.Mark();
    ASSERT_TRUE(Go(table, "records", "records"));
    EXPECT_TRUE(table.RecordsShown);
    EXPECT_FALSE(table.LobbyShown);
    EXPECT_EQ(table.Count("on_records_edit_show", mark), 1);
    EXPECT_EQ(table.Count("on_records_local", mark), 0) << "the statistics stay hidden";

    mark = table.Mark();
    table.Controller().Do({"end_records_name", "Ada"});  // the name editor's result
    EXPECT_EQ(table.Stored().GetString(StoreKeys::MyName, ""), "Ada");
    // Names alone are compared, in order: both socket events have to come before the name is sent.
    EXPECT_EQ(table.NamesSince(mark),
              (std::vector<std::string>{"on_socket", "on_socket", "on_record_loading", "on_rpc_set_name"}));

    ASSERT_TRUE(Go(table, "global", "top_score"));
    EXPECT_TRUE(table.TopScoreShown);
    table.BackKey();
    ASSERT_TRUE(table.RunUntilState("records", 1)) << "the back key leaves the table as its close button does";
    EXPECT_FALSE(table.TopScoreShown);
    ASSERT_TRUE(Go(table, "close", "lobby"));
    EXPECT_FALSE(table.RecordsShown);
    EXPECT_TRUE(table.LobbyShown);
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(MenuFlows, RecordsWithAStoredNameShowTheStatisticsAndTheBackKeyLeaves) {
    Table table;
    table.Stored().SetString(StoreKeys::MyName, "Ada");
    ToLobby(table);
    const size_t mark = table.Mark();
    ASSERT_TRUE(Go(table, "records", "records"));
    EXPECT_EQ(table.Count("on_records_edit_show", mark), 0);
    auto local = table.Since(mark, "on_records_local");
    // The size is asserted first because local[0] is read next. The argument is true when the
    // statistics are shown.
    ASSERT_EQ(local.size(), 1u);
    EXPECT_TRUE(Logic::ArgBool(local[0].Args, 0));
    ASSERT_TRUE(Go(table, "escape", "lobby"));
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(MenuFlows, RulesReturnToTheScreenTheyWereOpenedFrom) {
    Table table;
    ToLobby(table);
    ASSERT_TRUE(Go(table, "rules", "rules"));
    EXPECT_TRUE(table.RulesShown);
    table.Press("arrow_right");
    // A switch could come late, after a curtain, so time is run before checking that the arrow key
    // has left the rules open.
    table.RunFor(1);
    EXPECT_EQ(table.ActiveName(), "rules");
    ASSERT_TRUE(Go(table, "close", "lobby"));
    EXPECT_FALSE(table.RulesShown);
    // the selection's help button leads to the rules and back to the selection
    ASSERT_TRUE(Go(table, "new_game", "select_game"));
    // The state is already active here, but its view may appear later, so the view is awaited
    // separately.
    EXPECT_TRUE(table.RunUntil([&] { return table.SelectShown; }, 2));
    ASSERT_TRUE(Go(table, "help", "rules"));
    ASSERT_TRUE(Go(table, "escape", "select_game"));
    ASSERT_TRUE(Go(table, "escape", "lobby"));
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(MenuFlows, SettingsSwitchMusicAndTheModesAndTheNextGameUsesTheMode) {
    // One row gives the number of presses on "moves" and the switches expected afterwards. The
    // presses step click, double click, moves and back to click, so 3 presses end where 0 do.
    struct Case {
        int movesPresses;
        bool click, dclick, moves;
    };
    const Case cases[] = {
        {0, true, false, false}, {1, false, true, false}, {2, false, false, true}, {3, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("moves pressed " + std::to_string(c.movesPresses) + " times");
        Table table(3);
        ToLobby(table);
        ASSERT_TRUE(Go(table, "settings", "settings"));
        EXPECT_TRUE(table.SettingsShown);
        table.Press("music");
        EXPECT_FALSE(VantelAccount::MainSettings::Music());
        // Off is stored as -1. The default of 0 would therefore show up a key that was never
        // written.
        EXPECT_EQ(table.Stored().GetInt(StoreKeys::Music, 0), -1);
        for (int i = 0; i < c.movesPresses; ++i) table.Press("moves");
        EXPECT_EQ(VantelAccount::MainSettings::CardClick(), c.click);
        EXPECT_EQ(VantelAccount::MainSettings::CardDoubleClick(), c.dclick);
        EXPECT_EQ(VantelAccount::MainSettings::CardMoves(), c.moves);
        // The music press refreshes the panel once and each moves press once more, so two moves
        // presses give 3.
        EXPECT_EQ(table.Count("on_settings_refresh"), 1 + c.movesPresses);
        ASSERT_TRUE(Go(table, "close", "lobby"));
        EXPECT_FALSE(table.SettingsShown);

        // The switches survive a restart of the program over the same store.
        VantelAccount::MainSettings::Reset();
        // The static switches have just been reset, so the second start has to read them from the
        // store again.
        ToLobby(table);
        EXPECT_FALSE(VantelAccount::MainSettings::Music());
        EXPECT_EQ(VantelAccount::MainSettings::CardDoubleClick(), c.dclick);
        EXPECT_EQ(VantelAccount::MainSettings::CardMoves(), c.moves);

        // The human's cards are played with that mode: only the double click
        // mode selects a card before playing it.
        ASSERT_TRUE(table.EnterGame("nine")) << table.ActiveName();
        const size_t mark = table.Mark();
        // Other seats raise on_player_pull too. The first argument is the seat, and 0 is the
        // human.
        auto humanPlayed = [&] {
            for (const auto& e : table.Since(mark, "on_player_pull")) {
                if (Logic::ArgInt(e.Args, 0) == 0) return true;
            }
            return false;
        };
        ASSERT_TRUE(table.RunUntil(humanPlayed, 120, true));
        // This compares two truth values: the double click row needs at least one selection, and
        // the other rows need none at all.
        EXPECT_EQ(table.Count("on_select_bone", mark) > 0, c.dclick);
        EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
    }
}

}  // namespace
}  // namespace TableTest
