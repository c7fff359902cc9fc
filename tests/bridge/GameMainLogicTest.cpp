// The scene entry: controller made on creation, started one frame later,
// fed the frame time, the store saved when it is destroyed.

#include "BridgeTestSupport.h"

#include "bridge/DeckAssigner.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"

namespace BridgeTest {
namespace {

class Entry : public SceneFixture {};

TEST_F(Entry, ControllerIsMadeOnCreationAndStartedAfterTheFirstFrame) {
    // Cleared first, so that the true value checked below can only come from creating the entry.
    Engine::Screen::SetNeverSleep(false);
    // The first frame is held back to make the moment between creation and start visible: the
    // controller exists, but Init has not run and no state is active.
    Load(nullptr, {.withEntry = true, .runFirstFrame = false, .factory = nullptr});
    ASSERT_NE(entry->Controller(), nullptr);
    EXPECT_EQ(entry->Controller(), probeController);
    EXPECT_TRUE(Engine::Screen::NeverSleep());
    EXPECT_EQ(controller().inits, 0);
    EXPECT_EQ(controller().Active(), nullptr);

    Step();  // frame 1: its update reaches no state; Init at its end
    EXPECT_EQ(controller().activeUpdates, 0);
    EXPECT_EQ(controller().inits, 1);
    EXPECT_EQ(probe().enters, 1);
    EXPECT_TRUE(probe().Active());

    Step(2);
    // Two updates for two frames, so the update before Init is not made up for later.
    EXPECT_EQ(controller().activeUpdates, 2);
    EXPECT_FLOAT_EQ(controller().lastDelta, FrameTime);
    EXPECT_EQ(controller().inits, 1);
}

TEST_F(Entry, AssignersAreSubscribedBeforeTheFirstStateIsEntered) {
    // A state that raises an event from its enter step reaches the views.
    class Announcing : public ProbeState {
    public:
        // Raises the event while the state is still being entered, the earliest moment a state can
        // speak. A view receives it only if its assigner has subscribed by then.
        void OnEnter(const Logic::Args& args) override {
            ProbeState::OnEnter(args);
            Logic::LogicEventArgs record("on_deck_pull", {4});
            dynamic_cast<Logic::ILogicControllerAdvanced*>(Parent())->DoGlobalEvent(this, record);
        }
    };
    FakeView* deck = nullptr;
    Load(
        [&](Engine::Scene& s) {
            Engine::GameObject& object = s.CreateObject("deck");
            deck = &object.AddComponent<FakeView>();
            object.AddComponent<VantelBridge::DeckAssigner>();
        },
        {.withEntry = true, .runFirstFrame = false, .factory = nullptr});
    // The state is swapped before the first frame, because Init at the end of that frame enters
    // whatever is registered as "probe".
    controller().Remove("probe");
    auto announcing = std::make_unique<Announcing>();
    // The fixture's plain pointer has to follow the new state, and must be taken before the move
    // below, which leaves announcing empty.
    controller().probe = announcing.get();
    controller().Add("probe", std::move(announcing));
    Step();
    ASSERT_EQ(deck->calls.size(), 1u);
    // The event on_deck_pull with 4 arrives at the view as the call DeckPull with the same 4,
    // passed on by the DeckAssigner.
    EXPECT_EQ(deck->calls[0], (Call{"DeckPull", {4}}));
}

TEST_F(Entry, CurrentStateNamesTheActiveStateClass) {
    Load(nullptr);
    // The name is a copy refreshed at intervals, so it is still empty directly after loading and
    // filled one step later.
    EXPECT_EQ(entry->CurrentState(), "");
    Step();
    EXPECT_EQ(entry->CurrentState(), "ProbeState");
    // An empty name leaves no state active, and the next refresh turns the copy back into an empty
    // text.
    controller().SetActiveLogic("", {});
    Step();
    EXPECT_EQ(entry->CurrentState(), "");
}

// The live name follows a switch at once; the refreshed copy only at its next 0.1 s.
TEST_F(Entry, ActiveStateIsReadFromTheControllerAtOnce) {
    Load(nullptr);
    Step();
    ASSERT_EQ(entry->ActiveStateName(), "ProbeState");
    controller().SetActiveLogic("", {});
    // No step lies between the switch and this check, so the name must come from the controller
    // itself and not from the copy.
    EXPECT_EQ(entry->ActiveStateName(), "");
    EXPECT_EQ(entry->CurrentState(), "ProbeState") << "not refreshed yet";
}

TEST_F(Entry, FailingInitIsLoggedAndTheEntryRoutineGoesOn) {
    ExpectError("init failed on purpose");
    Load(nullptr, {.withEntry = true, .runFirstFrame = false, .factory = nullptr});
    // Can be set after loading because Init waits for the first frame, which Load was told not to
    // run.
    controller().failInit = true;
    Step();
    EXPECT_EQ(controller().inits, 1);
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("init failed on purpose"), std::string::npos) << Errors().back();
    // Init failed, so a state is activated by hand. Its name showing up after a step proves that
    // the entry routine still refreshes after the error.
    controller().SetActiveLogic("probe", {});
    Step();
    EXPECT_EQ(entry->CurrentState(), "ProbeState");
}

TEST_F(Entry, StoreIsTheApplicationsStore) {
    Load(nullptr);
    // Written on one side and read on the other, then the reverse with a text, so the two must
    // share the same data.
    entry->Store().SetInt("game_balance", 12);
    EXPECT_EQ(app->store().GetInt("game_balance", 0), 12);
    app->store().SetString("my_name", "Ann");
    EXPECT_EQ(entry->Store().GetString("my_name", ""), "Ann");
    // my_name holds a text, so reading it as an int finds nothing and gives the default.
    EXPECT_EQ(entry->Store().GetInt("my_name", -1), -1) << "kinds stay apart";
}

// Destroyed after the entry in the same frame end: sees what the entry left.
class PendingWatcher : public Engine::Component {
public:
    // The count is kept behind a shared pointer so that it can be read after the component is
    // gone. It starts at 999 to tell "never ran" from a real 0.
    ENGINE_COMPONENT(PendingWatcher)
    std::shared_ptr<std::size_t> pendingSeen = std::make_shared<std::size_t>(999);
    void OnDestroy() override { *pendingSeen = Engine::Store().PendingCount(); }
};

TEST_F(Entry, DestroyingTheEntrySavesTheStoreAtOnce) {
    PendingWatcher* watcher = nullptr;
    Load([&](Engine::Scene& s) { watcher = &s.CreateObject("watcher").AddComponent<PendingWatcher>(); });
    // Copied before the destruction, since watcher must not be used after it.
    auto seen = watcher->pendingSeen;
    app->store().SetInt("music", -1);  // written between frames: still pending
    ASSERT_EQ(app->store().PendingCount(), 1u);
    // The order matters: the entry goes first, so the watcher's OnDestroy sees the store after the
    // entry has saved it. The other way round it would still count the pending write.
    scene().Destroy(entry->gameObject());
    scene().Destroy(watcher->gameObject());
    Step();
    EXPECT_EQ(*seen, 0u);
}

TEST_F(Entry, AssignerWithoutEntryInTheSceneFailsToStartAndServesNothing) {
    FakeView* deck = nullptr;
    ExpectError("no GameMainLogic");
    Load(
        [&](Engine::Scene& s) {
            Engine::GameObject& object = s.CreateObject("deck");
            deck = &object.AddComponent<FakeView>();
            object.AddComponent<VantelBridge::DeckAssigner>();
        },
        {.withEntry = false, .runFirstFrame = true, .factory = nullptr});
    // Guards the call to front below, which is undefined on an empty list.
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().front().find("no GameMainLogic"), std::string::npos) << Errors().front();
    // The assigner did not start, so the view's result has no one to serve it, and raising it must
    // still do no harm.
    EXPECT_NO_THROW(deck->Raise("end_deck_init"));
}

}  // namespace
}  // namespace BridgeTest
