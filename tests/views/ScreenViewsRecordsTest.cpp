// The records screen with its statistics panel, the top-score table and the end-of-game credits
// table. Reached through the real assigners; the probe state sees what a game state would.

#include <nlohmann/json.hpp>

#include "account/PlayerAccount.h"
#include "bridge/RecordsAssigner.h"
#include "bridge/TableCreditsAssigner.h"
#include "bridge/TopScoreAssigner.h"
#include "model/PlayerCollection.h"
#include "tests/views/ScreenViewsFixture.h"
#include "views/PlayerNameEditor.h"
#include "views/RecordsController.h"
#include "views/StatisticPlayer.h"
#include "views/TableCreditsController.h"
#include "views/TopScoreController.h"
#include "services/core/GameTexts.h"

using namespace ScreenViewsTesting;
using VantelAccount::PlayerAccount;

// ---- records screen and statistics -----------------------------------------------------------

class RecordsTest : public ScreenViewsTest {
protected:
    void SetUp() override {
        ScreenViewsTest::SetUp();
        Build([this] {
            // Creates a panel together with two marker objects whose names are its own plus
            // "Hidden" and "Shown", which is how the code below finds them. The markers get the
            // same parent as the panel, so their local positions can be compared directly with the
            // panel's. The panel itself starts at its hidden place.
            auto panel = [&](const char* name, Engine::Vector3 hiddenAt,
                             Engine::GameObject* parent) -> Engine::GameObject& {
                Object(std::string(name) + "Hidden", hiddenAt, parent);
                Object(std::string(name) + "Shown", {0, 0, 0}, parent);
                return Object(name, hiddenAt, parent);
            };
            Engine::GameObject& screen = panel("Records", {0, 40, 0}, nullptr);
            // The statistics and the name editor are children of the records screen, so their
            // positions are relative to it and they move along with it.
            Engine::GameObject& stats = panel("Statistics", {40, 0, 0}, &screen);
            Engine::GameObject& editorObject = panel("NameEditor", {-40, 0, 0}, &screen);

            statistics = &stats.AddComponent<VantelViews::StatisticPlayer>();
            statistics->positionHide = Scene().Find("StatisticsHidden");
            statistics->positionShow = Scene().Find("StatisticsShown");
            statistics->buttonClose = &Button("StatisticsClose", {3, 3, 0}, &stats);
            statistics->credits = &Text("Credits", &stats);
            statistics->unverified = &Text("Unverified", &stats);
            statistics->totalGames = &Text("Games", &stats);
            statistics->totalWin = &Text("Wins", &stats);
            statistics->totalLose = &Text("Losses", &stats);
            statistics->coeficient = &Text("Ratio", &stats);
            // The codes 7 and 9 are the same ones Account() creates its entries for, so each
            // column has figures to show. The code is also part of the text names, which keeps the
            // names of the two columns apart.
            for (int code : {7, 9}) {
                const std::string n = std::to_string(code);
                statistics->variants.push_back({code, &Text("Games" + n, &stats), &Text("Wins" + n, &stats),
                                                &Text("Losses" + n, &stats), &Text("Ratio" + n, &stats)});
            }

            editor = &editorObject.AddComponent<VantelViews::PlayerNameEditor>();
            editor->positionHide = Scene().Find("NameEditorHidden");
            editor->positionShow = Scene().Find("NameEditorShown");
            editor->meshEdit = &Text("NameField", &editorObject);
            editor->buttonNameEdit = &Button("NameTap", {0, 2, 0}, &editorObject);

            view = &screen.AddComponent<VantelViews::RecordsController>();
            view->positionHide = Scene().Find("RecordsHidden");
            view->positionShow = Scene().Find("RecordsShown");
            // The screen drives its two sub-panels through these pointers: opening the statistics,
            // showing the editor and hiding both go through the records events.
            view->nameEditor = editor;
            view->statisticPlayer = statistics;
            view->buttons = {&Button("TopScore", {-4, -4, 0}, &screen), &Button("close", {4, -4, 0}, &screen)};
            screen.AddComponent<VantelBridge::RecordsAssigner>();
        });
    }

    // Builds an account with the two variants the statistics columns use. Only wins and losses are
    // set, and the number of games shown has to follow from them: 4 wins and 1 loss make 5 games.
    static std::shared_ptr<VantelAccount::PlayerAccount> Account(int credits, int win7, int loss7, int win9,
                                                                 int loss9) {
        auto account = std::make_shared<VantelAccount::PlayerAccount>(std::vector<int>{7, 9});
        account->SetCreditTotal(credits);
        account->Item(7).nGameWin = win7;
        account->Item(7).nGameLoss = loss7;
        account->Item(9).nGameWin = win9;
        account->Item(9).nGameLoss = loss9;
        return account;
    }

    VantelViews::RecordsController* view = nullptr;
    VantelViews::StatisticPlayer* statistics = nullptr;
    VantelViews::PlayerNameEditor* editor = nullptr;
};

TEST_F(RecordsTest, StatisticsSumEveryVariant) {
    // The totals add up both variants: 4 + 3 wins and 1 + 2 losses make 7 and 3, so 10 games and
    // 70%. On their own, variant 7 has 4 of 5, which is 80%, and variant 9 has 3 of 5, which is
    // 60%.
    Raise("on_records_show", {"Ann", Account(1250, 4, 1, 3, 2)});
    Raise("on_records_local", {true});
    EXPECT_TRUE(statistics->IsShow());
    EXPECT_EQ(statistics->transform().localPosition, (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(statistics->credits->text, "1250");
    EXPECT_EQ(statistics->totalGames->text, "10");
    EXPECT_EQ(statistics->totalWin->text, "7");
    EXPECT_EQ(statistics->totalLose->text, "3");
    EXPECT_EQ(statistics->coeficient->text, "70%");
    // Each variant on its own.
    const VantelViews::StatisticPlayer::VariantColumn& seven = statistics->variants[0];
    const VantelViews::StatisticPlayer::VariantColumn& nine = statistics->variants[1];
    EXPECT_EQ(seven.games->text, "5");
    EXPECT_EQ(seven.wins->text, "4");
    EXPECT_EQ(seven.losses->text, "1");
    EXPECT_EQ(seven.rate->text, "80%");
    EXPECT_EQ(nine.games->text, "5");
    EXPECT_EQ(nine.wins->text, "3");
    EXPECT_EQ(nine.losses->text, "2");
    EXPECT_EQ(nine.rate->text, "60%");
    Raise("on_records_local", {false});
    EXPECT_FALSE(statistics->IsShow());
}

TEST_F(RecordsTest, TheUnverifiedMarkShowsOnlyWhileTheStateSaysTheTotalsDiffer) {
    Raise("on_records_show", {"Ann", Account(1250, 4, 1, 3, 2)});
    Raise("on_records_local", {true});
    // The mark is switched on and off as an object and its text is not examined. The event's
    // argument says whether the totals agree, so false shows the mark and true hides it.
    Engine::GameObject& mark = statistics->unverified->gameObject();
    EXPECT_FALSE(mark.activeSelf()) << "hidden until the server's total is known";
    Raise("on_records_verified", {false});
    EXPECT_TRUE(mark.activeSelf());
    Raise("on_records_verified", {true});
    EXPECT_FALSE(mark.activeSelf());
}

TEST_F(RecordsTest, NoGamesShowZeroRatioAndANegativeBalanceShowsZero) {
    // Covers two edges at once: a balance of -300 is shown as "0", and with no games the ratio
    // must avoid a division by zero, in the total as well as in a single column.
    Raise("on_records_show", {"", Account(-300, 0, 0, 0, 0)});
    Raise("on_records_local", {true});
    EXPECT_EQ(statistics->credits->text, "0");
    EXPECT_EQ(statistics->totalGames->text, "0");
    EXPECT_EQ(statistics->coeficient->text, "0%");
    EXPECT_EQ(statistics->variants[0].rate->text, "0%");
}

TEST(StatisticRateTest, WholePercentRoundedHalfUp) {
    struct Case {
        long long wins, games;
        const char* text;
    };
    // Halves go up: 1 of 8 is 12.5 and gives 13%, 1 of 200 is 0.5 and gives 1%. Less than a half
    // goes down, so 1 of 1000 gives 0%, and 999 of 1000 is 99.9 and reads as 100% though one game
    // was lost. 0 of 0 gives 0%.
    for (const Case& c :
         {Case{7, 10, "70%"}, Case{0, 0, "0%"}, Case{0, 4, "0%"}, Case{5, 5, "100%"}, Case{1, 6, "17%"},
          Case{2, 3, "67%"}, Case{1, 8, "13%"}, Case{1, 200, "1%"}, Case{1, 1000, "0%"}, Case{999, 1000, "100%"}})
        EXPECT_EQ(VantelViews::StatisticPlayer::FormatRate(c.wins, c.games), c.text) << c.wins << " / " << c.games;
}

TEST_F(RecordsTest, ButtonsKeepTheirNamesAndTheStatisticsCloseIsReportedAsItsOwn) {
    Raise("on_records_show", {"Ann", Account(500, 1, 1, 0, 0)});
    Raise("on_records_local", {true});
    // The panels are in place right after their events, so no frames for a slide are needed before
    // the taps.
    Tap(*view->buttons[0]);
    // The screen and the statistics panel both have a close button. The panel's arrives as
    // "statistics_close", so a state can tell it from the screen's own "close".
    Tap(*statistics->buttonClose);
    Tap(*view->buttons[1]);
    ASSERT_EQ(Inputs().size(), 3u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"button", "TopScore"}));
    EXPECT_EQ(Inputs()[1].args, (Logic::Args{"button", "statistics_close"}));
    EXPECT_EQ(Inputs()[2].args, (Logic::Args{"button", "close"}));
}

TEST_F(RecordsTest, HideTakesTheSubPanelsAlongAndTheUnservedEventsChangeNothing) {
    Raise("on_records_show", {"Ann", Account(500, 0, 0, 0, 0)});
    Raise("on_records_local", {true});
    Raise("on_records_edit_show", {"Ann"});
    EXPECT_TRUE(editor->IsShow());
    EXPECT_EQ(editor->meshEdit->text, "Ann");
    // These two events are accepted but have no visible effect: the screen stays shown and, as the
    // last check confirms, no input is sent.
    Raise("on_records_gettop");
    Raise("on_records_global");
    EXPECT_TRUE(view->IsShow());

    // One event has to bring back three panels. The positions are compared with the different
    // hidden places, so a sub-panel that only lost its shown state but stayed in sight would be
    // noticed.
    Raise("on_records_hide");
    EXPECT_FALSE(view->IsShow());
    EXPECT_FALSE(statistics->IsShow());
    EXPECT_FALSE(editor->IsShow());
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{0, 40, 0}));
    EXPECT_EQ(statistics->transform().localPosition, (Engine::Vector3{40, 0, 0}));
    EXPECT_EQ(editor->transform().localPosition, (Engine::Vector3{-40, 0, 0}));
    EXPECT_TRUE(Inputs().empty());
}

TEST_F(RecordsTest, TheEditorsDoneBecomesTheRecordsNameAndCancelIsDropped) {
    Raise("on_records_show", {"", Account(500, 0, 0, 0, 0)});
    Raise("on_records_edit_show", {""});
    // The editor's result does not reach the state under its own name here. The screen passes
    // "done" on as "end_records_name" with the text and swallows "cancel".
    Tap(*editor->buttonNameEdit);
    app->ScriptText("Zed");
    Frames(1);
    app->ScriptKeyDown(Engine::Key::Escape);
    Frames(2);
    EXPECT_TRUE(Inputs().empty()) << "a cancelled entry reaches no state";

    // Cancelling did not restore the field, so it still holds "Zed". The new entry starts from
    // that, and typing "Anna" gives "ZedAnna".
    Tap(*editor->buttonNameEdit);
    app->ScriptText("Anna");
    Frames(1);
    app->ScriptKeyDown(Engine::Key::Return);
    Frames(2);
    ASSERT_EQ(Inputs().size(), 1u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"end_records_name", "ZedAnna"}))
        << "the second entry starts from the field, which kept what was typed";
}

// ---- top-score table -------------------------------------------------------------------------

class TopScoreTest : public ScreenViewsTest {
protected:
    void SetUp() override {
        ScreenViewsTest::SetUp();
        Build([this] {
            Object("TopHidden", {0, -40, 0});
            Object("TopShown", {0, 0, 0});
            Engine::GameObject& table = Object("TopScore", {0, -40, 0});
            view = &table.AddComponent<VantelViews::TopScoreController>();
            view->positionHide = Scene().Find("TopHidden");
            view->positionShow = Scene().Find("TopShown");
            // Eleven rows: ten for the top ranks and one more for a player further down. The rows
            // run from y = 4 down to y = -3 in steps of 0.7.
            for (int row = 0; row < 11; ++row) {
                const float y = 4.0f - 0.7f * float(row);
                view->meshNames.push_back(&Text("Name" + std::to_string(row), &table, {-2, y, 0}));
                view->meshScore.push_back(&Text("Score" + std::to_string(row), &table, {3, y, 0}));
            }
            view->buttonClose = &Button("TopClose", {6, 4, 0}, &table);
            // The colour differs from white, so a row cannot count as highlighted and as white at
            // the same time.
            view->selectColor = {1, 0.5f, 0, 1};
            table.AddComponent<VantelBridge::TopScoreAssigner>();
        });
    }
    // Makes one entry with the three keys the view reads. The rank is a number here, which the
    // test for bad replies changes on purpose.
    static nlohmann::json Entry(int rank, const std::string& name, int score) {
        return {{"rank", rank}, {"username", name}, {"score", score}};
    }
    // The top ten and the player's own entry.
    static std::shared_ptr<nlohmann::json> Reply(int playerRank) {
        nlohmann::json top = nlohmann::json::array();
        // The entries are added from rank 10 down to rank 1, so a view that simply followed the
        // order of the reply would fill the rows upside down. The scores fall with the rank: rank
        // 1 gets 9999 and rank 10 gets 9990.
        for (int rank = 10; rank >= 1; --rank) top.push_back(Entry(rank, "p" + std::to_string(rank), 10000 - rank));
        return std::make_shared<nlohmann::json>(nlohmann::json{{"top", top}, {"player", Entry(playerRank, "me", 77)}});
    }
    std::string Name(int row) const { return view->meshNames[std::size_t(row)]->text; }
    std::string Score(int row) const { return view->meshScore[std::size_t(row)]->text; }
    // Both the name and the score must have the colour. A row with only one of them coloured is
    // neither highlighted nor white, so a half-finished change fails either check.
    bool Highlighted(int row) const {
        return view->meshNames[std::size_t(row)]->color == view->selectColor &&
               view->meshScore[std::size_t(row)]->color == view->selectColor;
    }
    bool White(int row) const {
        return view->meshNames[std::size_t(row)]->color == Engine::Color::White() &&
               view->meshScore[std::size_t(row)]->color == Engine::Color::White();
    }
    VantelViews::TopScoreController* view = nullptr;
};

TEST_F(TopScoreTest, RowsArePlacedByRankNotByOrder) {
    Raise("on_top_score_show");
    // Two entries in the wrong order and a player with rank 0. Rank 1 must land in row 0 and rank
    // 2 in row 1, and the rows without an entry stay empty.
    auto reply = std::make_shared<nlohmann::json>(
        nlohmann::json{{"top", {Entry(2, "Bea", 900), Entry(1, "Al", 1200)}}, {"player", Entry(0, "me", 0)}});
    Raise("on_top_score_set", {reply});
    EXPECT_EQ(Name(0), "1. Al");
    EXPECT_EQ(Score(0), "1200");
    EXPECT_EQ(Name(1), "2. Bea");
    EXPECT_EQ(Score(1), "900");
    EXPECT_EQ(Name(2), "");
    for (int row = 0; row < 11; ++row) EXPECT_TRUE(White(row)) << "rank 0 highlights nothing; row " << row;
}

TEST_F(TopScoreTest, APlayerFarBelowGetsTheLastRowUnderAnEllipsis) {
    Raise("on_top_score_show");
    // Rank 57 is outside the table, so the last two rows change their use. Rows 0 to 8 keep ranks
    // 1 to 9, row 9 shows dots in place of rank 10, and row 10 shows the player as "57. me" in the
    // highlight colour.
    Raise("on_top_score_set", {Reply(57)});
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(Name(row), std::to_string(row + 1) + ". p" + std::to_string(row + 1));
        EXPECT_TRUE(White(row)) << row;
    }
    EXPECT_EQ(Name(9), "...");
    EXPECT_EQ(Score(9), "...");
    EXPECT_EQ(Name(10), "57. me");
    EXPECT_EQ(Score(10), "77");
    EXPECT_TRUE(White(9));
    EXPECT_TRUE(Highlighted(10));
}

TEST_F(TopScoreTest, APlayerInTheTableIsHighlightedInItsOwnRow) {
    Raise("on_top_score_show");
    // Rank 3 belongs to row 2, since rows count from 0. The row keeps the name from the top list,
    // "p3", and only its colour changes, so the "me" of the player's own entry does not appear.
    Raise("on_top_score_set", {Reply(3)});
    for (int row = 0; row < 11; ++row) {
        EXPECT_NE(Name(row), "...") << row;
        EXPECT_EQ(Highlighted(row), row == 2) << row;
    }
    EXPECT_EQ(Name(2), "3. p3");
    EXPECT_EQ(Name(10), "") << "no eleventh entry, no row for the player";

    // Shown again: every row empty and white before the next reply.
    Raise("on_top_score_hide");
    Raise("on_top_score_show");
    for (int row = 0; row < 11; ++row) {
        EXPECT_EQ(Name(row), "");
        EXPECT_EQ(Score(row), "");
        EXPECT_TRUE(White(row));
    }
}

TEST_F(TopScoreTest, CloseIsReportedAndABadReplyFailsClearly) {
    Raise("on_top_score_show");
    Tap(*view->buttonClose);
    ASSERT_EQ(Inputs().size(), 1u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"button", "close"}));

    // The rank is the text "1" instead of a number, and the second bad reply is an array where an
    // object is expected. SetData is called directly on the view so that the exception reaches the
    // check.
    auto wrongRank = std::make_shared<nlohmann::json>(
        nlohmann::json{{"top", {{{"rank", "1"}, {"username", "x"}, {"score", 1}}}}, {"player", Entry(1, "x", 1)}});
    EXPECT_THROW(view->SetData(wrongRank), std::invalid_argument);
    EXPECT_THROW(view->SetData(std::make_shared<nlohmann::json>(nlohmann::json::array())), std::invalid_argument);
    // No reply at all: the notice says the service cannot be reached; a reply without rows: none yet.
    GameTexts::textTopScoreLoading = "loading";
    GameTexts::textTopScoreUnreachable = "unreachable";
    GameTexts::textTopScoreEmpty = "empty";
    // The notice is optional for the view: until here the test ran without one. The texts set
    // above are different from each other, so the checks can tell the cases apart.
    Engine::TextMesh& notice = Text("Notice", nullptr);
    view->meshNotice = &notice;
    // Showing the table puts up the loading text, and what follows depends on the reply: none at
    // all gives "unreachable", an empty top list gives "empty", and a list with a row clears the
    // notice. The last two replies carry no player entry and are still accepted.
    view->Show({});
    EXPECT_EQ(notice.text, "loading");
    view->SetData(nullptr);
    EXPECT_EQ(notice.text, "unreachable");
    view->SetData(std::make_shared<nlohmann::json>(nlohmann::json{{"top", nlohmann::json::array()}}));
    EXPECT_EQ(notice.text, "empty");
    view->SetData(std::make_shared<nlohmann::json>(nlohmann::json{{"top", {Entry(1, "Ann", 5)}}}));
    EXPECT_EQ(notice.text, "") << "rows shown: no notice";
    // The notice is taken off the view and the static texts are cleared, so they do not stay set
    // for later tests.
    view->meshNotice = nullptr;
    GameTexts::Clear();
    // Row 0 still holds "Ann" from the reply before. Without this reset the final check for eleven
    // empty rows would fail for a reason unrelated to rank 12.
    view->ResetText();
    // A rank outside the table has no row; nothing else changes.
    auto outside = std::make_shared<nlohmann::json>(nlohmann::json{{"top", {Entry(12, "far", 5)}}});
    EXPECT_NO_THROW(view->SetData(outside));
    for (int row = 0; row < 11; ++row) EXPECT_EQ(Name(row), "");
}

// ---- credits table ---------------------------------------------------------------------------

class CreditsTest : public ScreenViewsTest {
protected:
    void SetUp() override {
        ScreenViewsTest::SetUp();
        Build([this] {
            Object("CreditsHidden", {0, 40, 0});
            Object("CreditsShown", {0, 0, 0});
            Engine::GameObject& table = Object("Credits", {0, 40, 0});
            view = &table.AddComponent<VantelViews::TableCreditsController>();
            view->positionHide = Scene().Find("CreditsHidden");
            view->positionShow = Scene().Find("CreditsShown");
            view->meshTitle = &Text("Title", &table, {0, 4, 0});
            view->meshAccount = &Text("Account", &table, {0, -3, 0});
            // Two rows more than the four seats, so the tests can check that rows without a seat
            // stay empty.
            for (int row = 0; row < 6; ++row) {
                const float y = 3.0f - 0.8f * float(row);
                view->meshPlayers.push_back(&Text("Player" + std::to_string(row), &table, {-2, y, 0}));
                view->meshCredits.push_back(&Text("Credit" + std::to_string(row), &table, {3, y, 0}));
            }
            // The button starts at x = 4. The view remembers this as xInLobby and returns the
            // button there after it was centred.
            view->buttonInLobby = &Button("InLobby", {4, -4, 0}, &table);
            view->colorWin = {0.2f, 1, 0.2f, 1};
            view->colorDefault = {0.8f, 0.8f, 0.8f, 1};
            table.AddComponent<VantelBridge::TableCreditsAssigner>();
        });
        // Four seats with credits that are out of order and include a negative amount, so the
        // sorting has work to do. The tests change single seats before they raise the event.
        seats = std::make_shared<VantelConsole::PlayerCollection>(4);
        seats->SetNames({"You", "Bob", "Cid", "Dee"});
        const int credits[4] = {850, -50, 400, 300};
        for (int i = 0; i < 4; ++i) seats->Item(i).SetCredits(credits[i]);
    }
    VantelViews::TableCreditsController* view = nullptr;
    std::shared_ptr<VantelConsole::PlayerCollection> seats;
};

TEST_F(CreditsTest, SixRowsForFourSeatsSortedByCreditsWithTheHighlightedSeatInItsColour) {
    EXPECT_EQ(view->xInLobby, 4.0f);
    // The arguments are the seats, the seat to highlight, whether the game was won, the button
    // mode, and then the two account figures, 850 and 1350, which appear in the line under the
    // table.
    Raise("on_game_over_show", {seats, 0, true, 1, 850, 1350});
    EXPECT_TRUE(view->IsShow());
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(view->meshTitle->text, "You win!");
    EXPECT_EQ(view->meshAccount->text, "850 back, 1350 held");
    // The order expected from 850, -50, 400 and 300, with the largest first: the seats 0, 2, 3 and
    // 1.
    const char* names[4] = {"You", "Cid", "Dee", "Bob"};
    const char* credits[4] = {"850", "400", "300", "-50"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(view->meshPlayers[std::size_t(row)]->text, names[row]);
        EXPECT_EQ(view->meshCredits[std::size_t(row)]->text, credits[row]);
        const Engine::Color expected = row == 0 ? view->colorWin : view->colorDefault;
        EXPECT_EQ(view->meshPlayers[std::size_t(row)]->color, expected) << row;
        EXPECT_EQ(view->meshCredits[std::size_t(row)]->color, expected) << row;
    }
    for (int row = 4; row < 6; ++row) {
        EXPECT_EQ(view->meshPlayers[std::size_t(row)]->text, "");
        EXPECT_EQ(view->meshCredits[std::size_t(row)]->text, "");
    }
}

TEST_F(CreditsTest, ALostGameNamesTheWinnerAndTheDebtTakenFromTheAccount) {
    // The credits are now -30, -50, 400 and 400. Cid in seat 2 comes before Dee in seat 3, and -30
    // ranks above -50. The highlight belongs to seat 0, so it moves with that seat to row 2 and
    // does not stay on the winner's row.
    seats->Item(0).SetCredits(-30);
    seats->Item(3).SetCredits(400);  // a tie at the top: the earlier seat wins
    Raise("on_game_over_show", {seats, 0, false, 1, -30, 470});
    EXPECT_EQ(view->meshTitle->text, "Cid won with 400");
    // The sign of the first figure picks the wording: 850 was given "back", while -30 is shown as
    // "30 owed", without the minus.
    EXPECT_EQ(view->meshAccount->text, "30 owed, 470 held");
    EXPECT_EQ(view->meshPlayers[0]->text, "Cid");
    EXPECT_EQ(view->meshPlayers[1]->text, "Dee");
    EXPECT_EQ(view->meshPlayers[2]->text, "You");
    EXPECT_EQ(view->meshPlayers[2]->color, view->colorWin);
    EXPECT_EQ(view->meshPlayers[3]->text, "Bob");
    // Without the account figures the line is empty.
    Raise("on_game_over_show", {seats, 0, false, 1});
    EXPECT_EQ(view->meshAccount->text, "");
}

TEST_F(CreditsTest, ButtonModeOneCentresTheLobbyButtonAndAnyOtherPutsItBack) {
    // The reference stays valid through both shows, so it can be used to follow the button. Only x
    // changes: mode 1 sets it to 0, mode 0 brings back 4, and y stays at -4.
    Engine::Transform& button = view->buttonInLobby->transform();
    Raise("on_game_over_show", {seats, 0, true, 1});
    EXPECT_EQ(button.localPosition, (Engine::Vector3{0, -4, 0}));
    Raise("on_game_over_hide");
    EXPECT_FALSE(view->IsShow());
    // With 900 Cid passes the 850 of seat 0. The highlighted seat is 2 this time, so the winner's
    // row and the highlighted row are the same.
    seats->Item(2).SetCredits(900);
    Raise("on_game_over_show", {seats, 2, false, 0});
    EXPECT_EQ(button.localPosition, (Engine::Vector3{4, -4, 0}));
    EXPECT_EQ(view->meshTitle->text, "Cid won with 900");
    EXPECT_EQ(view->meshPlayers[0]->text, "Cid");
    EXPECT_EQ(view->meshPlayers[0]->color, view->colorWin);
    EXPECT_EQ(view->meshPlayers[1]->color, view->colorDefault);

    Tap(*view->buttonInLobby);
    ASSERT_EQ(Inputs().size(), 1u);
    // The second element is an empty argument list, not a missing one, so the input has two
    // elements.
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"end_in_lobby", Logic::Args{}}));
}

TEST_F(CreditsTest, WrongArgumentsFailBeforeAnythingChanges) {
    // The third argument has to be a boolean, so a string fails the cast, and a list of two ends
    // before the third is read. Both calls go straight to the view so the exceptions can be caught
    // here.
    EXPECT_THROW(view->Show({seats, 0, "yes", 1}), Logic::InvalidCastError);
    EXPECT_THROW(view->Show({seats, 0}), std::out_of_range);
    EXPECT_FALSE(view->IsShow());
    EXPECT_EQ(view->meshTitle->text, "");
    // The mode 1 in the first call would have moved the button to x = 0. That it is still at 4
    // shows the arguments are read before the table is touched.
    EXPECT_EQ(view->buttonInLobby->transform().localPosition.x, 4.0f);
}
