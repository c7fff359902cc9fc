// Examples of the assigners' routes where the table alone says little: the
// elements an event carries beyond what is picked, an optional key, a list
// dropped or handed on whole, a condition, a route that reaches nothing; and
// every result route with the input the active state receives. Every route
// of every table is also driven in AssignerRoutesTest.

#include "BridgeTestSupport.h"

#include "bridge/AccountAssigner.h"
#include "bridge/CurtainAssigner.h"
#include "bridge/DeckAssigner.h"
#include "bridge/FieldAssigner.h"
#include "bridge/GameMenuAssigner.h"
#include "bridge/GameplayAssigner.h"
#include "bridge/LobbyAssigner.h"
#include "bridge/PlayerAssigner.h"
#include "bridge/RecordsAssigner.h"
#include "bridge/ScreenPlayerAssigner.h"
#include "bridge/SelectGameAssigner.h"
#include "bridge/SettingsAssigner.h"
#include "bridge/TableCreditsAssigner.h"
#include "bridge/ThemeAssigner.h"
#include "bridge/TopScoreAssigner.h"

#include <optional>

namespace BridgeTest {
namespace {

using Logic::Args;
using Logic::Value;
using AddAssigner = void (*)(Engine::GameObject&);

// Each instantiation is an ordinary function with the signature of AddAssigner, so a table row can
// carry an assigner type as a plain function pointer and the test body needs no template of its
// own.
template <class A>
void Add(Engine::GameObject& object) {
    object.AddComponent<A>();
}

// Shared values the tables refer to.
struct Samples {
    // MakeCard(5) calls Create(5, 0, 5), since 5 / 13 is 0 and 5 % 13 is 5; card6 becomes
    // Create(6, 0, 6). The two cards differ in their id and in the last number.
    VantelConsole::CardPtr card5 = MakeCard(5);
    VantelConsole::CardPtr card6 = MakeCard(6);
    // The views carry the ids of the two cards but hold no card: GetCard() of a FakeCardView
    // returns null.
    std::shared_ptr<Logic::ICardView> viewA = std::make_shared<FakeCardView>(5);
    std::shared_ptr<Logic::ICardView> viewB = std::make_shared<FakeCardView>(6);
    std::shared_ptr<nlohmann::json> top = std::make_shared<nlohmann::json>(nlohmann::json{{"top", 1}});
    // A new list on each call, holding the same card pointers each time. An input and its expected
    // value can therefore be built by two separate calls.
    Value cards() const { return Logic::List(card5, card6); }
    Value views() const { return Logic::List(Logic::CardViewRef(viewA), Logic::CardViewRef(viewB)); }
    Value rows() const { return Logic::List(Logic::List(card5), Args{}, Logic::List(card6), Args{}); }
};
// Built on the first call and kept until the process ends. The case tables and the test bodies
// share these pointers, so a value put in a table still refers to a living object when its test
// runs.
const Samples& S() {
    static const Samples samples;
    return samples;
}

// One row of the event direction: raise `event` with `args` and compare what the view recorded. An
// empty `expected` is a real expectation, namely that the assigner calls nothing.
struct EventCase {
    std::string label;
    AddAssigner assigner;
    std::string event;
    Args args;
    std::vector<Call> expected;  // calls on the view, in order
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.label; }

// WithParamInterface adds GetParam() to a fixture that already has its test base through
// SceneFixture.
class AssignerEvents : public SceneFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AssignerEvents, EventCallsTheNamedOperationWithTheTabledElements) {
    // The scene is built anew for each row with one view and one assigner on the same object, so
    // every recorded call comes from the route under test.
    const EventCase& c = GetParam();
    FakeView* view = nullptr;
    Load([&](Engine::Scene& s) {
        Engine::GameObject& object = s.CreateObject("view");
        view = &object.AddComponent<FakeView>();
        c.assigner(object);
    });
    Raise(c.event, c.args);
    // An assertion that ends the test, because the loop below indexes view->calls up to the
    // expected size and would read past the end of a shorter list.
    ASSERT_EQ(view->calls.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        // Compares the operation name and all arguments. The message adds the types through
        // Describe, which tells an int 1 from a float 1.
        EXPECT_EQ(view->calls[i], c.expected[i])
            << "call " << i << ": " << view->calls[i].operation << Describe(view->calls[i].args);
    }
    // Init has already entered the probe state in the first frame, but entering only raises its
    // `enters` counter. Any entry in inputs() would therefore come from the event.
    EXPECT_TRUE(inputs().empty()) << "an event alone sends nothing to the state";
}

std::vector<EventCase> EventCases() {
    const Samples& s = S();
    // An assigner either picks elements or hands on a list. DeckInit takes two of {36, "rococo",
    // "more"} and "more" is lost. The menu's Show gets {true, "x"} whole, which FakeView records
    // as one list argument, hence the extra Value(Args{...}). The lobby's Show gets an empty list
    // whatever the event carried. The curtain's optional key still fills its place: two elements
    // in, three arguments out.
    return {
        {"DeckInitExtraIgnored",
         Add<VantelBridge::DeckAssigner>,
         "on_deck_init",
         {36, "rococo", "more"},
         {{"DeckInit", {36, "rococo"}}}},
        {"DeckIgnoresOthers", Add<VantelBridge::DeckAssigner>, "on_field_init", {52}, {}},
        {"FieldIgnoresOthers", Add<VantelBridge::FieldAssigner>, "on_deck_pull", {3}, {}},
        {"PlayerInit",
         Add<VantelBridge::PlayerAssigner>,
         "on_player_init",
         {2, s.cards(), s.views(), 1.5f},
         {{"PlayerCardInit", {2, s.cards(), s.views(), 1.5f}}}},

        {"CurtainBackNoKey",
         Add<VantelBridge::CurtainAssigner>,
         "on_curtain_back_set",
         {0.7f, 0.7f},
         {{"SetBackground", {0.7f, 0.7f, ""}}}},
        {"CurtainBackKey",
         Add<VantelBridge::CurtainAssigner>,
         "on_curtain_back_set",
         {0.7f, 0.5f, "end_curtain_back"},
         {{"SetBackground", {0.7f, 0.5f, "end_curtain_back"}}}},
        {"CurtainFore",
         Add<VantelBridge::CurtainAssigner>,
         "on_curtain_fore_set",
         {1.0f, 0.0f, "end_curtain_enter", 9},
         {{"SetForeground", {1.0f, 0.0f, "end_curtain_enter"}}}},

        {"MenuShow",
         Add<VantelBridge::GameMenuAssigner>,
         "on_game_menu_show",
         {true, "x"},
         {{"Show", {Value(Args{true, "x"})}}}},
        {"LobbyShowDropsList",
         Add<VantelBridge::LobbyAssigner>,
         "on_lobby_show",
         {"x", 1},
         {{"Show", {Value(Args{})}}}},
        {"LobbyHideDropsList", Add<VantelBridge::LobbyAssigner>, "on_lobby_hide", {"x"}, {{"Hide", {Value(Args{})}}}},

        {"RecordsGetTopReachesNothing", Add<VantelBridge::RecordsAssigner>, "on_records_gettop", {}, {}},
        {"RecordsGlobalReachesNothing", Add<VantelBridge::RecordsAssigner>, "on_records_global", {}, {}},

        {"ThemeSetTakesTheSecondElement",
         Add<VantelBridge::ThemeAssigner>,
         "on_theme",
         {"set", "blue"},
         {{"SetBackground", {"blue"}}}},
        {"ThemeOtherThanSetDoesNothing", Add<VantelBridge::ThemeAssigner>, "on_theme", {"get", "blue"}, {}},
        {"ThemeBoard",
         Add<VantelBridge::ThemeAssigner>,
         "on_game_board_changed",
         {"rococo"},
         {{"SetBoard", {"rococo"}}}},
    };
}

// The label becomes part of the test name, so labels have to be unique within the table and may
// hold only letters and digits. The prefix Tables can serve both suites of this file because the
// suite name is part of the full name too.
INSTANTIATE_TEST_SUITE_P(Tables, AssignerEvents, ::testing::ValuesIn(EventCases()),
                         [](const ::testing::TestParamInfo<EventCase>& p) { return p.param.label; });

// One row of the opposite direction: the view raises `result` and the assigner turns it into input
// for the active state.
struct ResultCase {
    std::string label;
    AddAssigner assigner;
    std::string result;
    Args args;
    // Being optional keeps two outcomes apart: no input at all, and an input that is an empty
    // list.
    std::optional<Args> expected;  // nothing when absent
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.label; }

class AssignerResults : public SceneFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(AssignerResults, ResultReachesTheActiveStateAsTabled) {
    const ResultCase& c = GetParam();
    FakeView* view = nullptr;
    Load([&](Engine::Scene& s) {
        Engine::GameObject& object = s.CreateObject("view");
        view = &object.AddComponent<FakeView>();
        c.assigner(object);
    });
    // Starts at the view, as a finished animation would, and runs through the assigner and the
    // controller to ProbeState::Do before it returns.
    view->Raise(c.result, c.args);
    if (!c.expected) {
        // The streamed part is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(inputs().empty()) << "sent " << Describe(inputs().front());
        return;
    }
    // Exactly one input is required before element 0 is read; a route that sent its result twice
    // would fail here.
    ASSERT_EQ(inputs().size(), 1u);
    // The text comparison comes first for its readable failure output, with types and values side
    // by side; the check after it compares the values themselves.
    EXPECT_EQ(Describe(inputs()[0]), Describe(*c.expected));
    EXPECT_TRUE(inputs()[0] == *c.expected);
}

std::vector<ResultCase> ResultCases() {
    const Samples& s = S();
    // Refers to viewA, which the static Samples keeps alive for as long as the rows exist.
    Logic::CardViewRef a(s.viewA);
    // The first expected element is the name the state sees, which may differ from the one raised:
    // on_player_pull arrives as end_player_pull, while raising end_player_pull itself sends
    // nothing. {a, true, false} from on_button_card arrives with two names in front, five elements
    // in all. SelectFirst keeps "seven" and drops the 2, whereas LobbyOtherWholeList packs {1,
    // "x"} into a single list after the name.
    return {
        {"DeckInit", Add<VantelBridge::DeckAssigner>, "end_deck_init", {}, Args{"end_deck_init"}},
        {"DeckSync", Add<VantelBridge::DeckAssigner>, "end_deck_sync", {}, Args{"end_deck_sync"}},
        {"DeckPull", Add<VantelBridge::DeckAssigner>, "end_deck_pull", {s.views()}, Args{"end_deck_pull", s.views()}},
        {"DeckOther", Add<VantelBridge::DeckAssigner>, "end_deck_other", {1}, std::nullopt},

        {"FieldAddDropsList", Add<VantelBridge::FieldAssigner>, "end_field_add", {s.card5, a}, Args{"end_field_add"}},
        {"FieldClick", Add<VantelBridge::FieldAssigner>, "end_field_click", {}, Args{"end_field_click"}},

        {"PlayerButton",
         Add<VantelBridge::PlayerAssigner>,
         "on_button_card",
         {a, true, false},
         Args{"button", "card", a, true, false}},
        {"PlayerInit", Add<VantelBridge::PlayerAssigner>, "on_player_init", {2}, Args{"end_player_init", 2}},
        {"PlayerPull",
         Add<VantelBridge::PlayerAssigner>,
         "on_player_pull",
         {s.card5, a},
         Args{"end_player_pull", s.card5, a}},
        {"PlayerPush",
         Add<VantelBridge::PlayerAssigner>,
         "on_player_push",
         {s.card6, a},
         Args{"end_player_push", s.card6, a}},
        {"PlayerOther", Add<VantelBridge::PlayerAssigner>, "end_player_pull", {s.card5, a}, std::nullopt},

        {"CurtainKey", Add<VantelBridge::CurtainAssigner>, "end_curtain_enter", {}, Args{"end_curtain_enter"}},
        {"CurtainEmptyKey", Add<VantelBridge::CurtainAssigner>, "", {}, Args{""}},

        {"MenuButton", Add<VantelBridge::GameMenuAssigner>, "menu_button", {"exit"}, Args{"menu_button", "exit"}},

        {"LobbyButton", Add<VantelBridge::LobbyAssigner>, "on_button", {"new_game"}, Args{"button", "new_game"}},
        {"LobbyOtherWholeList",
         Add<VantelBridge::LobbyAssigner>,
         "end_lobby",
         {1, "x"},
         Args{"end_lobby", Value(Args{1, "x"})}},

        {"SelectFirst", Add<VantelBridge::SelectGameAssigner>, "on_button", {"seven", 2}, Args{"on_button", "seven"}},
        {"SettingsFirst", Add<VantelBridge::SettingsAssigner>, "on_button", {"music"}, Args{"on_button", "music"}},
        {"AccountButton", Add<VantelBridge::AccountAssigner>, "close", {}, Args{"button", "close"}},

        {"RecordsButton", Add<VantelBridge::RecordsAssigner>, "button", {"close"}, Args{"button", "close"}},
        {"RecordsName",
         Add<VantelBridge::RecordsAssigner>,
         "end_records_name",
         {"Ann"},
         Args{"end_records_name", "Ann"}},
        {"RecordsOther", Add<VantelBridge::RecordsAssigner>, "close", {}, std::nullopt},

        {"TopFirst", Add<VantelBridge::TopScoreAssigner>, "on_button", {"close"}, Args{"on_button", "close"}},
        {"CreditsWholeList",
         Add<VantelBridge::TableCreditsAssigner>,
         "on_button",
         {"lobby"},
         Args{"on_button", Value(Args{"lobby"})}},

        {"GameplayNone", Add<VantelBridge::GameplayAssigner>, "end_anything", {1}, std::nullopt},
        {"PlayersCountNone", Add<VantelBridge::ScreenPlayerAssigner>, "end_anything", {1}, std::nullopt},
    };
}

INSTANTIATE_TEST_SUITE_P(Tables, AssignerResults, ::testing::ValuesIn(ResultCases()),
                         [](const ::testing::TestParamInfo<ResultCase>& p) { return p.param.label; });

// ---- failures and deliveries over several assigners ------------------------

class AssignerTableFailures : public SceneFixture {
protected:
    // Null until LoadWith has run; a test calls that first.
    FakeView* view = nullptr;
    template <class A>
    void LoadWith() {
        Load([&](Engine::Scene& s) {
            Engine::GameObject& object = s.CreateObject("view");
            view = &object.AddComponent<FakeView>();
            object.AddComponent<A>();
        });
    }
};

// The on_player_init row reads four elements and gets three. The exception passes out of the
// delivery to the caller of Raise, and no call is recorded, so a partly filled call never reaches
// the view.
TEST_F(AssignerTableFailures, EventShorterThanItsRowFailsAtTheRaiser) {
    LoadWith<VantelBridge::PlayerAssigner>();
    EXPECT_THROW(Raise("on_player_init", {2, S().cards(), S().views()}), std::out_of_range);
    EXPECT_TRUE(view->calls.empty());
}

// The cast fails before DeckPull is entered, even though 13.0f has an exact int value, so the view
// records nothing.
TEST_F(AssignerTableFailures, ElementOfAnotherTypeFailsTheCall) {
    LoadWith<VantelBridge::DeckAssigner>();
    // A float where the deck reads an int: no conversion is made.
    EXPECT_THROW(Raise("on_deck_pull", {13.0f}), Logic::InvalidCastError);
    EXPECT_TRUE(view->calls.empty());
}

// Seat 0 is a valid first argument and the second is a list as required; the type of its elements
// alone makes the call fail.
TEST_F(AssignerTableFailures, ListOfAnotherElementTypeFailsTheCall) {
    LoadWith<VantelBridge::PlayerAssigner>();
    // Card views where a list of cards is expected.
    EXPECT_THROW(Raise("on_player_info", {0, S().views()}), Logic::InvalidCastError);
    EXPECT_TRUE(view->calls.empty());
}

// The menu_button row sends the first element along with the name. With an empty list the
// exception comes back through the view's own Raise, and the state receives no shortened input.
TEST_F(AssignerTableFailures, ResultWithoutTheElementItsRowReadsFailsAtTheComponent) {
    LoadWith<VantelBridge::GameMenuAssigner>();
    EXPECT_THROW(view->Raise("menu_button", {}), std::out_of_range);
    EXPECT_TRUE(inputs().empty());
}

TEST_F(AssignerTableFailures, ResultWhileNoStateIsActiveIsDropped) {
    LoadWith<VantelBridge::DeckAssigner>();
    // Has to follow LoadWith, whose first frame makes the probe state active. The controller still
    // owns the state afterwards, so inputs() can be read.
    controller().SetActiveLogic("", {});
    EXPECT_NO_THROW(view->Raise("end_deck_init"));
    EXPECT_TRUE(inputs().empty());
}

class AssignerDeliveries : public SceneFixture {};

TEST_F(AssignerDeliveries, ResetEmptiesDeckFieldAndEverySeatInOneDeliveryInSubscriptionOrder) {
    // Filled in creation order: deck, field, then the four seats. The expected journal below
    // follows the same order.
    std::vector<FakeView*> views;
    Load([&](Engine::Scene& s) {
        auto add = [&](const char* name, AddAssigner assigner) {
            Engine::GameObject& object = s.CreateObject(name);
            views.push_back(&object.AddComponent<FakeView>());
            assigner(object);
        };
        add("deck", Add<VantelBridge::DeckAssigner>);
        add("field", Add<VantelBridge::FieldAssigner>);
        for (const char* seat : {"seat0", "seat1", "seat2", "seat3"}) add(seat, Add<VantelBridge::PlayerAssigner>);
    });
    // Gets one entry per view whenever the handler runs. A view without a call yet gives "-", so a
    // handler that ran too early would show up in the comparison rather than read back() of an
    // empty list.
    std::vector<std::string> journal;
    controller().SubscribeOnGlobalEvent(Logic::DLogicHandler([&](const void*, Logic::LogicEventArgs&) {
        // Subscribed last: by the time it runs every view has been reset.
        for (FakeView* v : views) journal.push_back(v->calls.empty() ? "-" : v->calls.back().operation);
    }));
    Raise("on_reset");
    // Six entries for six views also show that the event was delivered once; a second delivery
    // would make twelve.
    EXPECT_EQ(journal, (std::vector<std::string>{"Reset", "FieldReset", "PlayerReset", "PlayerReset", "PlayerReset",
                                                 "PlayerReset"}));
}

TEST_F(AssignerDeliveries, GameStartSetsTheLayoutAndShowsThePlayArea) {
    FakeView* field = nullptr;
    FakeView* play = nullptr;
    Load([&](Engine::Scene& s) {
        Engine::GameObject& f = s.CreateObject("field");
        field = &f.AddComponent<FakeView>();
        f.AddComponent<VantelBridge::FieldAssigner>();
        Engine::GameObject& p = s.CreateObject("play");
        play = &p.AddComponent<FakeView>();
        p.AddComponent<VantelBridge::GameplayAssigner>();
    });
    // One event, two routes: the field's row picks the 7 as an int, while the play area gets the
    // whole list as a single argument.
    Raise("on_game_start", {7});
    ASSERT_EQ(field->calls.size(), 1u);
    // The extra parentheses keep the macro from splitting the braced value at its comma.
    EXPECT_EQ(field->calls[0], (Call{"SetSettings", {7}}));
    ASSERT_EQ(play->calls.size(), 1u);
    EXPECT_EQ(play->calls[0], (Call{"Show", {Value(Args{7})}}));
}

TEST_F(AssignerDeliveries, CurtainResultWithoutKeyReachesTheStateAsTheEmptyName) {
    FakeView* curtain = nullptr;
    Load([&](Engine::Scene& s) {
        Engine::GameObject& object = s.CreateObject("curtain");
        curtain = &object.AddComponent<FakeView>();
        object.AddComponent<VantelBridge::CurtainAssigner>();
    });
    // Starts a round trip: two elements and no key go in, and what the view was given in place of
    // the key is raised again as a result name.
    Raise("on_curtain_back_set", {0.7f, 0.7f});
    ASSERT_EQ(curtain->calls.size(), 1u);
    // Index 2 is the third argument, after the two floats.
    const std::string key = Logic::ArgString(curtain->calls[0].args, 2);
    curtain->Raise(key);
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_TRUE(inputs()[0] == (Args{""}));
}

}  // namespace
}  // namespace BridgeTest
