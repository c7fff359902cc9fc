// Component lifecycle order, deferred Awake while building, Start before the
// first Update, destruction at the end of the frame, and failures that are
// logged and dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "tests/engine/EngineTestUtil.h"

namespace {

// Recorder components append their lifecycle calls to this shared list, which the fixture points
// at its own log for the length of a test. A test builds a scene, steps the app and compares the
// log with the exact sequence expected, each entry carrying the component's tag and mostly the
// frame number. Recorders use the pointer without a null check, so they may run only between the
// fixture's SetUp and the end of its teardown.
std::vector<std::string>* journal = nullptr;

class Recorder : public Engine::Component {
public:
    ENGINE_COMPONENT(Recorder)
    Recorder() = default;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag = "r";
    // Stays -1 until Awake has run; afterwards it is the number of components on the object, this
    // one included.
    int siblingsAtAwake = -1;
    void Awake() override {
        siblingsAtAwake = static_cast<int>(gameObject().components().size());
        journal->push_back(tag + ".Awake@" + std::to_string(Engine::Time::FrameCount()));
    }
    void Start() override { journal->push_back(tag + ".Start@" + std::to_string(Engine::Time::FrameCount())); }
    void Update(float dt) override {
        // std::to_string gives six decimals, so a step of 0.25 prints as "0.250000" and is cut to
        // "0.25".
        journal->push_back(tag + ".Update@" + std::to_string(Engine::Time::FrameCount()) +
                           " dt=" + std::to_string(dt).substr(0, 4));
    }
    void OnDestroy() override { journal->push_back(tag + ".OnDestroy"); }
};

class Thrower : public Engine::Component {
public:
    ENGINE_COMPONENT(Thrower)
    void Update(float) override { throw std::runtime_error("boom in update"); }
};

class LifecycleTest : public EngineTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Set before any test calls Load, because Awake already writes to the journal at the end
        // of the scene build.
        journal = &log;
    }
    void TearDown() override {
        // The base teardown comes first: a component destroyed during it still writes its
        // OnDestroy entry, which would go through a null pointer if the journal were reset before.
        AppTest::TearDown();
        journal = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, SceneBuildRunsAwakeAfterTheWholeSceneThenStartAndUpdateInTheFirstFrame) {
    Recorder* first = nullptr;
    Load([&](Engine::Scene& s) {
        auto& o = s.CreateObject("a");
        first = &o.AddComponent<Recorder>();
        // The tag is set after AddComponent returns, yet the log shows "a.Awake@0". An Awake run
        // inside AddComponent would have logged the default tag "r" and counted one sibling
        // instead of two.
        first->tag = "a";
        o.AddComponent<Recorder>().tag = "b";  // added after a: a's Awake must still see it
    });
    EXPECT_EQ(first->siblingsAtAwake, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake@0", "b.Awake@0"}));
    log.clear();
    app->Step();
    app->Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start@1", "b.Start@1", "a.Update@1 dt=0.25", "b.Update@1 dt=0.25",
                                             "a.Update@2 dt=0.25", "b.Update@2 dt=0.25"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameAwakesAtOnceAndStartsNextFrame) {
    Load([](Engine::Scene& s) { s.CreateObject("host"); });
    app->Step();
    Engine::GameObject* host = scene().Find("host");
    // The tag goes through the constructor, since setting it afterwards would be too late for the
    // Awake entry.
    host->AddComponent<Recorder>("late");  // Awake runs inside AddComponent
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake@1"}));
    app->Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake@1", "late.Start@2", "late.Update@2 dt=0.25"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenSwitchedOnAndDisabledComponentDoesNotUpdate) {
    Recorder* r = nullptr;
    Load([&](Engine::Scene& s) {
        auto& parent = s.CreateObject("parent");
        // Only the parent is switched off; the child stays silent because it is inactive through
        // its parent.
        parent.SetActive(false);
        auto& child = s.CreateObject("child", &parent);
        r = &child.AddComponent<Recorder>();
        r->tag = "c";
    });
    app->StepFrames(2);
    EXPECT_TRUE(log.empty());
    scene().Find("parent")->SetActive(true);
    // Awake runs inside SetActive, before another Step, so it still carries frame number 2. Start
    // and Update follow in frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake@2"}));
    app->Step();
    // Disabled between frames 3 and 4, so the log must gain no Update@4 entry.
    r->enabled = false;
    app->Step();
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake@2", "c.Start@3", "c.Update@3 dt=0.25"}));
}

TEST_F(LifecycleTest, ExceptionInOneComponentIsLoggedAndTheOthersStillRun) {
    EngineTest::LogCapture capture;
    Load([](Engine::Scene& s) {
        auto& o = s.CreateObject("o");
        // The throwing component is added first, so the Recorder's entry proves that the update
        // loop goes on past the failure.
        o.AddComponent<Thrower>();
        o.AddComponent<Recorder>().tag = "after";
    });
    app->Step();
    EXPECT_EQ(log.back(), "after.Update@1 dt=0.25");
    ASSERT_EQ(capture.errors.size(), 1u);
    EXPECT_NE(capture.errors[0].find("Thrower on 'o' failed in Update: boom in update"), std::string::npos);
}

TEST_F(LifecycleTest, SceneLoadDestroysTheOldSceneAtTheFrameEndAndShutdownRunsOnDestroy) {
    Load([](Engine::Scene& s) { s.CreateObject("old").AddComponent<Recorder>().tag = "old"; });
    Engine::SceneManager::Register(
        "lifecycle-next", [](Engine::Scene& s) { s.CreateObject("new").AddComponent<Recorder>().tag = "new"; });
    app->Step();
    log.clear();
    Engine::SceneManager::Load("lifecycle-next");
    // rfind with start position 0 returns 0 only if the name begins with the prefix, so the old
    // scene is still the active one after Load.
    EXPECT_EQ(Engine::SceneManager::ActiveName().rfind("test-scene-", 0), 0u);  // not yet
    app->Step();
    EXPECT_EQ(Engine::SceneManager::ActiveName(), "lifecycle-next");
    // The old scene gets its full update in frame 2 before it is destroyed. The new one awakes in
    // that same frame, but its Start has to wait for the next.
    EXPECT_EQ(log, (std::vector<std::string>{"old.Update@2 dt=0.25", "old.OnDestroy", "new.Awake@2"}));
    log.clear();
    app.reset();
    // The new component never had a Start or an Update, and still gets its OnDestroy.
    EXPECT_EQ(log, (std::vector<std::string>{"new.OnDestroy"}));
}

TEST_F(LifecycleTest, LoadingAnUnknownSceneFailsClearlyAndKeepsTheCurrentOne) {
    Load([](Engine::Scene& s) { s.CreateObject("keep"); });
    EXPECT_THROW(Engine::SceneManager::Load("no-such-scene"), std::invalid_argument);
    app->Step();
    EXPECT_NE(scene().Find("keep"), nullptr);
}

}  // namespace
