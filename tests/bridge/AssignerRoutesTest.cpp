// Every assigner's route table held against what it routes: the event names
// the states raise, the result names the views give, the operations of the
// view it serves (the real view classes' operation tables), and the printed
// tables in bridge/README.md.

#include "BridgeTestSupport.h"

#include "bridge/AccountAssigner.h"
#include "bridge/CurtainAssigner.h"
#include "bridge/DeckAssigner.h"
#include "bridge/FieldAssigner.h"
#include "bridge/GameMenuAssigner.h"
#include "bridge/GameUnitAssigner.h"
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
#include "bridge/UniversalAssigner.h"
#include "logic/EventNames.h"
#include "views/AccountController.h"
#include "views/CurtainController.h"
#include "views/DeckController.h"
#include "views/FieldController.h"
#include "views/GameMenuController.h"
#include "views/GameplayController.h"
#include "views/LobbyController.h"
#include "views/PlayerController.h"
#include "views/RecordsController.h"
#include "views/ScreenPlayerController.h"
#include "views/SelectGameController.h"
#include "views/SettingsController.h"
#include "views/TableCreditsController.h"
#include "views/ThemeController.h"
#include "views/TopScoreController.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace BridgeTest {
namespace {

using Logic::Args;
using VantelBridge::OperationTable;
using VantelBridge::RouteTable;

// Checks the assigners' route tables from several sides, using one list that pairs a name with its
// table and a function adding the assigner to an object. Tables are compared as data with the
// names read from the source text of logic/EventNames.h and with the operations of the real views.
// The parameterized test then puts an assigner next to a recording view, raises sample events and
// checks the calls that arrive. Finally the printed tables are compared with the README. A new
// assigner therefore needs an entry in the list, its view in Views(), sample events in Payloads()
// and a fresh README section.
struct Assigner {
    std::string name;
    const RouteTable* routes;
    void (*add)(Engine::GameObject&);
};

// GoogleTest finds this function through the argument's namespace and uses it to print the test
// parameter, so failures show the assigner's name and not the raw bytes of the struct.
void PrintTo(const Assigner& a, std::ostream* os) { *os << a.name; }

// Wraps the member template in a plain function, so assigners of different classes can be created
// through one pointer type.
template <class A>
void Add(Engine::GameObject& object) {
    object.AddComponent<A>();
}

template <class A>
Assigner Of(const char* name) {
    // The address of the class's table is stored, not a copy, so Routes() has to return a table
    // that outlives the list.
    return {name, &A::Routes(), Add<A>};
}

// The universal assigner's table for three stand-in names.
const RouteTable& UniversalSample() {
    // The table must be one lasting object: the list keeps its address, and a test recognises the
    // universal assigner by comparing that address.
    static const RouteTable table =
        VantelBridge::UniversalAssigner::RoutesFor("<nameEventShow>", "<nameEventHide>", "<nameEventDo>");
    return table;
}

// Every assigner of the bridge, in the order the README prints them.
const std::vector<Assigner>& Assigners() {
    // The order is part of the expected README text, so moving an entry changes the printed
    // tables. The last entry has no function to add it, which keeps it out of the delivery tests.
    static const std::vector<Assigner> all = {
        Of<VantelBridge::AccountAssigner>("AccountAssigner"),
        Of<VantelBridge::CurtainAssigner>("CurtainAssigner"),
        Of<VantelBridge::DeckAssigner>("DeckAssigner"),
        Of<VantelBridge::FieldAssigner>("FieldAssigner"),
        Of<VantelBridge::GameMenuAssigner>("GameMenuAssigner"),
        Of<VantelBridge::GameUnitAssigner>("GameUnitAssigner"),
        Of<VantelBridge::GameplayAssigner>("GameplayAssigner"),
        Of<VantelBridge::LobbyAssigner>("LobbyAssigner"),
        Of<VantelBridge::PlayerAssigner>("PlayerAssigner"),
        Of<VantelBridge::RecordsAssigner>("RecordsAssigner"),
        Of<VantelBridge::ScreenPlayerAssigner>("ScreenPlayerAssigner"),
        Of<VantelBridge::SelectGameAssigner>("SelectGameAssigner"),
        Of<VantelBridge::SettingsAssigner>("SettingsAssigner"),
        Of<VantelBridge::TableCreditsAssigner>("TableCreditsAssigner"),
        Of<VantelBridge::ThemeAssigner>("ThemeAssigner"),
        Of<VantelBridge::TopScoreAssigner>("TopScoreAssigner"),
        {"UniversalAssigner", &UniversalSample(), nullptr},
    };
    return all;
}

// The operation tables of the views the assigners serve, by class name.
const std::map<std::string, const OperationTable*>& Views() {
    // The key is the class name the operation table reports, and a route table's ViewClass() must
    // equal it to be found. Two tables reporting the same name would leave just the later one in
    // the map.
    static const std::map<std::string, const OperationTable*> views = [] {
        std::map<std::string, const OperationTable*> out;
        for (const OperationTable* table : {
                 &VantelBridge::GameComponent::Operations(),
                 &VantelViews::AccountController::Operations(),
                 &VantelViews::CurtainController::Operations(),
                 &VantelViews::DeckController::Operations(),
                 &VantelViews::FieldController::Operations(),
                 &VantelViews::GameMenuController::Operations(),
                 &VantelViews::GameplayController::Operations(),
                 &VantelViews::LobbyController::Operations(),
                 &VantelViews::PlayerController::Operations(),
                 &VantelViews::RecordsController::Operations(),
                 &VantelViews::ScreenPlayerController::Operations(),
                 &VantelViews::SelectGameController::Operations(),
                 &VantelViews::SettingsController::Operations(),
                 &VantelViews::TableCreditsController::Operations(),
                 &VantelViews::ThemeController::Operations(),
                 &VantelViews::TopScoreController::Operations(),
             })
            out[table->ClassName()] = table;
        return out;
    }();
    return views;
}

// A file that cannot be opened gives an empty text and no error here. The callers notice it:
// NamesIn misses its namespace, and the README test misses its marker lines.
std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(VANTEL_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The texts of the constants in namespace `space` of logic/EventNames.h.
std::set<std::string> NamesIn(const std::string& space) {
    const std::string header = ReadSource("logic/EventNames.h");
    // The body is cut out by its opening line and its closing comment, so both must keep this
    // exact spelling, down to the two spaces before the slashes. Without the opening line the
    // expectation below reports it and substr then throws; without the closing one the body runs
    // to the end of the header.
    const auto begin = header.find("namespace " + space + " {");
    const auto end = header.find("}  // namespace " + space, begin);
    EXPECT_NE(begin, std::string::npos) << "logic/EventNames.h has no namespace " << space;
    std::set<std::string> names;
    const std::string body = header.substr(begin, end - begin);
    // Captures the text between the quotes: constexpr const char* OnDeckPull = "on_deck_pull"
    // yields on_deck_pull. The spaces are matched literally, so a declaration broken across two
    // lines is not seen, and its name would be reported as unknown when a route uses it.
    static const std::regex constant(R"re(constexpr const char\* \w+ = "([^"]*)")re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), constant); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

bool NoViewServes(const std::string& event) {
    // The parameter is a std::string, so the comparison is by characters and not by the address of
    // the constant.
    return std::any_of(std::begin(Events::NoViewServes), std::end(Events::NoViewServes),
                       [&](const char* name) { return event == name; });
}

// The operations of `view` a route with `route`'s pick reaches by name.
std::vector<const VantelBridge::Operation*> Reached(const OperationTable& view, const VantelBridge::EventRoute& route) {
    std::vector<const VantelBridge::Operation*> out;
    for (const VantelBridge::Operation& op : view.Operations()) {
        // A view may have several operations of one name, so the search goes on after a match and
        // collects those that fit.
        if (op.Name() != route.operation) continue;
        // A list reaches an operation that collects it; elements one that
        // takes exactly that many.
        const bool fits = route.pick.IsList() ? op.IsCollecting() && op.ParameterCount() == 1
                                              : op.ParameterCount() == route.pick.ArgumentCount();
        if (fits) out.push_back(&op);
    }
    // An empty result means that the route reaches nothing. Just names and argument counts were
    // compared; whether the types agree is left to the delivery test.
    return out;
}

TEST(AssignerRoutes, EveryAssignerOfTheBridgeIsHeldAgainstItsTable) {
    std::set<std::string> listed;
    for (const Assigner& a : Assigners()) listed.insert(a.name);
    int found = 0;
    // The folder itself is the reference, so an assigner header added there fails this test until
    // its class is in the list.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VANTEL_SOURCE_DIR) + "/bridge")) {
        const std::string file = entry.path().filename().string();
        // "Assigner.h" has 10 characters; the length is tested first because a shorter name would
        // make the unsigned subtraction wrap around. "DeckAssigner.h" passes and is looked up as
        // "DeckAssigner" once its last two characters are cut, while "AssignerBase.h" has another
        // ending and is skipped.
        if (file == "IAssigner.h" || file.size() < 10 || file.substr(file.size() - 10) != "Assigner.h") continue;
        ++found;
        EXPECT_TRUE(listed.count(file.substr(0, file.size() - 2)))
            << "bridge/" << file << " is not in this test's list of assigners";
    }
    // An empty folder would let the loop pass without checking anything, so at least one header
    // must have been found.
    EXPECT_GT(found, 0) << "no assigner header found under " << VANTEL_SOURCE_DIR << "/bridge";
}

TEST(AssignerRoutes, EveryEventRoutedIsANamedEventAndEveryResultANamedEventOrAnswer) {
    const std::set<std::string> events = NamesIn("Events");
    const std::set<std::string> answers = NamesIn("Answers");
    // One known name of either kind proves that the header was read and the pattern still matches.
    // Otherwise the routes below would be blamed for a failure in the reading.
    ASSERT_TRUE(events.count("on_deck_pull")) << "the reading of logic/EventNames.h found no events";
    ASSERT_TRUE(answers.count("end_deck_pull")) << "the reading of logic/EventNames.h found no answers";
    for (const Assigner& a : Assigners()) {
        if (a.routes == &UniversalSample()) continue;  // its names are set in the scene
        for (const auto& route : a.routes->EventRoutes())
            EXPECT_TRUE(events.count(route.event)) << a.name << " routes \"" << route.event << "\", no Events:: name";
        for (const auto& route : a.routes->ResultRoutes()) {
            // Such a route is not bound to one result name, so there is no name to look up.
            if (route.any) continue;
            // A result may carry the name of an event as well as that of an answer, so either set
            // is enough.
            EXPECT_TRUE(events.count(route.result) || answers.count(route.result))
                << a.name << " routes the result \"" << route.result << "\", no Events:: or Answers:: name";
        }
    }
}

TEST(AssignerRoutes, EveryRouteCallsAnOperationItsViewHasWithTheArgumentsItPicks) {
    for (const Assigner& a : Assigners()) {
        SCOPED_TRACE(a.name);
        const RouteTable& table = *a.routes;
        // Without a view there is no operation to call, so a route of such a table is valid only
        // if it brings its own handler. The comparison with a view is then skipped.
        if (table.ViewClass().empty()) {
            for (const auto& route : table.EventRoutes())
                EXPECT_TRUE(route.handler) << "\"" << route.event << "\" calls " << route.operation
                                           << " on no view: a table that serves none only has handlers";
            continue;
        }
        const auto view = Views().find(table.ViewClass());
        // The iterator is dereferenced below, so an unknown view ends the test here, and the
        // assigners after it are not examined in that run.
        ASSERT_NE(view, Views().end()) << "serves " << table.ViewClass() << ", which this test does not know";
        for (const auto& route : table.EventRoutes()) {
            const bool reached = !Reached(*view->second, route).empty();
            // Both conditions are needed: an event listed as unserved is excused only while it
            // really reaches nothing, and any other event without an operation fails on the next
            // line.
            if (NoViewServes(route.event) && !reached) continue;  // known to reach nothing
            EXPECT_TRUE(reached) << "\"" << route.event << "\" calls " << table.ViewClass() << "." << route.operation
                                 << "(" << route.pick.Describe() << "), which that view does not have";
        }
    }
}

// The watch takes an event of Events::NoViewServes that reaches no one for no
// fault: a view that serves one would hide its going missing.
TEST(AssignerRoutes, NoEventThatNoViewServesReachesAnOperationOfItsAssignersView) {
    for (const char* event : Events::NoViewServes) {
        for (const Assigner& a : Assigners()) {
            const auto view = Views().find(a.routes->ViewClass());
            // Covers tables that serve no view as well as views missing from the map; the test
            // above reports the latter.
            if (view == Views().end()) continue;
            for (const auto& route : a.routes->EventRoutes()) {
                // Fails only if the route is for this event and also finds an operation. The
                // exemption has then outlived its reason and would hide a later loss of that
                // operation.
                EXPECT_FALSE(route.event == event && !Reached(*view->second, route).empty())
                    << a.name << " calls " << a.routes->ViewClass() << "." << route.operation << " for \"" << event
                    << "\": take it out of Events::NoViewServes";
            }
        }
    }
}

// ---- each route with an event as the states raise it -------------------------

// One event of every name a table routes, with arguments of the types the
// states give them.
const std::map<std::string, Args>& Payloads() {
    // Built once, on first use. The delivery test looks up the events its tables route and stops
    // at one without an entry, so a new route to a view needs a sample here with the types the
    // states really send.
    static const std::map<std::string, Args> payloads = [] {
        const VantelConsole::CardPtr card5 = MakeCard(5);
        const VantelConsole::CardPtr card6 = MakeCard(6);
        // Static, so that the card views live as long as the samples that refer to them; the map
        // outlasts the function that fills it.
        static const std::shared_ptr<Logic::ICardView> viewA = std::make_shared<FakeCardView>(5);
        static const std::shared_ptr<Logic::ICardView> viewB = std::make_shared<FakeCardView>(6);
        const Logic::Value cards = Logic::List(card5, card6);
        const Logic::Value views = Logic::List(Logic::CardViewRef(viewA), Logic::CardViewRef(viewB));
        // Four rows, of which the second and fourth are empty, so nested lists are delivered with
        // gaps as well as with cards.
        const Logic::Value rows = Logic::List(Logic::List(card5), Args{}, Logic::List(card6), Args{});
        const auto top = std::make_shared<nlohmann::json>(nlohmann::json{{"top", 1}});
        return std::map<std::string, Args>{
            {Events::OnAccountHide, {}},
            {Events::OnAccountShow, {"a"}},
            {Events::OnCurtainBackSet, {0.7f, 0.7f}},
            {Events::OnCurtainFastHide, {}},
            {Events::OnCurtainFastShow, {}},
            {Events::OnCurtainForeSet, {1.0f, 0.0f, Answers::EndCurtainEnter}},
            {Events::OnDeckInit, {52, "satin"}},
            {Events::OnDeckPull, {13}},
            {Events::OnDeckSync, {20, "easesee"}},
            {Events::OnFieldAdd, {card5, Logic::CardViewRef(viewA)}},
            {Events::OnFieldInit, {52}},
            {Events::OnFieldSync, {rows, views}},
            {Events::OnGameBgChanged, {"green"}},
            {Events::OnGameBoardChanged, {"rococo"}},
            {Events::OnGameEnd, {}},
            {Events::OnGameMenuHide, {}},
            {Events::OnGameMenuMoves, {}},
            {Events::OnGameMenuMusic, {true}},
            {Events::OnGameMenuShow, {true, "x"}},
            {Events::OnGameOverHide, {}},
            {Events::OnGameOverShow, {3, "x"}},
            {Events::OnGameStart, {7}},
            {Events::OnLobbyContinue, {true}},
            {Events::OnLobbyHide, {}},
            {Events::OnLobbyShow, {}},
            {Events::OnPlayerInfo, {0, cards}},
            {Events::OnPlayerInit, {2, cards, views, 1.5f}},
            {Events::OnPlayerName, {1, "Robot"}},
            {Events::OnPlayerPull, {3, card6}},
            {Events::OnPlayerReverseCard, {Logic::CardViewRef(viewB)}},
            {Events::OnPlayerShow, {1, cards}},
            {Events::OnPlayerSort, {2}},
            {Events::OnPlayerSync, {0, cards, views}},
            {Events::OnPlayersCount, {4}},
            {Events::OnRecordsEditHide, {}},
            {Events::OnRecordsEditShow, {"Ann"}},
            {Events::OnRecordsGettop, {}},
            {Events::OnRecordsGlobal, {}},
            {Events::OnRecordsHide, {}},
            {Events::OnRecordsLocal, {true}},
            {Events::OnRecordsShow, {card5}},
            {Events::OnRecordsVerified, {false}},
            {Events::OnReset, {}},
            {Events::OnSelectAsk, {"seven"}},
            {Events::OnSelectBone, {17}},
            {Events::OnSelectHide, {}},
            {Events::OnSelectReset, {}},
            {Events::OnSelectShow, {"seven"}},
            {Events::OnSelectStored, {""}},
            {Events::OnSettingsHide, {}},
            {Events::OnSettingsRefresh, {}},
            {Events::OnSettingsShow, {1}},
            {Events::OnTheme, {"set", "blue"}},
            {Events::OnTopScoreHide, {2}},
            {Events::OnTopScoreSet, {top}},
            {Events::OnTopScoreShow, {}},
        };
    }();
    return payloads;
}

// One test instance runs per assigner, on a scene of its own, so a wrong route in one table does
// not stop the checks of the others.
class AssignerRouteDelivery : public SceneFixture, public ::testing::WithParamInterface<Assigner> {};

// The recording view takes the real view's parameter types, so an event as
// the states raise it that a route picks apart wrongly fails here.
TEST_P(AssignerRouteDelivery, EachRouteCallsItsOperationOnceWithTheEventAsTheStatesRaiseIt) {
    const Assigner& a = GetParam();
    // at() throws for a class that is not in the map, which fails the instance before a scene is
    // loaded.
    const OperationTable& view = *Views().at(a.routes->ViewClass());
    FakeView* fake = nullptr;
    Load([&](Engine::Scene& s) {
        Engine::GameObject& object = s.CreateObject("view");
        // The view has to be on the object before the assigner is added, because an assigner
        // collects its components at creation and would not deliver to a later one.
        fake = &object.AddComponent<FakeView>();
        a.add(object);
    });
    for (const auto& route : a.routes->EventRoutes()) {
        SCOPED_TRACE("\"" + route.event + "\" -> " + route.operation);
        const auto payload = Payloads().find(route.event);
        ASSERT_NE(payload, Payloads().end()) << "give this test an event as the states raise it";
        const auto real = Reached(view, route);
        // Ties the recording view to the real one: for each real operation the route can reach,
        // the recording view needs one with identical parameter types. Without this, a delivery
        // could succeed here with types that the real view would refuse.
        for (const VantelBridge::Operation* op : real) {
            const auto same = Reached(FakeView::Operations(), route);
            EXPECT_TRUE(
                std::any_of(same.begin(), same.end(),
                            [&](const auto* fakeOp) { return fakeOp->ParameterTypes() == op->ParameterTypes(); }))
                << "the recording view lacks " << op->Describe();
        }
        // Calls of the previous route are dropped, so the count below belongs to this event alone
        // and a second operation triggered by it would show.
        fake->calls.clear();
        EXPECT_NO_THROW(Raise(route.event, payload->second));
        // The real view offers nothing for this route, so the event must pass without a call. The
        // index in the message is evaluated only on failure, when there is at least one call to
        // name.
        if (real.empty()) {
            EXPECT_TRUE(fake->calls.empty()) << "the view has no such operation, yet " << fake->calls[0].operation;
            continue;
        }
        // Stops before the index below if nothing was recorded, and also rejects an event
        // delivered twice.
        ASSERT_EQ(fake->calls.size(), 1u);
        EXPECT_EQ(fake->calls[0].operation, route.operation);
    }
}

std::vector<Assigner> ServingAViewThroughAStaticTable() {
    std::vector<Assigner> out;
    // The delivery test needs a function to create the assigner and a view whose operations it can
    // compare, so entries lacking either are left out.
    for (const Assigner& a : Assigners())
        if (a.add != nullptr && !a.routes->ViewClass().empty()) out.push_back(a);
    return out;
}

// The assigner's name becomes the last part of the test's name, which lets one table be run by a
// filter. GoogleTest wants these names unique and made of letters, digits and underscores, which
// the class names satisfy.
INSTANTIATE_TEST_SUITE_P(Tables, AssignerRouteDelivery, ::testing::ValuesIn(ServingAViewThroughAStaticTable()),
                         [](const ::testing::TestParamInfo<Assigner>& p) { return p.param.name; });

// ---- the README --------------------------------------------------------------

constexpr const char* ReadmeBegin = "<!-- The route tables as RouteTable::Describe prints them. -->\n";
// Both marker lines are searched for literally, line break included, so a change to their wording
// has to be made in the README at the same time.
constexpr const char* ReadmeEnd = "<!-- End of the route tables. -->\n";

// Builds the expected README section character by character: heading, blank line, fenced table,
// blank line. The closing fence follows the described table directly, so that text must end with a
// line break for the fence to stand on its own line.
std::string PrintedTables() {
    std::string out;
    for (const Assigner& a : Assigners()) {
        const std::string& view = a.routes->ViewClass();
        out += "### " + a.name + (view.empty() ? "" : " (serves " + view + ")") + "\n\n```\n" + a.routes->Describe() +
               "```\n\n";
    }
    return out;
}

TEST(AssignerRoutes, TheReadmeShowsEveryTableAsItIsPrinted) {
    const std::string readme = ReadSource("bridge/README.md");
    const std::string begin = ReadmeBegin;
    const auto from = readme.find(begin);
    const auto to = readme.find(ReadmeEnd);
    // Takes the text strictly between the markers, starting after the whole first one. Missing or
    // reversed markers give an empty text, which differs from the printed tables and so leads to
    // the failure below, not to a bad substr.
    const std::string shown = from == std::string::npos || to == std::string::npos || to < from
                                  ? std::string()
                                  : readme.substr(from + begin.size(), to - from - begin.size());
    const std::string printed = PrintedTables();
    if (shown == printed) return;
    // On a difference the expected text is written to the artifact folder, ready to be pasted
    // between the markers; the README itself is left alone.
    const std::filesystem::path out = std::filesystem::path(VANTEL_ARTIFACT_DIR) / "bridge-routes.md";
    std::filesystem::create_directories(out.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the failure message points to it.
    std::ofstream(out) << printed;
    ADD_FAILURE() << "bridge/README.md does not show the tables the assigners have between its lines\n"
                  << ReadmeBegin << ReadmeEnd << "put " << out.string() << " between them";
}

}  // namespace
}  // namespace BridgeTest
