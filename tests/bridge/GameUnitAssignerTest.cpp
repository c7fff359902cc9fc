// GameUnitAssigner: timed and frame waits for the states, and the back key.

#include "BridgeTestSupport.h"

#include "bridge/GameUnitAssigner.h"
#include "engine/Time.h"

namespace BridgeTest {
namespace {

using Logic::Args;

// Checks when waits and back key presses come back from a GameUnitAssigner as inputs to the active
// logic. The fixture loads a scene with one such component; a test raises a wait event inside a
// frame, lets time pass with Step and reads inputs(). A Step is 0.25 s, so a timed wait ends after
// a number of steps, while a frame wait counts frame ends, starting with that of the event's own
// frame.
class GameUnit : public SceneFixture {
protected:
    VantelBridge::GameUnitAssigner* unit = nullptr;
    void SetUp() override {
        SceneFixture::SetUp();
        Load([&](Engine::Scene& s) { unit = &s.CreateObject("unit").AddComponent<VantelBridge::GameUnitAssigner>(); });
    }
    // Raises the event inside a frame and returns how many inputs it sent at once.
    std::size_t RaiseInFrame(const std::string& name, Args args) {
        std::size_t before = inputs().size();
        std::size_t during = 0;
        InFrame([&] {
            Raise(name, args);
            // Read before the frame closes, so an input sent at the frame's end is left out: 0
            // means later, 1 means within Raise itself.
            during = inputs().size() - before;
        });
        return during;
    }
};

TEST_F(GameUnit, TimedWaitSendsItsCallbackAndSecondsWhenOver) {
    EXPECT_EQ(RaiseInFrame("on_wait_pause", {1.0f, "end_wait_skip"}), 0u);
    Step(3);  // 0.75 s since the event's frame
    EXPECT_TRUE(inputs().empty());
    Step(1);
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_TRUE(inputs()[0] == (Args{"end_wait_skip", 1.0f})) << Describe(inputs()[0]);
}

TEST_F(GameUnit, TimedWaitWithoutNameUsesTheDefaultName) {
    RaiseInFrame("on_wait_pause", {0.5f});
    Step(2);
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_TRUE(inputs()[0] == (Args{"end_wait_pause", 0.5f})) << Describe(inputs()[0]);
}

TEST_F(GameUnit, ZeroSecondsStillEndsOnALaterFrame) {
    EXPECT_EQ(RaiseInFrame("on_wait_pause", {0.0f, "end_pause"}), 0u);
    Step();
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_TRUE(inputs()[0] == (Args{"end_pause", 0.0f}));
}

TEST_F(GameUnit, FrameWaitOfZeroSendsWithinTheEventsDelivery) {
    EXPECT_EQ(RaiseInFrame("on_wait_frame", {0}), 1u);
    EXPECT_TRUE(inputs()[0] == (Args{"end_wait_frame", 0}));
}

TEST_F(GameUnit, FrameWaitCountsFrameEnds) {
    // Two frame ends: the one of the event's frame, then the next.
    std::uint64_t sentAt = 0;
    InFrame([&] { Raise("on_wait_frame", {2, "end_backto_lobby"}); });
    EXPECT_TRUE(inputs().empty());
    sentAt = Engine::Time::FrameCount() + 1;
    Step();
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_EQ(Engine::Time::FrameCount(), sentAt);
    EXPECT_TRUE(inputs()[0] == (Args{"end_backto_lobby", 2}));
}

TEST_F(GameUnit, SeveralWaitsEndEachOnItsOwn) {
    InFrame([&] {
        Raise("on_wait_pause", {0.75f, "end_wait_before_run"});
        Raise("on_wait_pause", {0.25f, "end_pause"});
        Raise("on_wait_frame", {1, "end_frame"});
    });
    // The one-frame wait, raised last, is already over, since its frame end was that of the
    // event's frame. The 0.25 s wait needs one Step more and the 0.75 s one three, so they end in
    // the reverse of the order raised.
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_EQ(Logic::ArgString(inputs()[0], 0), "end_frame");
    Step();
    ASSERT_EQ(inputs().size(), 2u);
    EXPECT_EQ(Logic::ArgString(inputs()[1], 0), "end_pause");
    Step(2);
    ASSERT_EQ(inputs().size(), 3u);
    EXPECT_EQ(Logic::ArgString(inputs()[2], 0), "end_wait_before_run");
}

TEST_F(GameUnit, WrongElementTypesFailAtTheRaiser) {
    EXPECT_THROW(Raise("on_wait_pause", {1}), Logic::InvalidCastError);
    EXPECT_THROW(Raise("on_wait_frame", {1.0f}), Logic::InvalidCastError);
    EXPECT_THROW(Raise("on_wait_pause", {1.0f, 3}), Logic::InvalidCastError);
    EXPECT_THROW(Raise("on_wait_frame", {}), std::out_of_range);
    // 2 s, longer than the 1.0 s of the third event, whose seconds are valid but whose name is
    // not: it must leave no wait behind.
    Step(8);
    EXPECT_TRUE(inputs().empty());
}

TEST_F(GameUnit, WaitsDieWithTheAssignersObject) {
    InFrame([&] {
        Raise("on_wait_pause", {0.5f});
        Raise("on_wait_frame", {2});
    });
    // Takes effect at the end of the next frame, the very frame end at which the two-frame wait
    // would run out, and still neither wait may send.
    scene().Destroy(unit->gameObject());
    Step(4);
    EXPECT_TRUE(inputs().empty());
}

TEST_F(GameUnit, BackKeyIsReportedOncePerPress) {
    app->ScriptKeyDown(Engine::Key::Escape);
    Step();
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_TRUE(inputs()[0] == (Args{"button", "escape"}));
    Step(3);  // held
    EXPECT_EQ(inputs().size(), 1u);
    app->ScriptKeyUp(Engine::Key::Escape);
    // The release gets a frame of its own, so that the next key down counts as a new press.
    Step();
    app->ScriptKeyDown(Engine::Key::Escape);
    Step();
    EXPECT_EQ(inputs().size(), 2u);
}

TEST_F(GameUnit, BackKeyWithNoActiveStateSendsNothing) {
    controller().SetActiveLogic("", {});
    app->ScriptKeyDown(Engine::Key::Escape);
    Step();
    EXPECT_TRUE(inputs().empty());
}

}  // namespace
}  // namespace BridgeTest
