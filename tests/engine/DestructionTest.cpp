// Destruction takes effect at the end of the frame; handles read as gone
// afterwards and never reach freed memory (the sanitizer build checks that).
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "tests/engine/EngineTestUtil.h"

namespace {

int destroyCalls = 0;

class Marker : public Engine::Component {
public:
    ENGINE_COMPONENT(Marker)
    int value = 7;
    void OnDestroy() override { ++destroyCalls; }
};

// On destruction asks for another object to be destroyed too.
class Chain : public Engine::Component {
public:
    ENGINE_COMPONENT(Chain)
    Engine::Ref<Engine::GameObject> next;
    void OnDestroy() override {
        if (auto* n = next.Get()) scene().Destroy(*n);
    }
};

// Holds a reference to another object and reads it every frame.
class Watcher : public Engine::Component {
public:
    ENGINE_COMPONENT(Watcher)
    Engine::Ref<Marker> target;
    int seenAlive = 0, seenGone = 0;
    void Update(float) override {
        if (Marker* m = target.Get())
            seenAlive += m->value > 0;
        else
            ++seenGone;
    }
};

class DestructionTest : public EngineTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        destroyCalls = 0;
    }
};

TEST_F(DestructionTest, DestroyTakesEffectAtTheFrameEndAndRefsReadAsGone) {
    Load([](Engine::Scene& s) {
        auto& parent = s.CreateObject("parent");
        s.CreateObject("child", &parent).AddComponent<Marker>();
    });
    Engine::GameObject* parent = scene().Find("parent");
    Engine::Ref<Engine::GameObject> parentRef = parent;
    Engine::Ref<Marker> childMarker = scene().Find("child")->GetComponent<Marker>();
    scene().Destroy(*parent);
    scene().Destroy(*parent);  // a second request is harmless
    EXPECT_TRUE(parentRef.IsAlive());
    EXPECT_TRUE(parent->IsDestroyPending());
    EXPECT_NE(scene().Find("child"), nullptr);  // still found until the frame ends
    app->Step();
    EXPECT_FALSE(parentRef.IsAlive());
    EXPECT_EQ(childMarker.Get(), nullptr);
    EXPECT_EQ(scene().Find("child"), nullptr);
    EXPECT_EQ(destroyCalls, 1);
    // Going through a gone Ref is a programmer error: a hard stop in debug
    // builds, an error that reaches the frame's log in release builds.
#ifndef NDEBUG
    EXPECT_DEATH((void)childMarker->value, "has been destroyed");
#else
    EXPECT_THROW((void)childMarker->value, std::logic_error);
#endif
}

TEST_F(DestructionTest, AComponentReferringToADestroyedObjectFindsOut) {
    Load([](Engine::Scene& s) {
        auto& t = s.CreateObject("target");
        auto& m = t.AddComponent<Marker>();
        s.CreateObject("watcher").AddComponent<Watcher>().target = &m;
    });
    app->Step();
    scene().Destroy(*scene().Find("target"));
    app->StepFrames(3);
    Watcher* w = scene().Find("watcher")->GetComponent<Watcher>();
    EXPECT_EQ(w->seenAlive, 2);  // the frame of the request still sees it
    EXPECT_EQ(w->seenGone, 2);
}

TEST_F(DestructionTest, DestructionRequestedFromOnDestroyHappensInTheSameFrameEnd) {
    Load([](Engine::Scene& s) {
        auto& b = s.CreateObject("b");
        b.AddComponent<Marker>();
        s.CreateObject("a").AddComponent<Chain>().next = &b;
    });
    scene().Destroy(*scene().Find("a"));
    app->Step();
    EXPECT_EQ(scene().Find("a"), nullptr);
    EXPECT_EQ(scene().Find("b"), nullptr);
    EXPECT_EQ(destroyCalls, 1);
}

TEST_F(DestructionTest, DestroyingOneComponentKeepsItsObject) {
    Load([](Engine::Scene& s) {
        auto& o = s.CreateObject("o");
        o.AddComponent<Marker>();
        o.AddComponent<Watcher>();
    });
    Engine::GameObject* o = scene().Find("o");
    scene().Destroy(*o->GetComponent<Marker>());
    app->Step();
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    EXPECT_NE(o->GetComponent<Watcher>(), nullptr);
    EXPECT_EQ(destroyCalls, 1);
}

TEST(RefTest, SlotReuseDoesNotRevive_AStaleRef) {
    Engine::Scene s("refs");
    auto& a = s.CreateObject("a");
    Engine::Ref<Engine::GameObject> stale = &a;
    s.Destroy(a);
    s.RunFrameEnd(1, 0);
    // The freed slot is reused by the next object, with a new generation.
    auto& b = s.CreateObject("b");
    EXPECT_EQ(stale.Get(), nullptr);
    Engine::Ref<Engine::GameObject> fresh = &b;
    EXPECT_EQ(fresh.Get(), &b);
    EXPECT_FALSE(stale == fresh);
    Engine::Ref<Engine::GameObject> empty;
    EXPECT_FALSE(empty);
}

}  // namespace
