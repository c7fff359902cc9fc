// Lifetimes: no handler of a destroyed assigner runs again, a destroyed view
// is skipped, an assigner outliving the scene entry is harmless.

#include "BridgeTestSupport.h"

#include "bridge/DeckAssigner.h"
#include "bridge/UniversalAssigner.h"

namespace BridgeTest {
namespace {

using Logic::Args;

// Counts what reaches it into counters that outlive it.
class CountingAssigner : public VantelBridge::AssignerBase {
public:
    ENGINE_COMPONENT(CountingAssigner)
    std::shared_ptr<int> events = std::make_shared<int>(0);
    std::shared_ptr<int> results = std::make_shared<int>(0);
    void HandleOnGlobalEvent(const void*, Logic::LogicEventArgs&) override { ++*events; }
    void HandleOnResult(const void*, Logic::LogicEventArgs&) override { ++*results; }
};

class Lifetime : public SceneFixture {
protected:
    FakeView* view = nullptr;
    CountingAssigner* assigner = nullptr;
    std::shared_ptr<int> events;
    std::shared_ptr<int> results;
    void SetUp() override {
        SceneFixture::SetUp();
        Load([&](Engine::Scene& s) {
            Engine::GameObject& object = s.CreateObject("view");
            view = &object.AddComponent<FakeView>();
            assigner = &object.AddComponent<CountingAssigner>();
        });
        events = assigner->events;
        results = assigner->results;
    }
};

TEST_F(Lifetime, DestroyedAssignerIsNeverCalledAgain) {
    Raise("on_any");
    EXPECT_EQ(*events, 1);
    scene().Destroy(assigner->gameObject());
    Raise("on_any");  // until the frame ends the object is still there
    EXPECT_EQ(*events, 2);
    Step();
    Raise("on_any");
    Raise("on_reset");
    EXPECT_EQ(*events, 2);
}

TEST_F(Lifetime, ViewOutlivingItsAssignerReachesNobody) {
    view->Raise("end_x");
    EXPECT_EQ(*results, 1);
    scene().Destroy(*assigner);
    Step();
    EXPECT_NO_THROW(view->Raise("end_x"));
    EXPECT_EQ(*results, 1);
    Raise("on_any");
    EXPECT_EQ(*events, 0);
}

TEST_F(Lifetime, DestroyedViewIsSkippedByDispatch) {
    // A second view on another object with a universal assigner.
    FakeView* kept = nullptr;
    FakeView* dropped = nullptr;
    VantelBridge::UniversalAssigner* universal = nullptr;
    Load([&](Engine::Scene& s) {
        Engine::GameObject& object = s.CreateObject("panel");
        dropped = &object.AddComponent<FakeView>();
        kept = &object.AddComponent<FakeView>();
        universal = &object.AddComponent<VantelBridge::UniversalAssigner>("on_panel_show", "", "");
    });
    scene().Destroy(*dropped);
    Step();
    Raise("on_panel_show", {1});
    ASSERT_EQ(kept->calls.size(), 1u);
    EXPECT_EQ(kept->calls[0].operation, "Show");
    EXPECT_NE(universal, nullptr);
}

TEST_F(Lifetime, AssignerOutlivingTheEntryDropsResultsAndEndsCleanly) {
    scene().Destroy(entry->gameObject());
    Step();
    EXPECT_EQ(scene().FindObjectOfType<VantelBridge::GameMainLogic>(), nullptr);
    EXPECT_NO_THROW(view->Raise("end_x"));
    EXPECT_EQ(*results, 1);  // the handler runs; there is no state to send to
    scene().Destroy(assigner->gameObject());
    EXPECT_NO_THROW(Step());
}

TEST_F(Lifetime, ResultHandlerThatDestroysTheViewsObjectIsSafe) {
    // A deck whose result makes the state tear the table down at once.
    FakeView* deck = nullptr;
    Load([&](Engine::Scene& s) {
        Engine::GameObject& object = s.CreateObject("deck");
        deck = &object.AddComponent<FakeView>();
        object.AddComponent<VantelBridge::DeckAssigner>();
    });
    Engine::GameObject* deckObject = &deck->gameObject();
    auto subscription = controller().ConnectOnGlobalEvent([&](const void*, Logic::LogicEventArgs& e) {
        if (e.EventName() == "on_teardown") scene().Destroy(*deckObject);
    });
    Raise("on_teardown");
    deck->Raise("end_deck_init");  // still valid in this frame
    EXPECT_EQ(inputs().size(), 1u);
    Step();
    Raise("on_deck_pull", {3});
    Raise("on_reset");
    EXPECT_EQ(inputs().size(), 1u);
}

}  // namespace
}  // namespace BridgeTest
