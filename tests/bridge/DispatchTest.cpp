// Calls by name: qualified names, the reach of a class's table (own and
// inherited public operations, overrides once, own class name only),
// collecting last parameters and the failures of a call.

#include "BridgeTestSupport.h"

namespace BridgeTest {
namespace {

using Logic::Args;
using Logic::Value;

// One list serves all test components, so the order of calls across different components can be
// checked. It outlives a single test, which is why the fixture empties it in SetUp.
std::vector<std::string> journal;  // "Class.Op(args)" of every call, in order

// Describe writes the kind next to each value, as in "(int 3)", so a wrong overload or argument
// type shows up in the text. Without arguments the entry ends in "()".
void Note(const std::string& what, const Args& args = {}) { journal.push_back(what + Describe(args)); }

// The calling side of the tests. It adds nothing of its own; the inherited Do and DoMethod look
// for operations on the components that share its object.
class PlainAssigner : public VantelBridge::AssignerBase {
public:
    ENGINE_COMPONENT(PlainAssigner)
};

// DeckPull is registered here, while Show is only overridden. The Show entry inherited from
// GameComponent still ends in this override, because the call is virtual.
class DeckController : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(DeckController)
    void DeckPull(int32_t length) { Note("DeckController.DeckPull", {length}); }
    void Show(const Args& args) override { Note("DeckController.Show", args); }
    static const VantelBridge::OperationTable& Operations() {
        // Built on the first call and kept for the rest of the run, so references to it stay
        // valid. Asking the base class for its table here also makes sure that one is built first.
        static const VantelBridge::OperationTable table =
            VantelBridge::OperationTable::Of<DeckController>("DeckController",
                                                             VantelBridge::GameComponent::Operations())
                .Add("DeckPull", &DeckController::DeckPull);
        return table;
    }
    // The virtual way to the static table: through a base reference it yields the table of the
    // actual class. A class that leaves this out passes on the table of its base, as Forgetful
    // does below.
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }
};

// Another component with operations of the same name, one an overload.
class OtherPuller : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(OtherPuller)
    void DeckPull(int32_t length) { Note("OtherPuller.DeckPull", {length}); }
    // A separate C++ name keeps &OtherPuller::DeckPull unambiguous when the table is built. It
    // notes itself as DeckPull because that is the name it is registered under.
    void DeckPullNamed(int32_t length, const std::string& who) { Note("OtherPuller.DeckPull", {length, who}); }
    void Show(const Args& args) override { Note("OtherPuller.Show", args); }
    static const VantelBridge::OperationTable& Operations() {
        // Two entries share the name DeckPull and differ in their number of parameters, one
        // against two. That count is what DoMethod uses to choose between them.
        static const VantelBridge::OperationTable table =
            VantelBridge::OperationTable::Of<OtherPuller>("OtherPuller", VantelBridge::GameComponent::Operations())
                .Add("DeckPull", &OtherPuller::DeckPull)
                .Add("DeckPull", &OtherPuller::DeckPullNamed);
        return table;
    }
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }
};

// Base of PlayerController and Forgetful. ReverseCard writes this class's name even when it runs
// on a derived object, so the journal tells whose code ran, not which name was called.
class FingerManager : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(FingerManager)
    void ReverseCard(Logic::CardViewRef cardOrvia) { Note("FingerManager.ReverseCard", {cardOrvia}); }
    static const VantelBridge::OperationTable& Operations() {
        static const VantelBridge::OperationTable table =
            VantelBridge::OperationTable::Of<FingerManager>("FingerManager", VantelBridge::GameComponent::Operations())
                .Add("ReverseCard", &FingerManager::ReverseCard);
        return table;
    }
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

protected:
    // Not in the table: never reached by name.
    void Hidden() { Note("FingerManager.Hidden"); }
};

// Sits two levels below GameComponent, so it covers an inherited operation (ReverseCard), an
// overridden one (Show) and a new one (SelectCard) in a single class.
class PlayerController : public FingerManager {
public:
    ENGINE_COMPONENT(PlayerController)
    void Show(const Args& args) override { Note("PlayerController.Show", args); }
    void SelectCard(int32_t idCard) { Note("PlayerController.SelectCard", {idCard}); }
    static const VantelBridge::OperationTable& Operations() {
        // Starts from the table of FingerManager, the direct base; starting from GameComponent's
        // would put ReverseCard out of reach. Registering Show again has to replace the inherited
        // entry, or one call by name would run the override twice.
        static const VantelBridge::OperationTable table =
            VantelBridge::OperationTable::Of<PlayerController>("PlayerController", FingerManager::Operations())
                .AddCollecting("Show", &PlayerController::Show)  // the override, registered again
                .Add("SelectCard", &PlayerController::SelectCard);
        return table;
    }
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }
};

// Forgot to publish a table of its own.
class Forgetful : public FingerManager {
public:
    // ReachableOperations is inherited, so it returns a table whose class name is FingerManager
    // while the component itself is a Forgetful. That mismatch is what the dispatch has to report.
    ENGINE_COMPONENT(Forgetful)
};

// Collecting lists with leading parameters and typed elements.
class Collector : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(Collector)
    void Gather(const std::string& label, const std::vector<int32_t>& numbers) {
        // Packs the numbers into one nested list value, so the journal shows "list [1, 2, 3]" as a
        // single argument, distinct from three separate ones. An empty vector becomes "list []".
        Args list;
        for (int32_t n : numbers) list.emplace_back(n);
        Note("Collector.Gather", {label, Value(list)});
    }
    void Take(float amount) { Note("Collector.Take", {amount}); }
    static const VantelBridge::OperationTable& Operations() {
        // The last parameter of Gather is the collecting one and label stays an ordinary leading
        // parameter. The order of registration matters to the OperationTable test, which reads
        // these two entries by index.
        static const VantelBridge::OperationTable table =
            VantelBridge::OperationTable::Of<Collector>("Collector", VantelBridge::GameComponent::Operations())
                .AddCollecting("Gather", &Collector::Gather)
                .Add("Take", &Collector::Take);
        return table;
    }
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }
};

class Dispatch : public SceneFixture {
protected:
    // The journal still holds the calls of the test that ran before, so each test starts by
    // dropping them.
    void SetUp() override {
        SceneFixture::SetUp();
        journal.clear();
    }
    // One object "unit" carrying the components `add` puts there and a PlainAssigner.
    PlainAssigner& Build(const std::function<void(Engine::GameObject&)>& add) {
        // Filled inside the callback and dereferenced after Load, so this relies on Load running
        // the callback before it returns.
        PlainAssigner* assigner = nullptr;
        Load([&](Engine::Scene& s) {
            Engine::GameObject& unit = s.CreateObject("unit");
            // The tested components go onto the object in the order the test adds them, and the
            // expected journal order follows from that.
            add(unit);
            assigner = &unit.AddComponent<PlainAssigner>();
        });
        return *assigner;
    }
    Logic::CardViewRef View() { return Logic::CardViewRef(view); }
    // Held by the fixture, so the view lives through the whole test. Its number 3 is what appears
    // as "card view #3" in the journal.
    std::shared_ptr<Logic::ICardView> view = std::make_shared<FakeCardView>(3);
};

using Journal = std::vector<std::string>;

// OtherPuller stands first and has a DeckPull that also takes one int, so a dispatch that ignored
// the class name would leave its line in the journal too.
TEST_F(Dispatch, QualifiedNameCallsOnlyTheComponentOfThatClass) {
    auto& a = Build([](Engine::GameObject& o) {
        o.AddComponent<OtherPuller>();
        o.AddComponent<DeckController>();
    });
    a.DoMethod("DeckController.DeckPull", {3});
    EXPECT_EQ(journal, (Journal{"DeckController.DeckPull(int 3)"}));
}

TEST_F(Dispatch, UnqualifiedNameCallsEveryMatchingComponentInObjectOrder) {
    auto& a = Build([](Engine::GameObject& o) {
        o.AddComponent<OtherPuller>();
        o.AddComponent<DeckController>();
    });
    // One argument matches the one-parameter DeckPull of both components. OtherPuller's second
    // overload wants two and stays out.
    a.DoMethod("DeckPull", {3});
    EXPECT_EQ(journal, (Journal{"OtherPuller.DeckPull(int 3)", "DeckController.DeckPull(int 3)"}));
    journal.clear();
    a.Do("Show", {});
    EXPECT_EQ(journal, (Journal{"OtherPuller.Show()", "DeckController.Show()"}));
}

TEST_F(Dispatch, NameWithTwoPointsUsesTheFirstTwoPieces) {
    auto& a = Build([](Engine::GameObject& o) {
        o.AddComponent<OtherPuller>();
        o.AddComponent<DeckController>();
    });
    // Splits into DeckController, DeckPull and Ignored; the first piece picks the class, the
    // second the operation, and the third has no effect.
    a.DoMethod("DeckController.DeckPull.Ignored", {4});
    EXPECT_EQ(journal, (Journal{"DeckController.DeckPull(int 4)"}));
}

TEST_F(Dispatch, BaseClassNameReachesNothingOnADerivedComponent) {
    auto& a = Build([](Engine::GameObject& o) { o.AddComponent<PlayerController>(); });
    a.DoMethod("FingerManager.ReverseCard", {View()});
    // Passes one argument that is itself an empty list. The count therefore fits the single
    // parameter of Show, and only the class name can be the reason that nothing runs.
    a.DoMethod("GameComponent.Show", {Value(Args{})});
    EXPECT_TRUE(journal.empty());
    // Its own name reaches the inherited operation.
    a.DoMethod("PlayerController.ReverseCard", {View()});
    // The entry names FingerManager although the call named PlayerController, because the
    // inherited method body writes the note.
    EXPECT_EQ(journal, (Journal{"FingerManager.ReverseCard(card view card view #3)"}));
}

TEST_F(Dispatch, OverrideIsReachedOnceAndOnlyPublishedOperationsAreReached) {
    auto& a = Build([](Engine::GameObject& o) { o.AddComponent<PlayerController>(); });
    a.Do("Show", {1});
    EXPECT_EQ(journal, (Journal{"PlayerController.Show(int 1)"}));
    journal.clear();
    // Hidden is a real member of the base class and would leave a note if it ran. Without a table
    // entry the name is simply unknown, and Do passes over it without an error.
    a.Do("Hidden", {});
    a.Do("Initialization", {});
    EXPECT_TRUE(journal.empty());

    // Counts entries in the table itself, to confirm that the second registration of Show took the
    // place of the inherited one instead of standing beside it.
    int shows = 0;
    for (const VantelBridge::Operation& op : PlayerController::Operations().Operations())
        shows += op.Name() == "Show" ? 1 : 0;
    EXPECT_EQ(shows, 1);
}

TEST_F(Dispatch, OperationCountsAndTheCallForms) {
    auto& a = Build([](Engine::GameObject& o) { o.AddComponent<DeckController>(); });
    // Show declares one (collecting) parameter.
    a.DoMethod("Show", {});
    // DoMethod compares the number of arguments with the declared parameters, 0 against 1, so even
    // a collecting operation is not matched.
    EXPECT_TRUE(journal.empty());
    a.DoMethod("Show", {"x"});
    // Do gathers instead of matching counts: both values go into the one collecting parameter, and
    // the call after it with no values hands over an empty list.
    a.Do("Show", {"a", 2});
    a.Do("Show", {});
    EXPECT_EQ(journal,
              (Journal{"DeckController.Show(text x)", "DeckController.Show(text a, int 2)", "DeckController.Show()"}));
    journal.clear();
    // DoMethod with a count that matches nothing: nothing, silently.
    a.DoMethod("DeckPull", {1, 2});
    EXPECT_TRUE(journal.empty());
    // Do reaching a plain operation with the wrong count fails the call.
    EXPECT_THROW(a.Do("DeckPull", {1, 2}), std::invalid_argument);
    // Still empty after the exception, so the count was rejected before the method body ran.
    EXPECT_TRUE(journal.empty());
}

TEST_F(Dispatch, DoMethodPicksTheOverloadWithTheGivenCount) {
    auto& a = Build([](Engine::GameObject& o) { o.AddComponent<OtherPuller>(); });
    // Two arguments rule out the overload with a single int and leave the one taking an int and a
    // text.
    a.DoMethod("DeckPull", {5, "robot"});
    EXPECT_EQ(journal, (Journal{"OtherPuller.DeckPull(int 5, text robot)"}));
}

TEST_F(Dispatch, CollectingParameterGathersTheTrailingArguments) {
    auto& a = Build([](Engine::GameObject& o) { o.AddComponent<Collector>(); });
    // "n" fills label, and the remaining 1, 2 and 3 become the numbers. In the next call nothing
    // remains after "n", so numbers arrives empty.
    a.Do("Gather", {"n", 1, 2, 3});
    a.Do("Gather", {"n"});
    a.DoMethod("Gather", {"m", 7});     // two elements = two declared parameters
    a.DoMethod("Gather", {"m", 7, 8});  // three: no match
    EXPECT_EQ(journal, (Journal{"Collector.Gather(text n, list [1, 2, 3])", "Collector.Gather(text n, list [])",
                                "Collector.Gather(text m, list [7])"}));
}

TEST_F(Dispatch, CallFailuresNameTheOperationAndTheWrongValue) {
    auto& a = Build([](Engine::GameObject& o) { o.AddComponent<Collector>(); });
    // Too few arguments to fill the leading parameters.
    EXPECT_THROW(a.Do("Gather", {}), std::invalid_argument);
    // A trailing element of another type than the collecting list's.
    try {
        a.Do("Gather", {"n", 1, "two"});
        // Reached only if the call did not throw. The try block is used instead of EXPECT_THROW
        // because the message has to be examined as well.
        ADD_FAILURE() << "expected a failure";
    } catch (const Logic::InvalidCastError& e) {
        // The message must name the operation and the kind of the offending value, here the text
        // "two"; the 1 before it fits the int list.
        EXPECT_NE(std::string(e.what()).find("Collector.Gather"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("text"), std::string::npos) << e.what();
    }
    // No conversion: an int does not reach a float parameter.
    try {
        a.DoMethod("Take", {1});
        ADD_FAILURE() << "expected a failure";
    } catch (const Logic::InvalidCastError& e) {
        EXPECT_NE(std::string(e.what()).find("Collector.Take(float)"), std::string::npos) << e.what();
    }
    // None of the failed calls left a note, so arguments are checked in full before the operation
    // starts, even when only the last one is wrong.
    EXPECT_TRUE(journal.empty());
}

TEST_F(Dispatch, UnknownOperationDoesNothing) {
    auto& a = Build([](Engine::GameObject& o) { o.AddComponent<DeckController>(); });
    EXPECT_NO_THROW(a.Do("NoSuchOperation", {1}));
    // DeckPull exists on this object with a fitting count, but no component there is called Other,
    // so the qualified name finds nothing.
    EXPECT_NO_THROW(a.DoMethod("Other.DeckPull", {1}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(Dispatch, ComponentWithoutItsOwnTableIsReportedByName) {
    auto& a = Build([](Engine::GameObject& o) { o.AddComponent<Forgetful>(); });
    try {
        // ReverseCard is in the inherited table and could be found. The call must fail all the
        // same, and the error must name Forgetful rather than the base that owns the table.
        a.Do("ReverseCard", {View()});
        ADD_FAILURE() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Forgetful"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(Dispatch, OnlyComponentsOfTheOwnObjectAreCollected) {
    auto& a = Build([](Engine::GameObject& o) {
        o.AddComponent<DeckController>();
        // The child hangs below the assigner's object and its OtherPuller also has a Show, so a
        // search that went down the tree would add a second entry.
        Engine::GameObject& child = o.scene().CreateObject("child", &o);
        child.AddComponent<OtherPuller>();
    });
    a.Do("Show", {});
    EXPECT_EQ(journal, (Journal{"DeckController.Show()"}));
}

// Needs no fixture, since the static tables can be read without a scene or an object.
TEST(OperationTable, DescribesItsOperations) {
    const auto& ops = Collector::Operations().Operations();
    // Inherited entries come first, which puts the class's own at index 3 and 4. ASSERT stops the
    // test here on a wrong size, before those indexes are used.
    ASSERT_EQ(ops.size(), 5u);  // Do, Hide, Show inherited; Gather, Take own
    EXPECT_EQ(ops[3].Describe(), "Collector.Gather(text, collecting list of int)");
    EXPECT_TRUE(ops[3].IsCollecting());
    EXPECT_EQ(ops[3].ParameterCount(), 2u);
    EXPECT_EQ(ops[4].Describe(), "Collector.Take(float)");
    EXPECT_FALSE(ops[4].IsCollecting());
    EXPECT_EQ(VantelBridge::GameComponent::Operations().ClassName(), "GameComponent");
    // Show takes untyped Args, so its description has no element type, unlike the "collecting list
    // of int" of Gather.
    EXPECT_EQ(ops[2].Describe(), "GameComponent.Show(collecting list)");
}

}  // namespace
}  // namespace BridgeTest
