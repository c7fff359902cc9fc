// Transforms (parent chain, reparenting, Euler helpers) and templates
// (a copy with components and children whose Awake runs at once).
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "tests/engine/EngineTestUtil.h"

namespace {

// Compares axis by axis with an absolute tolerance, because positions that pass through a rotation
// carry small rounding errors in float. A failure doesn't stop the test, so all three axes get
// reported.
void ExpectNear(Engine::Vector3 a, Engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MathTest, EulerZRoundTripsAndRotatesCounterClockwise) {
    // The angles stay strictly between -180 and 180, since those two ends name the same rotation
    // and the sign read back there would be ambiguous. The negative ones check that the sign
    // survives the trip.
    for (float deg : {0.f, 30.f, 90.f, -90.f, 179.f, -135.f}) {
        SCOPED_TRACE(deg);
        EXPECT_NEAR(Engine::Quaternion::EulerZ(deg).ZDegrees(), deg, 1e-3f);
    }
    ExpectNear(Engine::Quaternion::EulerZ(90).Rotate({1, 0, 0}), {0, 1, 0});
    // The tolerance lies between these two pairs: a hundredth of a degree counts as the same
    // rotation, a whole degree doesn't.
    EXPECT_TRUE(Engine::Quaternion::ApproxEqual(Engine::Quaternion::EulerZ(10), Engine::Quaternion::EulerZ(10.01f)));
    EXPECT_FALSE(Engine::Quaternion::ApproxEqual(Engine::Quaternion::EulerZ(10), Engine::Quaternion::EulerZ(11)));
    // 3.000001f is a different float from 3, so this passes through the tolerance and not because
    // both literals round to one value.
    EXPECT_TRUE(Engine::Vector3::ApproxEqual({1, 2, 3}, {1, 2, 3.000001f}));
    EXPECT_FALSE(Engine::Vector3::ApproxEqual({1, 2, 3}, {1, 2, 3.001f}));
    // A normalized linear blend hits the exact half angle only at 0.5, by symmetry. At other
    // fractions it drifts slightly from an even turn, so 45 degrees is a fair check only here.
    const auto half = Engine::Quaternion::NLerp(Engine::Quaternion::Identity(), Engine::Quaternion::EulerZ(90), 0.5f);
    EXPECT_NEAR(half.ZDegrees(), 45.f, 1e-3f);
}

TEST(TransformTest, WorldValuesFollowTheParentChainAndSettersInvertIt) {
    Engine::Scene s("t");
    auto& parent = s.CreateObject("parent");
    parent.transform().localPosition = {10, 0, 1};
    parent.transform().SetLocalZDegrees(90);
    parent.transform().localScale = {2, 2, 1};
    auto& child = s.CreateObject("child", &parent);
    child.transform().localPosition = {1, 0, 0};
    // Scale comes first, then rotation, then the parent's position: (1, 0, 0) becomes (2, 0, 0),
    // turns to (0, 2, 0), and adding (10, 0, 1) gives (10, 2, 1).
    ExpectNear(child.transform().position(), {10, 2, 1});
    EXPECT_NEAR(child.transform().rotation().ZDegrees(), 90.f, 1e-3f);
    ExpectNear(child.transform().lossyScale(), {2, 2, 1});

    child.transform().SetPosition({8, 0, 1});
    // The setter undoes those steps in reverse: (8, 0, 1) less (10, 0, 1) is (-2, 0, 0), turned
    // back a quarter it is (0, 2, 0), and halved it is (0, 1, 0).
    ExpectNear(child.transform().localPosition, {0, 1, 0});
    ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint({3, 4, 0})), {3, 4, 0});

    // Reparenting to the root keeps the world values, or the local ones.
    child.transform().SetParent(nullptr, true);
    // To keep the world values, the former parent's turn and scale are folded into the child's own
    // local fields.
    ExpectNear(child.transform().position(), {8, 0, 1});
    EXPECT_NEAR(child.transform().localZDegrees(), 90.f, 1e-3f);
    ExpectNear(child.transform().localScale, {2, 2, 1});
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_EQ(s.roots().size(), 2u);
    child.transform().SetParent(&parent.transform(), false);
    // With false the local fields stay as they are and are read against the parent again, so the
    // object moves in the world.
    ExpectNear(child.transform().localPosition, {8, 0, 1});
    EXPECT_EQ(parent.transform().childCount(), 1u);
    // Hanging the parent under its own child would close the chain into a loop, and a walk up to
    // the root would never end.
    EXPECT_THROW(parent.transform().SetParent(&child.transform()), std::invalid_argument);
}

// The world box of a local rectangle: the rectangle itself on a plain object,
// the box around its turned and scaled corners otherwise.
TEST(TransformTest, RectBoundsHoldTheTransformedCornersOfTheRectangle) {
    Engine::Scene s("t");
    auto& plain = s.CreateObject("plain");
    plain.transform().localPosition = {1, 2, 3};
    // The arguments are the lowest corner and the size, not two corners: (-1, -0.5) with size (2,
    // 1) is centred on the object's origin.
    const Engine::Bounds flat = plain.transform().RectBounds({-1, -0.5f}, {2, 1});
    ExpectNear(flat.center, {1, 2, 3});
    ExpectNear(flat.size, {2, 1, 0});

    auto& turned = s.CreateObject("turned");
    turned.transform().localPosition = {1, 2, 0};
    turned.transform().SetLocalZDegrees(90);
    turned.transform().localScale = {2, 2, 1};
    // Corners (0, 0) and (3, 1) scaled to (6, 2) and turned a quarter: x from -1 to 1, y from 2 to 8.
    const Engine::Bounds box = turned.transform().RectBounds({0, 0}, {3, 1});
    // The quarter turn swaps the sides: a scaled rectangle 6 wide and 2 high gives a box 2 wide
    // and 6 high.
    ExpectNear(box.center, {0, 5, 0});
    ExpectNear(box.size, {2, 6, 0});
}

// Shared by all Part instances, so it counts Awake calls across templates and copies alike. It
// outlives a single test, which is why the fixture sets it back to zero.
int awakeCount = 0;

// Records what its object looked like when Awake ran, so a test can tell whether the children were
// already there.
class Part : public Engine::Component {
public:
    ENGINE_COMPONENT(Part)
    int value = 0;
    Engine::Ref<Engine::GameObject> sibling;  // looked up again in Awake
    // -1 means Awake hasn't run, which keeps that case apart from an object without children.
    int childrenAtAwake = -1;
    void Awake() override {
        ++awakeCount;
        sibling = gameObject().FindChild("inner");
        childrenAtAwake = static_cast<int>(gameObject().children().size());
    }
    // Never finishes by itself, so it still counts as running whenever a test asks for
    // RoutineCount.
    Engine::Routine Spin() {
        for (;;) co_await Engine::WaitForEndOfFrame{};
    }
};

class TemplateTest : public EngineTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        awakeCount = 0;
    }
};

TEST_F(TemplateTest, InstantiateCopiesComponentsAndChildrenAndAwakesTheWholeCopyAtOnce) {
    Load([](Engine::Scene& s) {
        auto& tmpl = s.CreateObject("card");
        tmpl.transform().localPosition = {1, 2, 3};
        tmpl.transform().localScale = {0.5f, 0.5f, 1};
        tmpl.AddComponent<Part>().value = 42;
        s.CreateObject("inner", &tmpl).AddComponent<Part>().value = 7;
    });
    app->Step();
    Engine::GameObject& tmpl = *scene().Find("card");
    tmpl.GetComponent<Part>()->StartRoutine(tmpl.GetComponent<Part>()->Spin());
    auto& holder = scene().CreateObject("holder");
    // Drops the Awake calls made while the scene loaded, so that only those of the copy are
    // counted.
    awakeCount = 0;
    Engine::GameObject& copy = scene().Instantiate(tmpl, &holder);
    // One for the card and one for its inner child. No Step lies between, so both ran inside
    // Instantiate.
    EXPECT_EQ(awakeCount, 2);
    EXPECT_EQ(copy.name, "card");
    EXPECT_EQ(copy.parent(), &holder);
    // Exact comparison is right here: the local values are copied as they stand and not recomputed
    // for the new parent.
    EXPECT_EQ(copy.transform().localPosition, (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(copy.transform().localScale, (Engine::Vector3{0.5f, 0.5f, 1}));
    Part* part = copy.GetComponent<Part>();
    ASSERT_NE(part, nullptr);
    EXPECT_NE(part, tmpl.GetComponent<Part>());
    EXPECT_EQ(part->value, 42);
    EXPECT_EQ(part->childrenAtAwake, 1);  // the children existed before Awake
    // The reference must lead to the copy's own child and not to the template's, which is why Part
    // looks it up in Awake.
    EXPECT_EQ(part->sibling.Get(), copy.FindChild("inner"));
    EXPECT_EQ(part->RoutineCount(), 0u);  // a copy starts with no routines
    ASSERT_NE(copy.FindChild("inner"), nullptr);
    EXPECT_EQ(copy.FindChild("inner")->GetComponent<Part>()->value, 7);
    EXPECT_EQ(tmpl.GetComponent<Part>()->RoutineCount(), 1u);
    // Destroying the copy leaves the template alone.
    scene().Destroy(copy);
    app->Step();
    EXPECT_EQ(scene().Find("card"), &tmpl);
    // The template still has its child, so the copy had received a new one.
    EXPECT_EQ(tmpl.children().size(), 1u);
}

TEST_F(TemplateTest, CopyOfAnInactiveTemplateStaysInactiveAndAwakesWhenSwitchedOn) {
    Load([](Engine::Scene& s) {
        auto& tmpl = s.CreateObject("template");
        tmpl.AddComponent<Part>();
        tmpl.SetActive(false);
    });
    // The component was added while the object was still active, yet no Awake ran, because the
    // object was switched off before the load callback ended.
    EXPECT_EQ(awakeCount, 0);
    Engine::GameObject& copy = scene().Instantiate(*scene().Find("template"));
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(awakeCount, 0);
    copy.SetActive(true);
    EXPECT_EQ(awakeCount, 1);
    // The plain search sees only the active copy; passing true adds the inactive template's
    // component.
    EXPECT_EQ(scene().FindObjectsOfType<Part>().size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<Part>(true).size(), 2u);
}

}  // namespace
