// The menu states (start-up, lobby, records, top score, rules, settings) on a
// bare controller: the test plays the views' part by hand, answering the
// curtain with its result name where a flow needs it.

#include <algorithm>

#include "account/MainSettings.h"
#include "account/MemoryKeyValueStore.h"
#include "logic/VantelController.h"
#include "services/core/GameTexts.h"
#include "services/core/ServiceLog.h"
#include "states/Init.h"
#include "states/Lobby.h"
#include "states/VantelStates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace Logic;
using namespace Logic::Vantel;

namespace {

// Keeps a raised event's name and arguments for later checks. Text() gives the form the tests
// compare: an event without arguments ends in "(Array is empty)", while one empty text argument
// gives "()", as in "on_records_edit_show()".
struct Raised {
    std::string name;
    Args args;
    std::string Text() const { return name + "(" + LogicEventArgs::ArrayTostring(&args, ",") + ")"; }
};

// The fixture is itself the initializer handed to the controller, so the controller uses the store
// kept here and a quit request merely raises a counter.
class Menus : public ::testing::Test, public IGameInitializer {
protected:
    // The store belongs to the fixture and not to the controller, so a second Start() in the same
    // test reads what the first one left.
    VantelAccount::MemoryKeyValueStore store;
    int quits = 0;
    std::unique_ptr<VantelController> controller;
    std::vector<Raised> events;
    DLogicEvent::Subscription subscription;
    ServiceLog::Sink previousSink;
    // Lines logged at Error level while a test runs. Other levels are dropped by the sink.
    std::vector<std::string> errors;

    VantelAccount::IKeyValueStore& Store() override { return store; }
    void Quit() override { ++quits; }

    void SetUp() override {
        // The settings and the game texts are static and outlive a fixture, so they are reset
        // before and after each test. Otherwise one test's switches would leak into the next.
        VantelAccount::MainSettings::Reset();
        GameTexts::Clear();
        previousSink = ServiceLog::SetSink([this](ServiceLogLevel level, const std::string& line) {
            if (level == ServiceLogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        // The order matters: the event handler and the log sink both capture this fixture. The
        // handler is disconnected before the controller is destroyed, and the sink stays in place
        // until the controller is gone, so errors from its destruction are still collected.
        subscription.Disconnect();
        controller.reset();
        ServiceLog::SetSink(std::move(previousSink));
        VantelAccount::MainSettings::Reset();
        GameTexts::Clear();
    }

    // Creates the controller over the store, enters "init" and runs one frame.
    void Start() {
        // May be called repeatedly in one test. The new controller replaces the old one, but the
        // event list is not cleared, so tests that loop take a mark first.
        controller = MakeVantelController(this);
        // Connected before Init(), so that the events of start-up itself are recorded as well.
        subscription = controller->ConnectOnGlobalEvent([this](const void*, LogicEventArgs& e) {
            events.push_back({e.EventName(), e.Args()});
            CheckCurtainTypes(e);
        });
        controller->Init();
        // One frame is enough to pass from "init" to the lobby, so tests can press lobby buttons
        // right after Start().
        controller->OnUpdate(1.0f / 30, {});
    }

    // The curtain takes (float alpha, float seconds[, text result]).
    static void CheckCurtainTypes(const LogicEventArgs& e) {
        // The texts compared by the tests show a float 1 as "1", just as they would an integer.
        // The argument types are therefore checked here, for every curtain event that passes.
        if (e.EventName() != "on_curtain_fore_set" && e.EventName() != "on_curtain_back_set") return;
        const Args& a = e.Args();
        ASSERT_GE(a.size(), 2u) << e.ToString();
        EXPECT_TRUE(ArgIs<float>(a, 0) && ArgIs<float>(a, 1)) << e.ToString();
        if (a.size() > 2) {
            EXPECT_TRUE(ArgIs<std::string>(a, 2)) << e.ToString();
        }
    }

    std::string Active() const {
        // The controller gives its active state as a pointer, so the name is found by comparing
        // that pointer with the registered states. The result is empty when none matches.
        for (const auto& [name, logic] : controller->Enumerate()) {
            if (logic == controller->Active()) return name;
        }
        return "";
    }
    void Press(const std::string& button) { controller->Do({"button", button}); }
    void Result(const std::string& name) { controller->Do({name}); }
    size_t Mark() const { return events.size(); }
    // Marks are indexes into a list that only grows, so an old mark stays valid however many
    // events follow.
    std::vector<std::string> Since(size_t mark) const {
        std::vector<std::string> out;
        for (size_t i = mark; i < events.size(); ++i) out.push_back(events[i].Text());
        return out;
    }
    // Press a lobby button and answer with the curtain's result.
    void LobbyChoice(const std::string& button) {
        // The result name is taken from the curtain event's third argument, so "records" is
        // answered with "end_curtain_records" without the test repeating it. The checks before it
        // make sure that the last event really is the curtain's. A failure leaves this helper
        // alone.
        ASSERT_EQ(Active(), "lobby");
        Press(button);
        ASSERT_FALSE(events.empty());
        ASSERT_EQ(events.back().name, "on_curtain_fore_set");
        Result(ArgString(events.back().args, 2));
    }
};

// What entering the lobby raises, in order, when no table theme is stored. A stored theme puts an
// on_theme event in front of these.
const std::vector<std::string> LobbyEntry = {
    "on_avatar_hide(Array is empty)", "on_game_end(Array is empty)",       "on_lobby_set_enable(false)",
    "on_lobby_show(Array is empty)",  "on_lobby_continue(false)",          "on_socket_queue(true)",
    "on_socket(hard_bit,false)",      "on_rpc_send_games(Array is empty)", "on_curtain_fore_set(0,0.5)",
    "on_curtain_back_set(0,2.5)",
};

// ---- start-up ---------------------------------------------------------------

TEST_F(Menus, FirstRunStartsANewAccountWithMusicOnInClickModeAndReachesTheLobby) {
    Start();
    EXPECT_EQ(Active(), "lobby");
    EXPECT_EQ(controller->Account()->ToData(), "0_0_0|7:0_0_0_0|9:0_0_0_0");
    EXPECT_TRUE(VantelAccount::MainSettings::Music());
    EXPECT_TRUE(VantelAccount::MainSettings::CardClick());
    EXPECT_FALSE(VantelAccount::MainSettings::CardMoves());
    EXPECT_FALSE(VantelAccount::MainSettings::CardDoubleClick());
    // Start-up raises two events of its own before the lobby's ten. Comparing the whole list also
    // proves that nothing else is raised in between.
    std::vector<std::string> expected = {"on_game_menu_music(true)", "on_timer_hide(Array is empty)"};
    expected.insert(expected.end(), LobbyEntry.begin(), LobbyEntry.end());
    EXPECT_EQ(Since(0), expected);
    EXPECT_FALSE(store.HasKey("account_data")) << "start-up writes nothing on a first run";
    EXPECT_FALSE(store.HasKey("card_click"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Menus, StartUpReadsTheStoredAccountAndSwitches) {
    // 1250 is the credit total, and the third number of variant 7 is its nTournamentWin, 3. All
    // text after that must come back unchanged from ToData().
    store.SetString("account_data", "1250_500_0|7:1_0_3_2|9:0_0_0_0");
    store.SetInt("music", -1);
    // On is stored as 1 and off as -1. Exactly one card mode is on here, so the stored choice is
    // kept as it is.
    store.SetInt("card_moves", -1);
    store.SetInt("card_click", -1);
    store.SetInt("card_dclick", 1);
    Start();
    EXPECT_EQ(controller->Account()->CreditTotal(), 1250);
    EXPECT_EQ(controller->Account()->Item(7).nTournamentWin, 3);
    EXPECT_EQ(controller->Account()->ToData(), "1250_500_0|7:1_0_3_2|9:0_0_0_0");
    EXPECT_FALSE(VantelAccount::MainSettings::Music());
    EXPECT_TRUE(VantelAccount::MainSettings::CardDoubleClick());
    EXPECT_FALSE(VantelAccount::MainSettings::CardClick());
    EXPECT_EQ(events.front().Text(), "on_game_menu_music(false)");
    // The text "false" would look the same for a string argument, so the type is checked too.
    EXPECT_TRUE(ArgIs<bool>(events.front().args, 0));
}

TEST_F(Menus, CardModeSwitchesAreCorrectedUnlessExactlyOneIsOn) {
    // The stored numbers come first, then the switches expected after start-up.
    struct Case {
        int moves, click, dclick;
        bool expectMoves, expectClick, expectDouble;
    };
    // A number above zero counts as on, so {5, -3, 0} has just moves on and is kept. With none on,
    // as in {0, 0, 0}, or two on, as in {1, 1, -1}, the click mode is chosen instead.
    const Case cases[] = {
        {1, -1, -1, true, false, false}, {-1, 1, -1, false, true, false}, {-1, -1, 1, false, false, true},
        {0, 0, 0, false, true, false},   {1, 1, -1, false, true, false},  {5, -3, 0, true, false, false},
    };
    for (const Case& c : cases) {
        // The switches are static and would carry over from the previous row, so they are reset
        // before the next start.
        VantelAccount::MainSettings::Reset();
        store.SetInt("card_moves", c.moves);
        store.SetInt("card_click", c.click);
        store.SetInt("card_dclick", c.dclick);
        Start();
        EXPECT_EQ(VantelAccount::MainSettings::CardMoves(), c.expectMoves) << c.moves << c.click << c.dclick;
        EXPECT_EQ(VantelAccount::MainSettings::CardClick(), c.expectClick) << c.moves << c.click << c.dclick;
        EXPECT_EQ(VantelAccount::MainSettings::CardDoubleClick(), c.expectDouble) << c.moves << c.click << c.dclick;
        EXPECT_EQ(store.GetInt("card_moves", 99), c.moves) << "corrections are not written back";
    }
}

TEST_F(Menus, AnUnreadableStoredAccountIsKeptAsideAndANewOneStarts) {
    // Neither part can be read: "12x0" is not a number, and the record of variant 7 has two
    // numbers where the readable texts have four.
    const std::string broken = "12x0_oops|7:1_2";
    store.SetString("account_data", broken);
    Start();
    EXPECT_EQ(Active(), "lobby") << "start-up goes on to the lobby";
    EXPECT_EQ(controller->Account()->ToData(), "0_0_0|7:0_0_0_0|9:0_0_0_0");
    EXPECT_EQ(store.GetString(Init::AccountBackupKey, ""), broken) << "the unreadable text is not lost";
    EXPECT_EQ(store.GetString("account_data", ""), "0_0_0|7:0_0_0_0|9:0_0_0_0");
    // The backup and the new account go out in one save, not two.
    EXPECT_EQ(store.SaveCount(), 1);
    // Asserted before errors[0] is read. The logged line has to name the key under which the old
    // text was kept.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("account_data_backup"), std::string::npos);
    EXPECT_EQ(events.front().Text(), "on_game_menu_music(true)") << "the rest of the start-up ran";
}

TEST_F(Menus, AReadableAccountMissingAVariantGetsAnEmptyRecordForIt) {
    store.SetString("account_data", "700_0_2|7:1_1_4_4");
    Start();
    // The stored text has no part for variant 9. The account in memory gains "9:0_0_0_0", while
    // the store keeps the shorter text.
    EXPECT_EQ(controller->Account()->ToData(), "700_0_2|7:1_1_4_4|9:0_0_0_0");
    EXPECT_FALSE(store.HasKey(Init::AccountBackupKey));
    EXPECT_EQ(store.GetString("account_data", ""), "700_0_2|7:1_1_4_4") << "nothing is rewritten";
}

// ---- lobby ------------------------------------------------------------------

TEST_F(Menus, LobbyChoicesCloseTheCurtainThenSwitchOnItsResult) {
    // The button pressed, the result name the curtain is asked to send back, and the state that
    // result leads to. "options" and "settings" have different results but share a state.
    struct Case {
        std::string button, result, state;
    };
    const Case cases[] = {
        {"new_game", "end_curtain_new_game", "select_game"}, {"rules", "end_curtain_rules", "rules"},
        {"records", "end_curtain_records", "records"},       {"options", "end_curtain_options", "settings"},
        {"settings", "end_curtain_settings", "settings"},
    };
    for (const Case& c : cases) {
        // The previous row left the lobby, so each row starts a new controller. Its events are
        // added to the earlier ones, hence the marks.
        Start();
        const size_t mark = Mark();
        Press(c.button);
        EXPECT_EQ(Since(mark), std::vector<std::string>{"on_curtain_fore_set(1,0.5," + c.result + ")"});
        EXPECT_EQ(Active(), "lobby") << "nothing switches before the curtain answers";
        const size_t exitMark = Mark();
        Result(c.result);
        EXPECT_EQ(Active(), c.state) << c.button;
        const auto after = Since(exitMark);
        // Guards the three iterators below. The first three events are the same for every choice,
        // and what follows depends on the state entered.
        ASSERT_GE(after.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 3),
                  (std::vector<std::string>{"on_curtain_back_set(1,0)", "on_lobby_hide(Array is empty)",
                                            "on_admob_load(Array is empty)"}));
    }
}

TEST_F(Menus, LobbyIgnoresUnknownButtonsResultsAndTheMissingNetworkGame) {
    Start();
    const size_t mark = Mark();
    // Button names are matched with their case, so "New_Game" is not "new_game".
    Press("New_Game");
    Press("multiplayer");
    // A button whose name is a number is ignored and does not throw.
    controller->Do({"button", 3});
    Result("end_curtain_multiplayer");
    Result("end_curtain_unknown");
    EXPECT_TRUE(Since(mark).empty());
    EXPECT_EQ(Active(), "lobby");
}

TEST_F(Menus, TheBackKeyInTheLobbyStoresTheAccountAndQuits) {
    store.SetString("account_data", "1250_500_0|7:1_0_3_2|9:0_0_0_0");
    Start();
    // Changed in memory alone. Finding 1300 in the store afterwards proves that the exit wrote the
    // account.
    controller->Account()->SetCreditTotal(1300);
    Press("escape");
    EXPECT_EQ(events.back().Text(), "on_curtain_fore_set(1,0.5,end_curtain_exit)");
    EXPECT_EQ(quits, 0);
    Result("end_curtain_exit");
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(store.GetString("account_data", ""), "1300_500_0|7:1_0_3_2|9:0_0_0_0");
    // Quit() here just counts, so the lobby is still active after the first exit and the "exit"
    // button can be tried on the same controller. It takes the same path, and the count goes to 2.
    LobbyChoice("exit");
    EXPECT_EQ(quits, 2);
}

TEST_F(Menus, TheStoredTableThemeIsAnnouncedOnlyWhenItChanges) {
    store.SetString("choose_game_bg", "bg.green");
    Start();
    // Start-up's own two events sit at 0 and 1, so index 2 is the lobby's first. The size is
    // asserted before it is read.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[2].Text(), "on_theme(set,bg.green)") << "first thing the lobby raises";
    // Going to the settings and back enters the lobby a second time with the same theme. The total
    // therefore stays at 1.
    LobbyChoice("settings");
    Press("close");
    Result("curtain_back");
    ASSERT_EQ(Active(), "lobby");
    int themes = 0;
    // The comparison adds 1 for a theme event and 0 for another.
    for (const auto& e : events) themes += e.name == "on_theme";
    EXPECT_EQ(themes, 1);
}

// ---- records and top score --------------------------------------------------

TEST_F(Menus, RecordsWithoutAStoredNameOpenTheEditorAndPublishTheEnteredName) {
    Start();
    const size_t mark = Mark();
    LobbyChoice("records");
    auto seen = Since(mark);
    auto show = std::find(seen.begin(), seen.end(), "on_lobby_hide(Array is empty)");
    ASSERT_NE(show, seen.end());
    // The last five events are those of entering the records, after the lobby's own exit events.
    // With no stored name, the first argument of on_records_show is empty and the editor opens
    // last.
    const auto entry = std::vector<std::string>(seen.end() - 5, seen.end());
    // The server's total is asked for, to mark the credits when it differs.
    EXPECT_EQ(entry, (std::vector<std::string>{"on_records_show(," + controller->Account()->ToString() + ")",
                                               "on_rpc_get_player(Array is empty)", "on_curtain_back_set(0.5,1.5)",
                                               "on_curtain_fore_set(0,0.5)", "on_records_edit_show()"}));
    // The text above shows only what the account prints. This check proves that the event carries
    // the controller's own account object.
    const Raised& recordsShow = *(events.end() - 5);
    EXPECT_EQ(ArgObject<VantelAccount::PlayerAccount>(recordsShow.args, 1), controller->Account());

    const size_t nameMark = Mark();
    controller->Do({"end_records_name", "Ada"});
    EXPECT_EQ(store.GetString("my_name", ""), "Ada");
    // The typed name is stored at once, without waiting for the server. The connection events then
    // come before the name is sent.
    EXPECT_EQ(Since(nameMark), (std::vector<std::string>{"on_socket(hard_bit,true)", "on_socket(init)",
                                                         "on_record_loading(true)", "on_rpc_set_name(Ada)"}));

    const size_t answerMark = Mark();
    // The server may confirm a name other than the typed one. Its "Ada L." replaces "Ada" in the
    // store and is also kept under "username_save".
    auto reply = std::make_shared<nlohmann::json>(nlohmann::json{{"cmd", "set_username"}, {"username", "Ada L."}});
    controller->Do({"response_ok", reply});
    EXPECT_EQ(store.GetString("my_name", ""), "Ada L.");
    EXPECT_EQ(store.GetString("username_save", ""), "Ada L.");
    EXPECT_EQ(Since(answerMark),
              (std::vector<std::string>{"on_records_edit_hide(Array is empty)", "on_records_local(true)"}));
}

TEST_F(Menus, TheRecordsMarkTheCreditsWhileTheServersTotalIsAnother) {
    // Totals below 500 are compared as 500. So 300 here and 120 on the server match, while 600
    // against 120 is 600 against 500 and differs. A reply without credits, or one under
    // "response_ok", raises nothing.
    struct Case {
        const char* account;  // stored total
        const char* answer;   // first element of the score service's answer
        const char* reply;
        const char* raised;  // "" when nothing is raised
    } cases[] = {
        {"1200", "response_player", R"({"credits":1200,"games":3})", "on_records_verified(true)"},
        {"1200", "response_player", R"({"credits":900,"games":3})", "on_records_verified(false)"},
        {"1200", "response_game", R"({"credits":1200,"rank":2,"number":4})", "on_records_verified(true)"},
        // Both shown as the 500 the next game starts from.
        {"300", "response_player", R"({"credits":120,"games":1})", "on_records_verified(true)"},
        {"600", "response_player", R"({"credits":120,"games":1})", "on_records_verified(false)"},
        {"1200", "response_player", R"({"games":3})", ""},
        {"1200", "response_ok", R"({"credits":900})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + c.answer + " " + c.reply);
        store.SetString("account_data", std::string(c.account) + "_0_0|7:0_0_0_0|9:0_0_0_0");
        // With a name stored the editor stays closed, and the score service's answer meets the
        // plain records screen.
        store.SetString("my_name", "Ada");
        Start();
        LobbyChoice("records");
        const size_t mark = Mark();
        controller->Do({c.answer, std::make_shared<nlohmann::json>(nlohmann::json::parse(c.reply))});
        std::vector<std::string> expected;
        // For "" the first character is the terminating zero, so the expected list stays empty.
        if (*c.raised) expected.push_back(c.raised);
        EXPECT_EQ(Since(mark), expected);
    }
}

TEST_F(Menus, RecordsWithAStoredNameShowTheStatisticsAtOnce) {
    store.SetString("my_name", "Ada");
    Start();
    LobbyChoice("records");
    EXPECT_EQ(events.back().Text(), "on_records_local(true)");
    // Entering raises five events here too. The name is filled in, and the statistics take the
    // editor's place at the end.
    EXPECT_EQ((events.end() - 5)->Text(), "on_records_show(Ada," + controller->Account()->ToString() + ")");
    const size_t mark = Mark();
    Press("close");
    Result("end_curtain_back");
    EXPECT_EQ(Active(), "lobby");
    // Counted from before the close press, the hide is the second event. at() throws if there are
    // fewer.
    EXPECT_EQ(Since(mark).at(1), "on_records_hide(Array is empty)");
}

TEST_F(Menus, ServiceAnswersToTheRecordsScreen) {
    store.SetString("my_name", "Ada");
    Start();
    LobbyChoice("records");
    size_t mark = Mark();
    // None of these five is a name confirmation: another command, a text, an array without a
    // command, an error and a different word. The username "x" of the first must not replace the
    // stored one.
    controller->Do(
        {"response_ok", std::make_shared<nlohmann::json>(nlohmann::json{{"cmd", "top"}, {"username", "x"}})});
    controller->Do({"response_ok", "not json"});
    controller->Do({"response_ok", std::make_shared<nlohmann::json>(nlohmann::json::array({1, 2}))});
    controller->Do({"response_error"});
    controller->Do({"response_data", "init_okay"});
    EXPECT_TRUE(Since(mark).empty()) << "other commands change nothing";
    EXPECT_EQ(store.GetString("my_name", ""), "Ada");
    // This answer ends like a confirmed name does: the editor is hidden and the statistics are
    // shown.
    controller->Do({"response_init", "init_ok"});
    EXPECT_EQ(Since(mark),
              (std::vector<std::string>{"on_records_edit_hide(Array is empty)", "on_records_local(true)"}));
    mark = Mark();
    controller->Do({"init_ok", "init_ok"});  // not an answer: reaches Mod, ignored
    EXPECT_TRUE(Since(mark).empty());
    // The command is right but the username is a number. Unlike the answers above, this is not
    // ignored: the error leaves Do(), before anything is stored.
    EXPECT_THROW(controller->Do({"response_ok", std::make_shared<nlohmann::json>(
                                                    nlohmann::json{{"cmd", "set_username"}, {"username", 5}})}),
                 InvalidCastError);
    EXPECT_EQ(store.GetString("my_name", ""), "Ada") << "a malformed confirmation stores nothing";
}

TEST_F(Menus, TheGlobalTableAndBackWithoutCurtains) {
    store.SetString("my_name", "Ada");
    Start();
    LobbyChoice("records");
    size_t mark = Mark();
    // No curtain closes here, so the switch happens within the press and the new state can be
    // checked at once.
    Press("global");
    EXPECT_EQ(Active(), "top_score");
    EXPECT_EQ(Since(mark),
              (std::vector<std::string>{"on_records_local(false)", "on_records_gettop(Array is empty)",
                                        "on_rpc_get_top(Array is empty)", "on_top_score_show(Array is empty)"}));
    mark = Mark();
    auto table = std::make_shared<nlohmann::json>(nlohmann::json::parse(
        R"({"top":[{"rank":1,"username":"Bo","score":900}],"player":{"rank":4,"username":"Ada","score":500}})"));
    controller->Do({"response_ok", table});
    controller->Do({"response_other", table});
    controller->Do({"response_ok", 5});
    // Three inputs give two events: "response_other" raises nothing, while "response_ok" is passed
    // on even when its value is not JSON.
    ASSERT_EQ(events.size() - mark, 2u);
    EXPECT_EQ(ArgObject<nlohmann::json>(events[mark].args, 0), table) << "the same value is passed on";
    EXPECT_TRUE(events[mark + 1].args.at(0).IsNone()) << "not a JSON value: none";
    mark = Mark();
    Press("escape");  // the back key leaves as the close button does
    EXPECT_EQ(Active(), "records");
    // Coming back from the global table raises fewer events than coming from the lobby: neither
    // the curtains nor the request for the player's total is repeated.
    EXPECT_EQ(Since(mark), (std::vector<std::string>{"on_top_score_hide(Array is empty)",
                                                     "on_records_show(Ada," + controller->Account()->ToString() + ")",
                                                     "on_records_local(true)"}));
}

// ---- rules and settings -----------------------------------------------------

TEST_F(Menus, RulesShowTheRulesTextAndCloseBackToTheLobbyTheyWereOpenedFrom) {
    // Set before the rules are opened, because the text is handed over with on_rules_show on
    // entry.
    GameTexts::textRules = "Lay cards.\nWin.";
    Start();
    LobbyChoice("rules");
    EXPECT_EQ(Active(), "rules");
    EXPECT_EQ(events.back().Text(), "on_rules_show(Lay cards.\nWin.)");
    size_t mark = Mark();
    // None of these closes the rules: the arrows and "help" raise nothing, a button without a name
    // is ignored, and "end_curtain_back" is the result the records screen waits for. The rules
    // answer to "curtain_back".
    Press("arrow_left");
    Press("arrow_right");
    Press("help");
    controller->Do({"button"});
    Result("end_curtain_back");
    EXPECT_TRUE(Since(mark).empty());
    Press("escape");
    EXPECT_EQ(events.back().Text(), "on_curtain_fore_set(1,0.5,curtain_back)");
    mark = Mark();
    Result("curtain_back");
    EXPECT_EQ(Active(), "lobby") << "back where the rules were opened, not the game selection";
    const auto after = Since(mark);
    // The rules raise these three while leaving, ahead of the lobby's own entry events.
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 3),
              (std::vector<std::string>{"on_rules_hide(Array is empty)", "on_curtain_back_set(1,0)",
                                        "on_button_enable(Array is empty)"}));
}

TEST_F(Menus, RulesOpenedFromTheGameSelectionCloseBackToIt) {
    Start();
    // Entered directly and without arguments, the rules close to the game selection, although the
    // lobby was the active state before.
    controller->SetActiveLogic("rules", {});
    Press("close");
    Result("curtain_back");
    EXPECT_EQ(Active(), "select_game");
}

TEST_F(Menus, SettingsLanguageStepsFromTheSystemsThroughEveryLanguageAndIsStored) {
    Start();
    LobbyChoice("settings");
    ASSERT_EQ(Active(), "settings");
    const size_t mark = Mark();
    // Nothing is stored at first, which stands for the system's language. Four presses go through
    // the three languages and back to it as an empty text. The default "?" tells a stored empty
    // text from a missing key.
    for (const char* choice : {"english", "german", "russian", ""}) {
        Press("language");
        EXPECT_EQ(store.GetString("language", "?"), choice);
    }
    const auto raised = Since(mark);
    // Each of the four presses raises the language and then a refresh, so even indexes hold
    // languages. Index 6 is the fourth press, with its empty name.
    ASSERT_EQ(raised.size(), 8u);
    EXPECT_EQ(raised[0], "on_settings_language(english)");
    EXPECT_EQ(raised[1], "on_settings_refresh(Array is empty)");
    EXPECT_EQ(raised[4], "on_settings_language(russian)");
    EXPECT_EQ(raised[6], "on_settings_language()");
}

// The choices added to the settings: each known input stores its value and
// refreshes the panel; an unknown theme, a volume that is not a number and a
// volume out of range change nothing or are brought into range.
TEST_F(Menus, SettingsThemesVolumesAndPaceAreStoredAndBadInputsChangeNothing) {
    Start();
    LobbyChoice("settings");
    ASSERT_EQ(Active(), "settings");
    struct Case {
        Args input;
        const char* key;
        std::string text;  // expected text under `key` ("" for an integer key)
        int number;        // expected integer, or -99 for a text key
        bool refreshed;
    };
    // The rows run in order over one store, and a refused input is checked against the value the
    // row before it left: after "deck_marble" the board is still rococo. Volumes are held within 0
    // to 100, so 140 becomes 100 and -5 becomes 0. The float 0.5 is not taken as a volume, so the
    // 0 stays.
    const Case cases[] = {
        {{"button", "deck_rococo"}, "choose_game_board", "vantel.board.rococo", -99, true},
        {{"button", "deck_marble"}, "choose_game_board", "vantel.board.rococo", -99, false},
        {{"button", "felt_blue"}, "choose_game_bg", "vantel.bg.blue", -99, true},
        {{"button", "felt_"}, "choose_game_bg", "vantel.bg.blue", -99, false},
        {{"volume_music", 35}, "music_volume", "", 35, true},
        {{"volume_music", 140}, "music_volume", "", 100, true},
        {{"volume_sound", -5}, "sound_volume", "", 0, true},
        {{"volume_sound", 0.5f}, "sound_volume", "", 0, false},
        {{"button", "pace"}, "robot_pace", "", 1, true},
    };
    for (const Case& c : cases) {
        const size_t mark = Mark();
        controller->Do(c.input);
        // The number -99 picks the text reading. The defaults "?" and -1 match no row, so a key
        // that was never written fails.
        if (c.number == -99)
            EXPECT_EQ(store.GetString(c.key, "?"), c.text) << c.key;
        else
            EXPECT_EQ(store.GetInt(c.key, -1), c.number) << c.key;
        const auto raised = Since(mark);
        // Some inputs may raise more than the refresh, so its presence is looked for rather than
        // the whole list compared.
        const bool refreshed =
            std::find(raised.begin(), raised.end(), "on_settings_refresh(Array is empty)") != raised.end();
        EXPECT_EQ(refreshed, c.refreshed) << c.key << " " << c.number;
    }
    // The board's deck also becomes the deck a stored game is resumed with.
    EXPECT_EQ(store.GetString("show_select_card", "?"), "rococo");
    EXPECT_EQ(controller->CardDeck(), "rococo");
    // The pace stored as 1 by the last row reads back as Fast.
    EXPECT_EQ(VantelAccount::MainSettings::RobotPace(), VantelAccount::MainSettings::Pace::Fast);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Menus, SettingsSwitchMusicAndStepThroughTheThreeModes) {
    Start();
    LobbyChoice("settings");
    ASSERT_EQ(Active(), "settings");
    EXPECT_EQ(events.back().Text(), "on_settings_show(Array is empty)");
    size_t mark = Mark();
    // Music is on by default, so the first press turns it off and stores -1, and the second stores
    // 1.
    Press("music");
    EXPECT_FALSE(VantelAccount::MainSettings::Music());
    EXPECT_EQ(store.GetInt("music", 0), -1);
    Press("music");
    EXPECT_EQ(store.GetInt("music", 0), 1);

    // The switches expected after one press. The screen opens in click mode, so the third press
    // returns to it.
    struct Mode {
        bool click, dclick, moves;
    };
    const Mode steps[] = {{false, true, false}, {false, false, true}, {true, false, false}};
    for (const Mode& m : steps) {
        Press("moves");
        EXPECT_EQ(VantelAccount::MainSettings::CardClick(), m.click);
        EXPECT_EQ(VantelAccount::MainSettings::CardDoubleClick(), m.dclick);
        EXPECT_EQ(VantelAccount::MainSettings::CardMoves(), m.moves);
        // Every press leaves all three keys agreeing with the switches, the two that are off
        // included. Start-up then finds exactly one on and has nothing to correct.
        EXPECT_EQ(store.GetInt("card_click", 0), m.click ? 1 : -1);
        EXPECT_EQ(store.GetInt("card_dclick", 0), m.dclick ? 1 : -1);
        EXPECT_EQ(store.GetInt("card_moves", 0), m.moves ? 1 : -1);
    }
    // Two music presses and three moves presses make five refreshes, with no other event among
    // them.
    EXPECT_EQ(Since(mark), std::vector<std::string>(5, "on_settings_refresh(Array is empty)"));

    mark = Mark();
    // An unknown name, a known name in the wrong case, a button that is a truth value and an
    // unknown result all leave the screen as it is.
    Press("account");
    Press("Music");
    controller->Do({"button", true});
    Result("curtain_account");
    EXPECT_TRUE(Since(mark).empty()) << "there is no account screen";
    Press("close");
    // Taken again after the close press, so that the curtain's closing event is not counted among
    // the exit events below.
    mark = Mark();
    Result("curtain_back");
    EXPECT_EQ(Active(), "lobby");
    const auto after = Since(mark);
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 3),
              (std::vector<std::string>{"on_settings_hide(Array is empty)", "on_curtain_back_set(1,0)",
                                        "on_button_enable(Array is empty)"}));
}

}  // namespace
