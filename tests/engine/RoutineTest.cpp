// Routines: when each wait resumes, and that a routine dies silently with its
// object, when its object is switched off, and on Stop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "tests/engine/EngineTestUtil.h"

namespace {

// Points at the running fixture's log. Note dereferences it unchecked, so a routine step may run
// only between SetUp and the end of AppTest::TearDown.
std::vector<std::string>* trace = nullptr;
// Counts destroyed Local guards. A guard sits in its coroutine's frame, so the count shows that
// the frame was freed, not merely left suspended.
int localsDestroyed = 0;

struct Local {
    ~Local() { ++localsDestroyed; }
};

// An entry reads step@frame plus phase: "b@2e" is step b at the end of frame 2. Calls made from a
// test body between steps count as "u".
void Note(const std::string& what) {
    trace->push_back(what + "@" + std::to_string(Engine::Time::FrameCount()) +
                     (Engine::Time::InFrameEnd() ? "e" : "u"));
}

class Runner : public Engine::Component {
public:
    ENGINE_COMPONENT(Runner)
    // Starts make(*this) from its own Update in frame startAtFrame.
    std::uint64_t startAtFrame = 0;
    std::function<Engine::Routine(Runner&)> make;
    void Update(float) override {
        // The equality lets the start happen in one frame only; an empty make leaves the component
        // idle.
        if (make && Engine::Time::FrameCount() == startAtFrame) StartRoutine(make(*this));
    }
    Engine::Routine EndOfFrame() {
        Note("a");
        co_await Engine::WaitForEndOfFrame{};
        Note("b");
        co_await Engine::WaitForEndOfFrame{};
        Note("c");
    }
    Engine::Routine Seconds(float s) {
        Note("s0");
        co_await Engine::WaitSeconds{s};
        Note("s1");
    }
    Engine::Routine Frames(int n) {
        Note("f0");
        co_await Engine::WaitFrames{n};
        Note("f1");
    }
    // The loop has no exit, so guard is destroyed only when the suspended coroutine itself is
    // destroyed.
    Engine::Routine Forever() {
        Local guard;
        for (;;) {
            Note("tick");
            co_await Engine::WaitForEndOfFrame{};
        }
    }
    Engine::Routine Failing() {
        // Waiting first makes the throw happen in a frame-end step instead of inside the
        // StartRoutine call.
        co_await Engine::WaitForEndOfFrame{};
        throw std::runtime_error("routine broke");
    }
    // Switches its own object off from inside its step, then waits.
    Engine::Routine SwitchesItselfOff() {
        Local guard;
        co_await Engine::WaitForEndOfFrame{};
        Note("off");
        // This runs while the coroutine is still executing, so its frame has to stay alive until
        // the next co_await suspends it.
        gameObject().SetActive(false);
        co_await Engine::WaitForEndOfFrame{};
        Note("never");
    }
    // Starts another routine from inside a frame-end step.
    Engine::Routine Spawner() {
        // The wait moves the StartRoutine call below into frame-end processing.
        co_await Engine::WaitForEndOfFrame{};
        StartRoutine(EndOfFrame());
    }
};

class RoutineTest : public EngineTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        trace = &log;
        // The counter is a global and would otherwise carry over from an earlier test in the same
        // process.
        localsDestroyed = 0;
        Load([](Engine::Scene& s) {
            // The runner is a child so that tests can switch off an ancestor instead of its own
            // object.
            auto& parent = s.CreateObject("parent");
            s.CreateObject("runner", &parent).AddComponent<Runner>();
        });
        // Entries logged from a test body before its first Step therefore read "@1u".
        app->Step();  // frame 1 done
        runner = scene().Find("runner")->GetComponent<Runner>();
    }
    void TearDown() override {
        // The base teardown goes first, so trace still points at a live log if a step runs during
        // it.
        AppTest::TearDown();
        trace = nullptr;
    }
    std::vector<std::string> log;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndEndOfFrameWaitsResumeAtFrameEnds) {
    const Engine::RoutineId id = runner->StartRoutine(runner->EndOfFrame());
    EXPECT_NE(id, 0u);
    // The first entry is there before any Step, because StartRoutine runs the routine up to its
    // first wait.
    EXPECT_EQ(log, (std::vector<std::string>{"a@1u"}));
    app->Step();
    app->Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a@1u", "b@2e", "c@3e"}));
    EXPECT_EQ(runner->RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitsStartedInAnUpdateResumeAtTheRightFrameEnds) {
    struct Case {
        const char* name;
        bool seconds;
        float amount;
        int resumeFrame;   // frames after the start frame
        char resumePhase;  // 'u' update, 'e' frame end
    };
    // Time counts from the frame after the start: at 0.25 s a frame, 0.6 s is passed after three
    // frames (0.75 s). WaitFrames counts the start frame's own end as the first, so n frames
    // resume n - 1 frames later.
    const Case cases[] = {
        {"zero seconds still waits for a later frame", true, 0.f, 1, 'e'},
        {"0.5 s at 0.25 s a frame", true, 0.5f, 2, 'e'},
        {"0.6 s resumes at the first frame past it", true, 0.6f, 3, 'e'},
        {"zero frames does not suspend", false, 0.f, 0, 'u'},
        {"one frame is this frame's end", false, 1.f, 0, 'e'},
        {"two frames is the next frame's end", false, 2.f, 1, 'e'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The next Step runs this frame, so its Update does the starting.
        runner->startAtFrame = Engine::Time::FrameCount() + 1;
        // The case is captured by value, and the amount is passed by value into the coroutine, so
        // nothing in the routine refers back to this lambda.
        runner->make = [c](Runner& r) {
            return c.seconds ? r.Seconds(c.amount) : r.Frames(static_cast<int>(c.amount));
        };
        const auto startFrame = runner->startAtFrame;
        // The slowest case resumes in the fourth of these frames, three after the start.
        app->StepFrames(5);
        // An assertion, not an expectation, because both entries are indexed below.
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0], std::string(c.seconds ? "s0@" : "f0@") + std::to_string(startFrame) + "u");
        EXPECT_EQ(log[1],
                  std::string(c.seconds ? "s1@" : "f1@") + std::to_string(startFrame + c.resumeFrame) + c.resumePhase);
    }
}

TEST_F(RoutineTest, RoutineDiesSilentlyWhenItsObjectIsDestroyed) {
    runner->StartRoutine(runner->Forever());
    app->Step();
    scene().Destroy(runner->gameObject());
    app->StepFrames(3);
    // Ticks at the start call and at the end of frame 2; once destruction is
    // asked for, the routine never runs again.
    EXPECT_EQ(log, (std::vector<std::string>{"tick@1u", "tick@2e"}));
    // Exactly one: the frame was freed, and not twice.
    EXPECT_EQ(localsDestroyed, 1);
}

TEST_F(RoutineTest, RoutineDiesWhenAnAncestorIsSwitchedOffAndDoesNotComeBack) {
    runner->StartRoutine(runner->Forever());
    scene().Find("parent")->SetActive(false);
    // No Step has run since SetActive, so the routine is destroyed within that call.
    EXPECT_EQ(localsDestroyed, 1);
    EXPECT_EQ(runner->RoutineCount(), 0u);
    scene().Find("parent")->SetActive(true);
    app->StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@1u"}));
}

TEST_F(RoutineTest, RoutineThatSwitchesItsOwnObjectOffEndsAfterThatStep) {
    runner->StartRoutine(runner->SwitchesItselfOff());
    // The frames after the first would show "never" if the routine were resumed again.
    app->StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"off@2e"}));
    EXPECT_EQ(localsDestroyed, 1);
    EXPECT_EQ(runner->RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineAndAFailingRoutineIsLoggedAlone) {
    EngineTest::LogCapture capture;
    runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->Failing());
    // Ten seconds is 40 frames at 0.25 s, so this one is still waiting when StopAllRoutines is
    // called.
    runner->StartRoutine(runner->Seconds(10));
    app->Step();
    EXPECT_EQ(capture.errors.size(), 1u);
    // The line says whose routine failed: the component and its object.
    EXPECT_TRUE(capture.Contains("Runner on 'runner' failed in a routine: routine broke"))
        << ::testing::PrintToString(capture.errors);
    // Forever and Seconds remain; the exception ended only its own routine.
    EXPECT_EQ(runner->RoutineCount(), 2u);
    runner->StopAllRoutines();
    EXPECT_EQ(runner->RoutineCount(), 0u);
    app->StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@1u", "s0@1u", "tick@2e"}));
}

TEST_F(RoutineTest, RoutineStartedDuringAFrameEndWaitsForTheNextFrameEnd) {
    runner->StartRoutine(runner->Spawner());
    // The spawner's step logs "a" at once, in the same frame end. The new routine's wait must not
    // be served by that pass, so "b" comes in frame 3.
    app->StepFrames(3);
    // Started between frames 1 and 2: the spawner resumes at frame 2's end.
    EXPECT_EQ(log, (std::vector<std::string>{"a@2e", "b@3e", "c@4e"}));
}

TEST_F(RoutineTest, RoutineOnAnInactiveObjectDoesNotStart) {
    EngineTest::LogCapture capture;
    scene().Find("parent")->SetActive(false);
    // Id 0 means not started. Calling EndOfFrame() only creates the routine; its body would first
    // run inside StartRoutine, so the log stays empty.
    EXPECT_EQ(runner->StartRoutine(runner->EndOfFrame()), 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Contains("inactive"));
}

}  // namespace
