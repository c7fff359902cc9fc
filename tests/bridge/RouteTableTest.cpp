// How a route table is read: what each pick takes from a record, which route
// is taken, what reaches a view and the state, what counts as served, and how
// a table prints.

#include "BridgeTestSupport.h"

#include "bridge/RouteTable.h"
#include "logic/EventWatch.h"

namespace BridgeTest {
namespace {

using Logic::Args;
using Logic::Value;
using VantelBridge::Pick;
using VantelBridge::Reply;
using VantelBridge::RouteTable;

// An assigner whose table a test gives.
class TableAssigner : public VantelBridge::AssignerBase {
public:
    ENGINE_COMPONENT(TableAssigner)
    explicit TableAssigner(RouteTable table) : routes(std::move(table)) {}
    const RouteTable& ReachableRoutes() const override { return routes; }

    // Target of a Handle route, which calls the assigner itself and not an operation of the view.
    void Count(const Logic::LogicEventArgs& args) { handled.push_back(args.EventName()); }
    std::vector<std::string> handled;

private:
    RouteTable routes;
};

struct ReplyCase {
    // Becomes part of the test's name, so it must be unique and hold nothing but letters, digits
    // and underscores.
    std::string label;
    Reply reply;
    Args expected;
};

// GoogleTest finds this through the argument's type, so it has to stay in ReplyCase's namespace;
// failures then show the label instead of raw bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.label; }

class Replies : public ::testing::TestWithParam<ReplyCase> {};

// Build needs no scene or view: it takes the reply's parts in the order they were added and
// appends what each picks from the record.
TEST_P(Replies, TheResultGivesTheStateWhatTheReplyPicks) {
    const Logic::LogicEventArgs result("end_x", {1, "x", 2.5f});
    const Args input = GetParam().reply.Build(result);
    EXPECT_TRUE(input == GetParam().expected) << Describe(input);
}

// The record has three elements, so Elements({2, 0}) yields 2.5f then 1, and Optional(5, "none")
// lies past the end and yields its fallback. WholeList adds three elements after the name, four in
// all; ListAsOne adds one element that is itself a list, two in all.
INSTANTIATE_TEST_SUITE_P(
    Picks, Replies,
    ::testing::Values(
        ReplyCase{"NameOnly", Reply().Name(), {"end_x"}},
        ReplyCase{"ElementsInTheOrderGiven", Reply().Name().Then(Pick::Elements({2, 0})), {"end_x", 2.5f, 1}},
        ReplyCase{"OptionalPresentAndAbsent",
                  Reply().Then(Pick::Elements({Pick::Optional(1, "none"), Pick::Optional(5, "none")})),
                  {"x", "none"}},
        ReplyCase{"WholeListSpread", Reply().Name().Then(Pick::WholeList()), {"end_x", 1, "x", 2.5f}},
        ReplyCase{"ListAsOneElement", Reply().Name().Then(Pick::ListAsOne()), {"end_x", Value(Args{1, "x", 2.5f})}},
        ReplyCase{"EmptyListAddsNothing", Reply().Name().Then(Pick::EmptyList()), {"end_x"}},
        ReplyCase{"TextsThenName", Reply().Text("button").Text("card").Name(), {"button", "card", "end_x"}}),
    [](const ::testing::TestParamInfo<ReplyCase>& p) { return p.param.label; });

TEST(RouteTable, AnElementTheRecordLacksFailsNamingTheRecordAndTheIndex) {
    const Logic::LogicEventArgs result("end_short", {1});
    // EXPECT_THROW would check the type but not the text. Element 0 exists, so the failure has to
    // come from index 3, and FAIL catches a Build that returns normally.
    try {
        Reply().Then(Pick::Elements({0, 3})).Build(result);
        FAIL() << "a missing element was read";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("'end_short' carries 1 argument(s), but element 3 is read"),
                  std::string::npos)
            << e.what();
    }
}

TEST(RouteTable, PrintsOneRouteALineWithTheArrowsInOneColumn) {
    const RouteTable table = RouteTable::Serving("DeckController")
                                 .On("on_a", "Show", Pick::WholeList())
                                 .On("on_longer", "SetBackground", Pick::Elements({0, Pick::Optional(2, "")}))
                                 .When(1, "set")
                                 .On("on_b", "Reset")
                                 .Result("end_a", Reply().Text("button").Then(Pick::Elements({0})))
                                 .AnyResult(Reply().Name().Then(Pick::ListAsOne()));
    // Each section is padded to its own longest left side. The on_longer route with its condition
    // takes 28 characters, so "on_a" with its quotes, 6 characters, gets 22 of padding; the
    // results align to the 9 characters of "any other".
    EXPECT_EQ(table.Describe(),
              "events\n"
              "  \"on_a\"                       -> Show(the list)\n"
              "  \"on_longer\" when #1 is \"set\" -> SetBackground(#0, #2 or \"\")\n"
              "  \"on_b\"                       -> Reset()\n"
              "results\n"
              "  \"end_a\"   -> [\"button\", #0]\n"
              "  any other -> [name, [the list]]\n");
}

// ---- through a scene ---------------------------------------------------------

class Routes : public SceneFixture {
protected:
    FakeView* view = nullptr;
    TableAssigner* assigner = nullptr;
    void LoadWith(RouteTable table) {
        Load([&](Engine::Scene& s) {
            Engine::GameObject& object = s.CreateObject("view");
            view = &object.AddComponent<FakeView>();
            // The table is moved out here, so this function can run only once per LoadWith; a
            // second run would get a moved-from table.
            assigner = &object.AddComponent<TableAssigner>(std::move(table));
        });
    }
    std::vector<std::string> Operations() const {
        std::vector<std::string> out;
        for (const Call& call : view->calls) out.push_back(call.operation);
        return out;
    }
};

TEST_F(Routes, TheFirstRouteThatMatchesIsTakenAndOneWhoseConditionFailsIsPassedOver) {
    LoadWith(RouteTable::Serving("FakeView")
                 .On("on_x", "ShowFast")
                 .When(0, "fast")
                 .On("on_x", "HideFast")
                 .On("on_x", "Reset"));
    // When binds to the On just before it, so only ShowFast is conditional. "fast" would fit all
    // three routes, but the first match ends the search; "slow" fails the condition and stops at
    // HideFast, so Reset is never reached.
    Raise("on_x", {"fast"});
    Raise("on_x", {"slow"});
    EXPECT_EQ(Operations(), (std::vector<std::string>{"ShowFast", "HideFast"}));
    // The condition reads element 0: an event without it fails at its raiser.
    EXPECT_THROW(Raise("on_x"), std::out_of_range);
}

TEST_F(Routes, AListReachesTheCollectingOperationAndElementsOnlyAnOperationOfTheirCount) {
    LoadWith(RouteTable::Serving("FakeView")
                 .On("on_list", "Show", Pick::WholeList())
                 .On("on_empty", "Show", Pick::EmptyList())
                 .On("on_none", "Show")
                 .On("on_one", "SetBackground", Pick::Elements({1})));
    Raise("on_list", {1, "x"});
    Raise("on_empty", {1, "x"});
    Raise("on_none", {1, "x"});  // Show takes one (collecting) parameter, not none
    Raise("on_one", {0.5f, "blue"});
    // Four events, three calls: on_none offers no argument where Show needs one. A list counts as
    // a single argument, so {1, "x"} arrives wrapped in one Value and an empty list still calls
    // Show.
    ASSERT_EQ(view->calls.size(), 3u);
    EXPECT_EQ(view->calls[0], (Call{"Show", {Value(Args{1, "x"})}}));
    EXPECT_EQ(view->calls[1], (Call{"Show", {Value(Args{})}}));
    // Of the two SetBackground overloads, the one taking one argument.
    EXPECT_EQ(view->calls[2], (Call{"SetBackground", {"blue"}}));
}

TEST_F(Routes, ARoutedEventCountsAsServedEvenWhenItReachesNoOperationAndAnUnroutedOneDoesNot) {
    LoadWith(RouteTable::Serving("FakeView")
                 .On("on_missing", "NoSuchOperation")
                 .On("on_when", "Reset")
                 .When(0, "yes")
                 .Handle("on_own", "Count", &TableAssigner::Count));
    const auto servedBy = [&](const std::string& name, Args args) {
        // ServedCount is a running total, so each check takes the difference around one Raise.
        const std::uint64_t before = Logic::EventWatch::ServedCount();
        Raise(name, std::move(args));
        return Logic::EventWatch::ServedCount() - before;
    };
    // Served means that a route was taken: the view has no NoSuchOperation, yet the event counts.
    // The condition of on_when fails on "no", so it counts no more than on_other, which has no
    // route.
    EXPECT_EQ(servedBy("on_missing", {}), 1u);
    EXPECT_EQ(servedBy("on_when", {"no"}), 0u);
    EXPECT_EQ(servedBy("on_other", {}), 0u);
    EXPECT_EQ(servedBy("on_own", {}), 1u);
    EXPECT_TRUE(view->calls.empty());
    EXPECT_EQ(assigner->handled, (std::vector<std::string>{"on_own"}));
}

TEST_F(Routes, AResultFollowsTheFirstRouteThatNamesItAndOneNoRouteNamesIsDropped) {
    LoadWith(RouteTable::Serving("FakeView")
                 .Result("end_a", Reply().Text("first"))
                 .Result("end_a", Reply().Text("second"))
                 .Result("end_b", Reply().Name()));
    view->Raise("end_a");
    view->Raise("end_c");
    view->Raise("end_b");
    // Three results, two inputs: end_a stops at its first route, and end_c, with no route and no
    // AnyResult in the table, is dropped without holding up end_b.
    ASSERT_EQ(inputs().size(), 2u);
    EXPECT_TRUE(inputs()[0] == (Args{"first"})) << Describe(inputs()[0]);
    EXPECT_TRUE(inputs()[1] == (Args{"end_b"})) << Describe(inputs()[1]);
}

}  // namespace
}  // namespace BridgeTest
