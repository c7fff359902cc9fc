// The game selection, the start of a game and the deal.

#include "tests/states/Harness.h"

#include "account/StoreKeys.h"
#include "model/VantelManager.h"

#include <gtest/gtest.h>

namespace TableTest {
namespace {

using Logic::ArgFloat;
using Logic::ArgInt;
using Logic::ArgList;
using Logic::ArgString;
using Logic::ArgText;

// Joins the event's name and its arguments with single spaces, so a whole event can be compared as
// one string: "on_bank" with "sync", 500 and 0 becomes "on_bank sync 500 0". An event without
// arguments gives just its name.
std::string Describe(const RaisedEvent& e) {
    std::string text = e.Name;
    for (size_t i = 0; i < e.Args.size(); ++i) text += " " + ArgText(e.Args, i);
    return text;
}

// Gives false when the lobby or the selection does not come up in time, so callers assert on it.
// It waits for SelectShown rather than for the state's name. Values the test needs in the store
// are written before this call, because it starts the program.
bool ToSelection(Table& table) {
    table.Start();
    if (!table.RunUntilState("lobby", 5)) return false;
    table.Press("new_game");
    return table.RunUntil([&] { return table.SelectShown; }, 5);
}

// One stored balance and the balance expected once the selection is on screen.
struct TopUpCase {
    int stored;
    int after;
};

class TopUp : public ::testing::TestWithParam<TopUpCase> {};

TEST_P(TopUp, EnteringTheSelectionTopsUpBelow500) {
    Table table;
    // The first field of the account text is the credit total under test; all other amounts are
    // zero, so nothing else can feed the balance.
    table.Stored().SetString(StoreKeys::AccountData, std::to_string(GetParam().stored) + "_0_0|7:0_0_0_0|9:0_0_0_0");
    ASSERT_TRUE(ToSelection(table));
    // The balance is raised to 500, not by 500: 499 gains 1 and -120 gains 620.
    EXPECT_EQ(table.Controller().Account()->CreditTotal(), GetParam().after);
}

// 499 and 500 sit on either side of the limit, -120 covers a debt, and 1250 shows that a higher
// balance is not cut down.
INSTANTIATE_TEST_SUITE_P(Credits, TopUp,
                         ::testing::Values(TopUpCase{499, 500}, TopUpCase{-120, 500}, TopUpCase{500, 500},
                                           TopUpCase{1250, 1250}));

TEST(SelectGame, ShowsTheScreenThenEachButtonClosesTheCurtainBeforeItsSwitch) {
    Table table;
    table.Start();
    ASSERT_TRUE(table.RunUntilState("lobby", 5));
    table.Press("new_game");
    size_t mark = table.Mark();
    ASSERT_TRUE(table.RunUntilState("select_game", 5));
    std::vector<std::string> shown;
    for (const auto& e : table.Events()) {
        // The address difference is the event's index in the vector. This works only because e is
        // a reference to the element; a copy would have an unrelated address.
        if (&e - table.Events().data() >= static_cast<long>(mark) &&
            (e.Name == "on_select_show" || e.Name.rfind("on_curtain", 0) == 0)) {
            shown.push_back(Describe(e));
        }
    }
    // The lobby's exit curtain comes first; the selection's own three follow.
    ASSERT_GE(shown.size(), 3u);
    // Only the last three are compared, so the lobby's curtain may stand before them. The size
    // check above keeps end() - 3 inside the vector.
    EXPECT_EQ(std::vector<std::string>(shown.end() - 3, shown.end()),
              (std::vector<std::string>{"on_select_show", "on_curtain_back_set 0.5 1", "on_curtain_fore_set 0 0.5"}));

    // "help" leads to the rules, which come back to the selection.
    mark = table.Mark();
    table.Press("help");
    // Nothing has run since the press, so the curtain is raised within the press itself. The
    // switch waits for "end_curtain_help", which is why the selection is still active on the next
    // check.
    EXPECT_EQ(Describe(table.Since(mark, "on_curtain_fore_set").front()), "on_curtain_fore_set 1 0.5 end_curtain_help");
    EXPECT_EQ(table.ActiveName(), "select_game");
    ASSERT_TRUE(table.RunUntilState("rules", 1));
    EXPECT_FALSE(table.SelectShown);

    // A name the screen does not know is ignored; "escape" (the back key) and
    // "close" lead to the lobby.
    for (const char* button : {"escape", "close"}) {
        // Each button needs a fresh table, as the switch it causes leaves the selection.
        Table t;
        ASSERT_TRUE(ToSelection(t));
        const size_t m = t.Mark();
        t.Press("unknown");
        // No closing curtain means no switch was begun, and the button pressed next must still
        // work.
        EXPECT_EQ(t.Count("on_curtain_fore_set", m), 0);
        t.Press(button);
        ASSERT_TRUE(t.RunUntilState("lobby", 1)) << button;
        EXPECT_TRUE(t.Failures().empty());
    }
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(StartGame, TakesTheStakeSeatsThePlayersAndRaisesTheTableInOrder) {
    Table table(31);
    table.Stored().SetString(StoreKeys::MyName, "Vera");
    ASSERT_TRUE(ToSelection(table));
    table.Press("seven");
    ASSERT_TRUE(table.RunUntilState("start_game", 1));
    // Just entered: the selection's exit curtain, then the start's events.
    const auto& events = table.Events();
    // Walks back from the newest event until from is the index just after the last
    // "on_select_hide", which leaves only what the start of the game raised.
    size_t from = events.size();
    while (from > 0 && events[from - 1].Name != "on_select_hide") --from;
    std::vector<std::string> raised;
    for (size_t i = from; i < events.size(); ++i) raised.push_back(Describe(events[i]));
    // Six table events plus one name for each of the four seats; an extra or missing event fails
    // here before the indexes below are used.
    ASSERT_EQ(raised.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(raised.begin(), raised.begin() + 6),
              (std::vector<std::string>{"on_reset", "on_game_start 7", "on_bank sync 500 0", "on_field_init 52",
                                        "on_curtain_fore_set 0 0.5 end_curtain", "on_players_count 4"}));
    // Then every seat's name, so the counters never stand there without one.
    EXPECT_EQ(raised[6], "on_player_name 0 Vera");
    // Event i belongs to seat i - 6, so raised[7] is seat 1. rfind with position 0 tests for a
    // prefix; the name after it is left open because the robots' names vary.
    for (size_t i = 7; i < 10; ++i)
        EXPECT_EQ(raised[i].rfind("on_player_name " + std::to_string(i - 6) + " ", 0), 0u) << raised[i];

    const auto& account = *table.Controller().Account();
    // The stake of 500 has moved from the total to the tournament credits, leaving the total at 0.
    EXPECT_EQ(account.CreditTotal(), 0);
    EXPECT_EQ(account.CreditTournament(), 500);
    const auto manager = table.Controller().Manager();
    // All 52 cards are still in the deck, since the hands are dealt only in the next state.
    EXPECT_EQ(manager->CountInDeck(), 52);
    EXPECT_EQ(manager->CountPlayer(), 4);
    EXPECT_EQ(manager->IndexPlayer(), 0);
    EXPECT_EQ(manager->Bet(), 50);
    EXPECT_EQ(manager->NameGame(), "seven");
    EXPECT_EQ(table.Controller().NameGame(), "seven");
    EXPECT_EQ(manager->MainPlayer().Name(), "Vera");
    // The robots are named from one of the name sets, in seat order.
    const std::string robots = manager->Players().Item(1).Name() + "," + manager->Players().Item(2).Name() + "," +
                               manager->Players().Item(3).Name();
    // Only a complete set passes; a mix such as "Ben,Gus,Dora" fails.
    EXPECT_TRUE(robots == "Ben,Cid,Dora" || robots == "Finn,Gus,Hal") << robots;
    for (const auto& player : manager->Players()) EXPECT_EQ(player.Credits(), 500);
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(StartTournament, DealsBuildsTheDeckHandsItOutAndCollectsTheAnte) {
    Table table(32);
    ASSERT_TRUE(ToSelection(table));
    table.Press("seven");
    ASSERT_TRUE(table.RunUntilState("start_tournament", 2));
    // Mark and clock are taken on entering the state, so the events and times below count from
    // there.
    const size_t mark = table.Mark();
    const double start = table.Now();
    // The holder of the first card opens the deal, so the first turn may be the human's or a
    // robot's.
    ASSERT_TRUE(
        table.RunUntil([&] { return table.ActiveName() == "player_run" || table.ActiveName() == "rival_run"; }, 20));
    const auto manager = table.Controller().Manager();
    EXPECT_EQ(manager->CountRound(), 1);

    const auto deckInit = table.Since(mark, "on_deck_init");
    ASSERT_EQ(deckInit.size(), 1u);
    EXPECT_EQ(Describe(deckInit[0]), "on_deck_init 52 satin");
    EXPECT_NEAR(deckInit[0].Time - start, 0.5, 0.05);
    EXPECT_EQ(Describe(table.Since(mark, "on_deck_pull").front()), "on_deck_pull 52");

    const auto inits = table.Since(mark, "on_player_init");
    ASSERT_EQ(inits.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const auto& args = inits[static_cast<size_t>(i)].Args;
        EXPECT_EQ(ArgInt(args, 0), i);
        // 52 cards over four seats make 13 each, and both lists must cover the whole hand.
        EXPECT_EQ(ArgList(args, 1).size(), 13u);
        EXPECT_EQ(ArgList(args, 2).size(), 13u);
        // The value grows by 0.75 a seat: 0, 0.75, 1.5 and 2.25, all below the 3.2 of the pause
        // that follows.
        EXPECT_FLOAT_EQ(ArgFloat(args, 3), 0.75f * static_cast<float>(i));
    }
    const auto pause = table.Since(mark, "on_wait_pause").front();
    EXPECT_FLOAT_EQ(ArgFloat(pause.Args, 0), 3.2f);
    EXPECT_EQ(ArgString(pause.Args, 1), "end_pause");

    // After the pause: the human's hand sorted, then the ante.
    const auto sort = table.Since(mark, "on_player_sort");
    // One sort event for seat 0 only; the robots' hands are not sorted on screen.
    ASSERT_EQ(sort.size(), 1u);
    EXPECT_EQ(ArgInt(sort[0].Args, 0), 0);
    EXPECT_NEAR(sort[0].Time - pause.Time, 3.2, 0.05);
    const auto bank = table.Since(mark, "on_bank");
    ASSERT_EQ(bank.size(), 1u);
    // The ante is one event for the whole table: 500 - 50 leaves each seat 450, and 4 * 50 puts
    // 200 in the bank.
    EXPECT_EQ(Describe(bank[0]), "on_bank set [450, 450, 450, 450] 200");
    for (const auto& player : manager->Players()) EXPECT_EQ(player.Credits(), 450);
    EXPECT_EQ(manager->CreditBank(), 200);

    // Names shown, hands on screen and sorted on the human's seat.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table.Seats[static_cast<size_t>(i)].Name, manager->Players().Item(i).Name());
    // Compares the views with the model after the deal, so an event that was raised but not
    // followed by the model, or the reverse, shows up here.
    EXPECT_EQ(table.CheckViewsMatchModel(), "");
    const auto ids = table.Seats[0].HandIds();
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(table.BankLabel, 200);
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

}  // namespace
}  // namespace TableTest
