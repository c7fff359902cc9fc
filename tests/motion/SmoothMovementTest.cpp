// SmoothMovement on a real offscreen scene with a fixed frame time of 0.25 s:
// the value written at each frame end, the two ease curves, the skip test
// with its approximate equality, the callback before the record, and the
// ways an animation ends.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "MotionFixture.h"
#include "engine/Math.h"
#include "motion/SmoothMovement.h"

using Engine::Quaternion;
using Engine::Vector3;

namespace {

// The tolerance is absolute and applies to each component, for points on the way. Where an
// animation has ended the tests compare with EXPECT_EQ instead, because the last write has to be
// the target itself.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& where) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << where;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << where;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << where;
}

// Compares component by component, so q and -q count as different here although they stand for the
// same rotation.
void ExpectNear(Quaternion actual, Quaternion expected, const std::string& where) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << where;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << where;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << where;
    EXPECT_NEAR(actual.w, expected.w, 1e-5f) << where;
}

// Works out the expected rotation apart from the component's own code: a straight blend of the
// four components, brought back to length 1. The inputs must not be opposite, since at k = 0.5 the
// blend would then have length zero and the division would fail.
Quaternion NormalisedBlend(Quaternion a, Quaternion b, float k) {
    Quaternion q{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k, a.w + (b.w - a.w) * k};
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

}  // namespace

class SmoothMovementTest : public MotionTest {
protected:
    // Several tests call this again in mid-test to get a new card with newly recorded start
    // values, so it must stay repeatable.
    void SetUp() override {
        StartScene([](Engine::Scene& scene) {
            Engine::GameObject& card = scene.CreateObject("card");
            // The tests below repeat this position as the recorded start; changing it means
            // changing their expected values too.
            card.transform().localPosition = {1, 2, 3};
            card.AddComponent<VantelMotion::SmoothMovement>();
            scene.CreateObject("other");
        });
    }
    // Looks the card up by name at each call, so it finds the one in the present scene after SetUp
    // has run again. A reference kept across SetUp would point at the old card.
    VantelMotion::SmoothMovement& Mover() { return *Object("card").GetComponent<VantelMotion::SmoothMovement>(); }
    Engine::Transform& Card() { return Object("card").transform(); }
};

// One second at 0.25 s a frame: writes at the ends of four frames with
// t = 0.25, 0.5, 0.75 and 1, the first in the frame that started the move;
// the callback right after the fourth write, before the start is recorded.
TEST_F(SmoothMovementTest, MoveWritesTheCubicCurveAtEveryFrameEndAndCallsBackAfterTheLastWrite) {
    const Vector3 start{1, 2, 3};
    const Vector3 target{5, -2, 3};
    int calls = 0;
    // Both values are copied inside the callback because PositionFrom changes right after it
    // returns.
    Vector3 recordedDuringCallback;
    Vector3 positionDuringCallback;
    InFrame([&] {
        Mover().Move(target, 1.0f, [&] {
            ++calls;
            recordedDuringCallback = Mover().PositionFrom;
            positionDuringCallback = Card().localPosition;
        });
    });
    // The factors are 0.578125, 0.875, 0.984375 and 1. After the first frame x is therefore 1 + 4
    // * 0.578125 = 3.3125 and y is 2 - 4 * 0.578125 = -0.3125.
    const float ks[] = {1 - 0.75f * 0.75f * 0.75f, 1 - 0.5f * 0.5f * 0.5f, 1 - 0.25f * 0.25f * 0.25f, 1};
    for (int frame = 0; frame < 4; ++frame) {
        // InFrame has already run the first frame, so the first round checks its result without
        // stepping.
        if (frame > 0) Step();
        ExpectNear(Card().localPosition, start + (target - start) * ks[frame], "frame " + std::to_string(frame + 1));
        EXPECT_EQ(calls, frame == 3 ? 1 : 0) << "frame " << frame + 1;
    }
    EXPECT_EQ(Card().localPosition, target) << "the last write lands exactly on the target";
    EXPECT_EQ(positionDuringCallback, target);
    EXPECT_EQ(recordedDuringCallback, start) << "the callback runs before the end is recorded";
    EXPECT_EQ(Mover().PositionFrom, target);
    EXPECT_EQ(Mover().PositionTo, start) << "the `to` form leaves PositionTo alone";
    // Extra frames show that a finished move neither calls back again nor leaves a routine behind.
    Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Mover().RoutineCount(), 0u);
}

// The three kinds side by side on one object: scale eases like position
// (cubic), rotation quadratically with a normalised linear blend; each calls
// its own callback.
TEST_F(SmoothMovementTest, RescaleIsCubicAndRotateIsQuadraticAndTheyRunTogether) {
    const Quaternion turn = Quaternion::EulerZ(90);
    const Vector3 big{2, 3, 1};
    int scaled = 0, turned = 0;
    InFrame([&] {
        Mover().Rescale(big, 1.0f, [&] { ++scaled; });
        Mover().Rotate(turn, 1.0f, [&] { ++turned; });
    });
    const float ts[] = {0.25f, 0.5f, 0.75f, 1};
    for (int frame = 0; frame < 4; ++frame) {
        if (frame > 0) Step();
        const float t = ts[frame];
        // The two curves differ clearly on the way: at t = 0.5 the scale has covered 0.875 of its
        // path and the rotation 0.75, so a swapped curve fails in the first three frames.
        const float cubic = 1 - (1 - t) * (1 - t) * (1 - t);
        const float quadratic = 1 - (1 - t) * (1 - t);
        const std::string where = "frame " + std::to_string(frame + 1);
        ExpectNear(Card().localScale, Vector3{1, 1, 1} + (big - Vector3{1, 1, 1}) * cubic, where);
        ExpectNear(Card().localRotation, NormalisedBlend(Quaternion::Identity(), turn, quadratic), where);
    }
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(turned, 1);
    EXPECT_EQ(Card().localScale, big);
    EXPECT_NEAR(Card().localZDegrees(), 90, 1e-3);
    EXPECT_EQ(Mover().ScaleFrom, big);
    EXPECT_TRUE(Quaternion::ApproxEqual(Mover().QuaternionFrom, turn));
}

TEST_F(SmoothMovementTest, EaseCurvesHitTheirKnownPoints) {
    struct Case {
        float t, cubic, quadratic;
    };
    // At t = 0.25 the remainder is 0.75: its cube leaves 1 - 0.421875 = 0.578125, its square 1 -
    // 0.5625 = 0.4375.
    for (const Case& c : {Case{0, 0, 0}, Case{0.5f, 0.875f, 0.75f}, Case{1, 1, 1}, Case{0.25f, 0.578125f, 0.4375f}}) {
        EXPECT_FLOAT_EQ(VantelMotion::SmoothMovement::EaseCubic(c.t), c.cubic) << c.t;
        EXPECT_FLOAT_EQ(VantelMotion::SmoothMovement::EaseQuadratic(c.t), c.quadratic) << c.t;
    }
}

// The time-only forms use the targets set beforehand and are no-ops until a
// target differs from the recorded start.
TEST_F(SmoothMovementTest, TimeOnlyFormsMoveToTheTargetPropertiesOnceTheyAreSet) {
    int calls = 0;
    InFrame([&] {
        Mover().Move(1.0f, [&] { ++calls; });
        Mover().Rescale(1.0f, [&] { ++calls; });
        Mover().Rotate(1.0f, [&] { ++calls; });
    });
    // Seven frames in all, 1.75 s, so a one-second animation would have ended and called back if
    // one had started.
    Step(6);
    EXPECT_EQ(calls, 0) << "right after creation every time-only form is a no-op";
    EXPECT_EQ(Card().localPosition, (Vector3{1, 2, 3}));

    // The skipped calls left the recorded starts alone, so setting targets that differ from them
    // is enough to make the same forms run.
    Mover().PositionTo = {0, 0, 0};
    Mover().ScaleTo = {0.5f, 0.5f, 0.5f};
    Mover().QuaternionTo = Quaternion::EulerZ(-45);
    InFrame([&] {
        Mover().Move(0.5f, [&] { ++calls; });
        Mover().Rescale(0.5f, [&] { ++calls; });
        Mover().Rotate(0.5f, [&] { ++calls; });
    });
    // Half a second is two frames, and the frame inside InFrame was the first of them.
    Step();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Card().localPosition, (Vector3{0, 0, 0}));
    EXPECT_EQ(Card().localScale, (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_NEAR(Card().localZDegrees(), -45, 1e-3);
}

// The skip test of each form, on either side of the approximate equality
// (squared distance below 1e-10; rotations' dot product above 0.999999).
TEST_F(SmoothMovementTest, SkipTestUsesTheApproximateEquality) {
    struct Case {
        const char* name;
        // The callback is passed in by the loop, so each case only chooses the form and its
        // arguments.
        std::function<void(VantelMotion::SmoothMovement&, VantelMotion::SmoothMovement::CallBack)> start;
        // Whether the animation should start, seen from its callback: a skipped call does not call
        // back at all.
        bool runs;
    };
    const Vector3 here{1, 2, 3};
    // For rotations the dot product is the cosine of half the angle. A turn of 0.1 degree gives
    // about 0.9999996, above the limit, and is skipped; 0.2 degree gives about 0.9999985, below
    // it, and runs.
    const std::vector<Case> cases = {
        {"Move to the current place", [&](VantelMotion::SmoothMovement& m, auto cb) { m.Move(here, 1, cb); }, false},
        {"Move 9e-6 away",
         [&](VantelMotion::SmoothMovement& m, auto cb) {
             // 9e-6 squared is 8.1e-11, just under the limit of 1e-10.
             m.Move(here + Vector3{9e-6f, 0, 0}, 1, cb);
         },
         false},
        {"Move 1.1e-5 away",
         [&](VantelMotion::SmoothMovement& m, auto cb) {
             // 1.1e-5 squared is 1.21e-10, just over the limit.
             m.Move(here + Vector3{1.1e-5f, 0, 0}, 1, cb);
         },
         true},
        {"Move from == to elsewhere",
         [&](VantelMotion::SmoothMovement& m, auto cb) {
             // The card is not at {7, 7, 7}, so this shows that the from/to form compares its two
             // arguments and not the place of the object.
             m.Move({7, 7, 7}, {7, 7, 7}, 1, cb);
         },
         false},
        {"Rescale to the current scale",
         [&](VantelMotion::SmoothMovement& m, auto cb) {
             m.Rescale({1, 1, 1}, 1, cb);
         },
         false},
        {"Rotate by 0.1 degree",
         [&](VantelMotion::SmoothMovement& m, auto cb) { m.Rotate(Quaternion::EulerZ(0.1f), 1, cb); }, false},
        {"Rotate by 0.2 degree",
         [&](VantelMotion::SmoothMovement& m, auto cb) { m.Rotate(Quaternion::EulerZ(0.2f), 1, cb); }, true},
        {"Rotate from == to",
         [&](VantelMotion::SmoothMovement& m, auto cb) {
             m.Rotate(Quaternion::EulerZ(30), Quaternion::EulerZ(30), 1, cb);
         },
         false},
    };
    for (const Case& c : cases) {
        // A case that runs moves the card and changes its recorded start, which would shift the
        // skip test of the next case.
        SetUp();
        int calls = 0;
        InFrame([&] { c.start(Mover(), [&] { ++calls; }); });
        // Six frames cover the one-second animations. They must end within this round, because the
        // callback refers to its local counter.
        Step(5);
        EXPECT_EQ(calls, c.runs ? 1 : 0) << c.name;
    }
}

TEST_F(SmoothMovementTest, SecondMoveToTheSameTargetIsSkippedAfterTheFirstEndedButRunsWhileItRuns) {
    const Vector3 target{9, 2, 3};
    int first = 0, second = 0;
    InFrame([&] { Mover().Move(target, 1.0f, [&] { ++first; }); });
    // Together with the frame in InFrame this is four frames, exactly the second the first move
    // needs to end and record the target.
    Step(3);
    InFrame([&] { Mover().Move(target, 1.0f, [&] { ++second; }); });
    Step(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "after completion PositionFrom is the target";

    SetUp();
    first = second = 0;
    InFrame([&] { Mover().Move(target, 1.0f, [&] { ++first; }); });
    // Starts one frame after the first move, so both write the same position for a while and the
    // second ends one frame later.
    InFrame([&] { Mover().Move(target, 1.0f, [&] { ++second; }); });
    Step(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "while the first runs, PositionFrom is still its start";
    EXPECT_EQ(Card().localPosition, target);
}

TEST_F(SmoothMovementTest, MoveFromElsewhereJumpsToTheFirstEasedPointBetweenFromAndTo) {
    const Vector3 from{-4, 0, 0}, to{4, 0, 0};
    InFrame([&] { Mover().Move(from, to, 1.0f); });
    // With from at -4 and to at 4, x is -4 + 8 * 0.578125 = 0.625. The card's own place {1, 2, 3}
    // plays no part.
    ExpectNear(Card().localPosition, from + (to - from) * (1 - 0.75f * 0.75f * 0.75f), "first frame end");
    EXPECT_EQ(Mover().PositionFrom, (Vector3{1, 2, 3})) << "the from/to form records nothing at its start";
    Step(3);
    EXPECT_EQ(Card().localPosition, to);
    EXPECT_EQ(Mover().PositionFrom, to);
}

// A negative duration already uses t = 1 at the first write; zero does the same.
TEST_F(SmoothMovementTest, NonPositiveDurationLandsAtTheFirstFrameEndAndCallsBackOnce) {
    for (float time : {-1.0f, 0.0f}) {
        SetUp();
        int calls = 0;
        InFrame([&] {
            Mover().Move({3, 3, 3}, time, [&] { ++calls; });
            EXPECT_EQ(Card().localPosition, (Vector3{1, 2, 3})) << "nothing is written inside the call";
        });
        // InFrame has finished its frame by now, and the single write at the end of it already
        // used t = 1.
        EXPECT_EQ(Card().localPosition, (Vector3{3, 3, 3})) << time;
        EXPECT_EQ(calls, 1) << time;
        Step(3);
        EXPECT_EQ(calls, 1) << time;
    }
}

TEST_F(SmoothMovementTest, StopLeavesTheLastWriteAndTheRecordedStartAndNeverCallsBack) {
    int calls = 0;
    InFrame([&] { Mover().Move({5, 2, 3}, 1.0f, [&] { ++calls; }); });
    Step();
    // Two frames have passed, so x stands at 1 + 4 * 0.875 = 4.5; Stop must neither put it back
    // nor finish the move.
    const Vector3 reached = Card().localPosition;
    Mover().Stop();
    Step(5);
    EXPECT_EQ(Card().localPosition, reached);
    EXPECT_EQ(Mover().PositionFrom, (Vector3{1, 2, 3}));
    EXPECT_EQ(calls, 0);
}

// A move started from inside a callback sees the start recorded when the
// finished move began; the finished move then records its end value. So a
// move back to that old start is skipped.
TEST_F(SmoothMovementTest, MoveStartedInsideTheCallbackSeesTheOldRecordedStart) {
    const Vector3 start{1, 2, 3}, target{5, 2, 3};
    int backCalls = 0;
    // The inner move is asked for while PositionFrom is still the old start, so its target equals
    // the recorded start and it is skipped although the card stands elsewhere.
    InFrame([&] { Mover().Move(target, 0.5f, [&] { Mover().Move(start, 0.5f, [&] { ++backCalls; }); }); });
    Step(4);
    EXPECT_EQ(backCalls, 0);
    EXPECT_EQ(Card().localPosition, target);
    EXPECT_EQ(Mover().PositionFrom, target);

    // A move elsewhere from inside the callback runs, starting where the object is.
    SetUp();
    const Vector3 further{5, 6, 3};
    int furtherCalls = 0;
    InFrame([&] { Mover().Move(target, 0.5f, [&] { Mover().Move(further, 0.5f, [&] { ++furtherCalls; }); }); });
    // The first move ends in this frame and its callback starts the next one, which has written
    // nothing yet. Its two writes follow in the two frames stepped below.
    Step();
    EXPECT_EQ(Card().localPosition, target);
    EXPECT_EQ(Mover().PositionFrom, target) << "the finished move overwrote what the new one recorded";
    Step(2);
    EXPECT_EQ(furtherCalls, 1);
    EXPECT_EQ(Card().localPosition, further);
}

TEST_F(SmoothMovementTest, RoutinesDieWithTheirObjectWithoutCallingBack) {
    int calls = 0;
    InFrame([&] { Mover().Move({5, 2, 3}, 1.0f, [&] { ++calls; }); });
    // Mover() and Card() must not be used after this, since they look up an object that is gone;
    // the last check therefore asks the scene itself.
    Scene().Destroy(Object("card"));
    Step(6);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Scene().Find("card"), nullptr);
}

TEST_F(SmoothMovementTest, SwitchingTheObjectOffEndsItsAnimations) {
    int calls = 0;
    InFrame([&] { Mover().Move({5, 2, 3}, 1.0f, [&] { ++calls; }); });
    Object("card").SetActive(false);
    Step(6);
    EXPECT_EQ(calls, 0);
    // The component can still be reached on a switched-off object, and its routine is gone rather
    // than waiting.
    EXPECT_EQ(Mover().RoutineCount(), 0u);
}

TEST_F(SmoothMovementTest, NodeCanPointAtAnotherObject) {
    // Only the object that is written to changes; the call still goes to the mover on the card.
    Mover().node = &Object("other");
    // A duration of one frame makes the first write the last, so no further step is needed.
    InFrame([&] { Mover().Move({0, 0, 0}, {2, 0, 0}, 0.25f); });
    EXPECT_EQ(Object("other").transform().localPosition, (Vector3{2, 0, 0}));
    EXPECT_EQ(Card().localPosition, (Vector3{1, 2, 3}));
}

// A card made from a template moves itself, not the template, and starts
// with its own recorded values.
TEST_F(SmoothMovementTest, CloneOfATemplateMovesItselfAndRecordsItsOwnValues) {
    Engine::GameObject& clone = Scene().Instantiate(Object("card"));
    clone.name = "clone";
    // Moves the clone away from the template, so that the two final positions tell which object
    // was written.
    clone.transform().localPosition = {-1, -1, 0};
    auto* mover = clone.GetComponent<VantelMotion::SmoothMovement>();
    EXPECT_EQ(mover->node.Get(), &clone);
    InFrame([&] { mover->Move({-3, -1, 0}, 0.25f); });
    EXPECT_EQ(clone.transform().localPosition, (Vector3{-3, -1, 0}));
    EXPECT_EQ(Card().localPosition, (Vector3{1, 2, 3}));
}

TEST(SmoothMovementBlend, OppositeRotationsNeverGiveAnInvalidRotation) {
    const Quaternion q = Quaternion::EulerZ(40);
    // The same rotation with all signs changed. A plain blend of the two at one half is zero in
    // each component and has no length to divide by.
    const Quaternion minus{-q.x, -q.y, -q.z, -q.w};
    const Quaternion half = VantelMotion::SmoothMovement::BlendRotation(q, minus, 0.5f);
    EXPECT_FALSE(std::isnan(half.w));
    EXPECT_NEAR(Quaternion::Dot(half, half), 1, 1e-5);
    const Quaternion quarter =
        VantelMotion::SmoothMovement::BlendRotation(Quaternion::Identity(), Quaternion::EulerZ(90), 0.5f);
    // One half of a quarter turn is 45 degrees. BlendRotation takes its factor as given; no ease
    // curve is applied to it here.
    EXPECT_NEAR(quarter.ZDegrees(), 45, 1e-3);
}
