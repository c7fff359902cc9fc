// Screen anchoring: the corner markers of GameInitialization and the
// TransformAnchor that pushes an object to a screen edge, on screens of
// different widths, and again when the visible area changes.

#include <gtest/gtest.h>

#include <string>

#include "MotionFixture.h"
#include "engine/Camera.h"
#include "motion/GameInitialization.h"
#include "motion/TransformAnchor.h"

using Engine::Vector3;

// Start rebuilds the scene, and Item and Other look their objects up by name on each call, so they
// follow the newest scene. The scaled, shifted parent makes local and world coordinates differ,
// which exposes an anchor that mixes them up.
class AnchorTest : public MotionTest {
protected:
    // A scene with GameInitialization and an anchored object "item" at
    // world (1, 1, 2) under a parent "holder" at (2, 0, 0) scaled by 2.
    void Start(VantelMotion::SideAnchor side, Vector3 correction, int width = 1280, int height = 720,
               bool moveOther = false) {
        StartScene(
            [=](Engine::Scene& scene) {
                scene.CreateObject("init").AddComponent<VantelMotion::GameInitialization>();
                Engine::GameObject& holder = scene.CreateObject("holder");
                holder.transform().localPosition = {2, 0, 0};
                holder.transform().localScale = {2, 2, 1};
                Engine::GameObject& item = scene.CreateObject("item", &holder);
                // World (1, 1, 2) is local (-0.5, 0.5, 2) under the holder: (1 - 2) / 2 for x and
                // 1 / 2 for y.
                item.transform().SetPosition({1, 1, 2});
                Engine::GameObject& other = scene.CreateObject("other");
                other.transform().localPosition = {-1, -1, 3};
                auto& a = item.AddComponent<VantelMotion::TransformAnchor>();
                a.anchor = side;
                a.correctionVector = correction;
                // Without this the anchor moves its own object; with it, the item must stay and
                // the other object moves.
                if (moveOther) a.transformPosition = &other;
            },
            width, height);
    }
    Vector3 Item() { return Object("item").transform().position(); }
    Vector3 Other() { return Object("other").transform().position(); }
};

// The markers are the corners of the visible area. As children of the camera they travel with it
// when it moves.
TEST_F(AnchorTest, CornerMarkersSitUnderTheCameraAtTheVisibleCorners) {
    Start(VantelMotion::SideAnchor::None, {});
    auto* init = Object("init").GetComponent<VantelMotion::GameInitialization>();
    ASSERT_TRUE(init->PositionLeftDown);
    ASSERT_TRUE(init->PositionRightTop);
    EXPECT_EQ(init->PositionLeftDown->name, "Position Left Down");
    EXPECT_EQ(init->PositionRightTop->name, "Position Right Top");
    EXPECT_EQ(init->PositionLeftDown->parent(), &Object("Main Camera"));
    // The camera shows 5 units up and down from its centre, and the width follows from the screen
    // ratio: 5 * 1280 / 720 is about 8.89 to each side.
    const float halfWidth = 5.0f * 1280 / 720;
    EXPECT_NEAR(init->PositionLeftDown->transform().position().x, -halfWidth, 1e-4);
    EXPECT_NEAR(init->PositionLeftDown->transform().position().y, -5, 1e-4);
    EXPECT_NEAR(init->PositionRightTop->transform().position().x, halfWidth, 1e-4);
    EXPECT_NEAR(init->PositionRightTop->transform().position().y, 5, 1e-4);
}

// Each side on a wide and a narrow screen: only the edge coordinate changes,
// to the edge plus the correction, at the end of the first frame.
TEST_F(AnchorTest, EachSideGoesToItsEdgePlusTheCorrectionOnWideAndNarrowScreens) {
    struct Case {
        VantelMotion::SideAnchor side;
        Vector3 correction;
    };
    // The 9s sit on the axes that a side must ignore. If Left also applied y or z of its
    // correction, the object would land far from where it started and the checks would fail.
    const Case cases[] = {
        {VantelMotion::SideAnchor::Left, {0.5f, 9, 9}},
        {VantelMotion::SideAnchor::Right, {-0.75f, 9, 9}},
        {VantelMotion::SideAnchor::Top, {9, -0.5f, 9}},
        {VantelMotion::SideAnchor::Down, {9, 1.25f, 9}},
    };
    struct Screen {
        int w, h;
    };
    // 1280x720 and 1920x1080 have the same ratio and so the same half width of about 8.89, while
    // 960x720 gives about 6.67. The edge must depend on the ratio and not on the pixel count.
    for (const Screen screen : {Screen{1280, 720}, Screen{960, 720}, Screen{1920, 1080}}) {
        const float halfWidth = 5.0f * static_cast<float>(screen.w) / static_cast<float>(screen.h);
        for (const Case& c : cases) {
            // A fresh scene for each pair, so a move made for one side cannot carry over into the
            // next case.
            Start(c.side, c.correction, screen.w, screen.h);
            EXPECT_EQ(Item(), (Vector3{1, 1, 2})) << "nothing moves before the first frame ends";
            Step();
            // Starts from the untouched position and changes one coordinate. On 960x720 Left gives
            // -6.67 + 0.5, about -6.17; Down gives -5 + 1.25 = -3.75 on all three screens.
            Vector3 expected{1, 1, 2};
            switch (c.side) {
                case VantelMotion::SideAnchor::Left: expected.x = -halfWidth + c.correction.x; break;
                case VantelMotion::SideAnchor::Right: expected.x = halfWidth + c.correction.x; break;
                case VantelMotion::SideAnchor::Top: expected.y = 5 + c.correction.y; break;
                case VantelMotion::SideAnchor::Down: expected.y = -5 + c.correction.y; break;
                case VantelMotion::SideAnchor::None: break;
            }
            const std::string where = std::to_string(screen.w) + "x" + std::to_string(screen.h) + " side " +
                                      std::to_string(static_cast<int>(c.side));
            EXPECT_NEAR(Item().x, expected.x, 1e-4) << where;
            EXPECT_NEAR(Item().y, expected.y, 1e-4) << where;
            EXPECT_NEAR(Item().z, expected.z, 1e-4) << where;
        }
    }
}

// The correction is not zero, so applying it by mistake would show. The larger camera size then
// changes the visible area, which would make an anchor with a side place its object again.
TEST_F(AnchorTest, NoneNeverMovesItsObject) {
    Start(VantelMotion::SideAnchor::None, {0.5f, 0.5f, 0});
    Step(3);
    EXPECT_EQ(Item(), (Vector3{1, 1, 2}));
    Object("Main Camera").GetComponent<Engine::Camera>()->orthographicSize = 8;
    Step(2);
    EXPECT_EQ(Item(), (Vector3{1, 1, 2}));
}

TEST_F(AnchorTest, TransformPositionMovesThatObjectInsteadOfItsOwn) {
    Start(VantelMotion::SideAnchor::Left, {0.5f, 0, 0}, 1280, 720, /*moveOther=*/true);
    Step();
    // The other object goes to -8.89 + 0.5, about -8.39. Its y and z are compared exactly because
    // they must not be written with new values at all.
    EXPECT_NEAR(Other().x, -5.0f * 1280 / 720 + 0.5f, 1e-4);
    EXPECT_EQ(Other().y, -1);
    EXPECT_EQ(Other().z, 3);
    EXPECT_EQ(Item(), (Vector3{1, 1, 2}));
}

// When the visible area changes (here the camera shows more of the world),
// the object keeps to its edge; between changes it is left alone.
TEST_F(AnchorTest, ObjectKeepsToItsEdgeWhenTheVisibleAreaChanges) {
    Start(VantelMotion::SideAnchor::Right, {-0.5f, 0, 0});
    Step();
    EXPECT_NEAR(Item().x, 5.0f * 1280 / 720 - 0.5f, 1e-4);

    Object("item").transform().SetPosition({0, 3, 2});  // placed by other code
    Step(2);
    EXPECT_EQ(Item().x, 0) << "no change of the screen, no new placement";

    // Half the width is now 4 * 1280 / 720, about 7.11, so x becomes about 6.61. The y of 3 set by
    // the other code survives, since a right anchor changes x alone.
    Object("Main Camera").GetComponent<Engine::Camera>()->orthographicSize = 4;
    Step();
    EXPECT_NEAR(Item().x, 4.0f * 1280 / 720 - 0.5f, 1e-4);
    EXPECT_NEAR(Item().y, 3, 1e-5);

    // Moving the camera shifts the visible area without resizing it, and that has to count as a
    // change too: x becomes about 16.61.
    Object("Main Camera").transform().localPosition.x = 10;
    Step();
    EXPECT_NEAR(Item().x, 10 + 4.0f * 1280 / 720 - 0.5f, 1e-4);
}

// The anchor takes its edges from GameInitialization. Without that component it has to do nothing,
// where a working Top anchor would have moved y from 1 to 5.
TEST_F(AnchorTest, SceneWithoutGameInitializationLeavesAnchorsAlone) {
    StartScene([](Engine::Scene& scene) {
        Engine::GameObject& item = scene.CreateObject("item");
        item.transform().localPosition = {1, 1, 0};
        item.AddComponent<VantelMotion::TransformAnchor>().anchor = VantelMotion::SideAnchor::Top;
    });
    Step(2);
    EXPECT_EQ(Object("item").transform().position(), (Vector3{1, 1, 0}));
}

TEST_F(AnchorTest, CloneOfAnAnchoredTemplateMovesItselfNotTheTemplate) {
    Start(VantelMotion::SideAnchor::Top, {0, -1, 0});
    Step();
    // The template has already been placed at y = 5 - 1 = 4. The clone must make its own first
    // placement although the screen has not changed since.
    Engine::GameObject& clone = Scene().Instantiate(Object("item"));
    clone.name = "clone";
    clone.transform().SetPosition({-3, 0, 0});
    // Moves the template off its edge as a probe: if the clone still pointed at the template's
    // transform, the template would jump back to y = 4.
    Object("item").transform().SetPosition({1, 1, 2});
    Step(2);
    EXPECT_NEAR(clone.transform().position().y, 4, 1e-4);
    EXPECT_NEAR(clone.transform().position().x, -3, 1e-4);
    EXPECT_EQ(Item(), (Vector3{1, 1, 2})) << "the template is left where it was put";
}
