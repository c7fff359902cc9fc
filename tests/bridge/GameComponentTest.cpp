// GameComponent: Show and Hide switch the renderers of the own object and
// its direct children; Pause waits seconds or frames with exact timing.

#include "BridgeTestSupport.h"

#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/Time.h"

namespace BridgeTest {
namespace {

// The smallest concrete component for these tests. The using declaration makes RaiseResult
// callable from a test, which needs to raise results directly.
class PlainView : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(PlainView)
    using VantelBridge::GameComponent::RaiseResult;
    static const VantelBridge::OperationTable& Operations() {
        // Adds no operations, yet gives the class a table under its own name instead of passing on
        // the one of GameComponent.
        static const VantelBridge::OperationTable table =
            VantelBridge::OperationTable::Of<PlainView>("PlainView", VantelBridge::GameComponent::Operations());
        return table;
    }
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }
};

class Renderers : public SceneFixture {
protected:
    // These point at components that live in the scene. They are set while a scene is being loaded
    // and must not be used before that.
    PlainView* view = nullptr;
    Engine::SpriteRenderer* own = nullptr;
    Engine::SpriteRenderer* firstChild = nullptr;
    Engine::TextMesh* secondChild = nullptr;
    Engine::SpriteRenderer* grandchild = nullptr;

    // Builds panel with the children a and b, and g below a. The optional child "bare" has no
    // renderer and stands between a and b, so a failure there has one child before it and one
    // after it.
    void BuildTree(bool childWithoutRenderer = false) {
        Load([&](Engine::Scene& s) {
            Engine::GameObject& root = s.CreateObject("panel");
            own = &root.AddComponent<Engine::SpriteRenderer>();
            view = &root.AddComponent<PlainView>();
            Engine::GameObject& a = s.CreateObject("a", &root);
            firstChild = &a.AddComponent<Engine::SpriteRenderer>();
            Engine::GameObject& g = s.CreateObject("g", &a);
            grandchild = &g.AddComponent<Engine::SpriteRenderer>();
            if (childWithoutRenderer) s.CreateObject("bare", &root);
            Engine::GameObject& b = s.CreateObject("b", &root);
            secondChild = &b.AddComponent<Engine::TextMesh>();
        });
    }
};

TEST_F(Renderers, HideAndShowSwitchOwnAndDirectChildrenOnly) {
    BuildTree();
    // The flag starts as false although the renderers start enabled, so it does not reflect what
    // is visible until Show or Hide has run.
    EXPECT_FALSE(view->IsShow());
    view->Hide({});
    EXPECT_FALSE(view->IsShow());
    EXPECT_FALSE(own->enabled);
    EXPECT_FALSE(firstChild->enabled);
    EXPECT_FALSE(secondChild->enabled);
    // g is a child of a, two levels below the panel, and keeps its own state.
    EXPECT_TRUE(grandchild->enabled);
    view->Show({"ignored"});
    EXPECT_TRUE(view->IsShow());
    EXPECT_TRUE(own->enabled);
    EXPECT_TRUE(firstChild->enabled);
    EXPECT_TRUE(secondChild->enabled);
}

TEST_F(Renderers, ObjectWithoutChildrenSwitchesOnlyItsOwnRenderer) {
    Engine::SpriteRenderer* other = nullptr;
    Load([&](Engine::Scene& s) {
        Engine::GameObject& root = s.CreateObject("alone");
        own = &root.AddComponent<Engine::SpriteRenderer>();
        view = &root.AddComponent<PlainView>();
        // The neighbour is created without a parent, so it is no child of "alone" and must not be
        // touched by Hide.
        other = &s.CreateObject("neighbour").AddComponent<Engine::SpriteRenderer>();
    });
    view->Hide({});
    EXPECT_FALSE(own->enabled);
    EXPECT_TRUE(other->enabled);
}

TEST_F(Renderers, ChildWithoutRendererFailsAfterTheOnesBeforeIt) {
    BuildTree(true);
    try {
        view->Hide({});
        ADD_FAILURE() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'bare'"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(view->IsShow());
    // Nothing is rolled back: the own renderer and that of a were switched before "bare" raised
    // the error, and they stay off.
    EXPECT_FALSE(own->enabled);
    EXPECT_FALSE(firstChild->enabled);
    EXPECT_TRUE(secondChild->enabled) << "children after the failing one are untouched";
}

TEST_F(Renderers, CloneKeepsIsShowButNotTheSubscribers) {
    BuildTree();
    // Set to true because a fresh component has false; otherwise a clone that lost the flag would
    // look the same as one that kept it.
    view->IsShow(true);
    int calls = 0;
    // Kept in a variable because the same handler is needed again to unsubscribe.
    Logic::DLogicHandler counter([&](const void*, Logic::LogicEventArgs&) { ++calls; });
    view->SubscribeOnResult(counter);
    Engine::GameObject& copy = scene().Instantiate(view->gameObject());
    auto* cloned = copy.GetComponent<PlainView>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_TRUE(cloned->IsShow());
    // The clone raises first and the count must stay 0. The original then raises the same result
    // and brings it to 1, which shows that the subscription itself works.
    cloned->RaiseResult("end_x");
    EXPECT_EQ(calls, 0);
    view->RaiseResult("end_x");
    EXPECT_EQ(calls, 1);
    view->UnsubscribeOnResult(counter);
    view->RaiseResult("end_x");
    EXPECT_EQ(calls, 1);
}

// ---- Pause ------------------------------------------------------------------

class Pausing : public SceneFixture {
protected:
    PlainView* view = nullptr;
    std::vector<std::uint64_t> calledAt;  // frame numbers of the callbacks
    std::uint64_t startFrame = 0;
    bool calledInside = false;

    void SetUp() override {
        SceneFixture::SetUp();
        Load([&](Engine::Scene& s) { view = &s.CreateObject("view").AddComponent<PlainView>(); });
    }
    // The frame number is read when the callback runs, not when it is made. The callback writes
    // into the fixture, so one test can hand out several of them.
    VantelBridge::GameComponent::Callback Record() {
        return [this] { calledAt.push_back(Engine::Time::FrameCount()); };
    }
    // Calls `pause` inside a frame and notes whether the callback ran inside it.
    template <class F>
    void StartInFrame(F pause) {
        // calledInside is read right after pause returns and still within the frame, which
        // separates an immediate callback from one at the end of that frame. It only tests for
        // entries, so calledAt must be empty beforehand.
        InFrame([&] {
            startFrame = Engine::Time::FrameCount();
            pause();
            calledInside = !calledAt.empty();
        });
    }
};

TEST_F(Pausing, ZeroFramesCallsBackInsidePause) {
    // The literal 0 is an int and means frames; 0.0f would mean seconds and call back later, as a
    // test below shows.
    StartInFrame([&] { view->Pause(0, Record()); });
    EXPECT_TRUE(calledInside);
    ASSERT_EQ(calledAt.size(), 1u);
    EXPECT_EQ(calledAt[0], startFrame);
    Step(3);
    EXPECT_EQ(calledAt.size(), 1u) << "called once";
}

TEST_F(Pausing, FramesCountFrameEndsWithTheCurrentOneFirst) {
    for (int n : {1, 2, 3}) {
        // Without this the entry of the previous round would make calledInside true and the size
        // 2.
        calledAt.clear();
        StartInFrame([&] { view->Pause(n, Record()); });
        EXPECT_FALSE(calledInside);
        // Enough frames for the longest wait of 3, with some left over in which a repeated
        // callback would show.
        Step(4);
        ASSERT_EQ(calledAt.size(), 1u) << n << " frames";
        // The end of the starting frame counts as the first, so n = 1 calls back in startFrame
        // itself and n = 3 in startFrame + 2.
        EXPECT_EQ(calledAt[0], startFrame + static_cast<std::uint64_t>(n - 1)) << n << " frames";
    }
}

TEST_F(Pausing, ZeroSecondsCallsBackOnALaterFrame) {
    StartInFrame([&] { view->Pause(0.0f, Record()); });
    EXPECT_FALSE(calledInside);
    Step(2);
    ASSERT_EQ(calledAt.size(), 1u);
    // Even a wait of no seconds is not finished in the frame that starts it; it ends in the next
    // one.
    EXPECT_EQ(calledAt[0], startFrame + 1);
}

TEST_F(Pausing, SecondsOfGameTime) {
    double startTime = 0;
    StartInFrame([&] {
        startTime = Engine::Time::TimeSinceStart();
        view->Pause(0.5, Record());  // a double means seconds too
    });
    // A step adds 0.25 s of game time, so half a second is reached with the second step and not
    // with this one.
    Step(1);
    EXPECT_TRUE(calledAt.empty()) << "0.25 s have passed";
    Step(1);
    ASSERT_EQ(calledAt.size(), 1u);
    // The small allowance absorbs rounding in the difference of the two times.
    EXPECT_GE(Engine::Time::TimeSinceStart() - startTime, 0.5 - 1e-6);
    Step(3);
    EXPECT_EQ(calledAt.size(), 1u);
}

TEST_F(Pausing, AbsentCallbackIsHarmless) {
    StartInFrame([&] {
        // Covers the three ways a callback falls due: at once, at the end of a frame and after a
        // time.
        view->Pause(0, nullptr);
        view->Pause(1, nullptr);
        view->Pause(0.25f, nullptr);
    });
    EXPECT_NO_THROW(Step(3));
}

TEST_F(Pausing, WaitsEndWithoutCallingBackWhenTheObjectIsSwitchedOffOrDestroyed) {
    StartInFrame([&] {
        view->Pause(2, Record());
        view->Pause(0.5f, Record());
    });
    // Both waits are still open here: the frame wait has one of its two frame ends behind it, and
    // the other has not reached 0.5 s.
    view->gameObject().SetActive(false);
    Step(4);
    EXPECT_TRUE(calledAt.empty());

    // Switching the object on again must not revive the old waits. The last check covers them
    // together with the new one, which is cut off by Destroy.
    view->gameObject().SetActive(true);
    StartInFrame([&] { view->Pause(2, Record()); });
    scene().Destroy(view->gameObject());
    Step(4);
    EXPECT_TRUE(calledAt.empty());
}

}  // namespace
}  // namespace BridgeTest
