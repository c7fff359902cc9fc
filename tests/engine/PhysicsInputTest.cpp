// Screen-to-world conversion, ray tests against box colliders and the
// scripted pointer and keys, as buttons use them.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/engine/EngineTestUtil.h"

namespace {

// A button-like component: reacts to a press on its own collider when no
// other collider lies in front of it.
class Pressable : public Engine::Component {
public:
    ENGINE_COMPONENT(Pressable)
    int presses = 0, releases = 0;
    void Update(float) override {
        // Releases count wherever the pointer is; only presses are tested against the collider.
        if (Engine::Input::GetPointerUp()) ++releases;
        if (!Engine::Input::GetPointerDown()) return;
        const Engine::Ray ray = Engine::Camera::Main()->ScreenPointToRay(Engine::Input::PointerPosition());
        // This overload tests the one collider given, whatever else is in the way; the huge reach
        // makes distance irrelevant.
        auto hit = Engine::Physics::Raycast(*GetComponent<Engine::BoxCollider>(), ray, 1e8f);
        // The second ray stops 0.01 short of this collider's front face, so the button never finds
        // itself and any hit lies in front of it. From z = -10 the button is hit at 9.9 and the
        // ray reaches 9.89, which includes the panel at 9.
        if (hit && Engine::Physics::RaycastAll(ray, hit->distance - 0.01f).empty()) ++presses;
    }
};

class PhysicsInputTest : public EngineTest::AppTest {
protected:
    // Logical screen 320x180, orthographic size 5: 18 px per world unit,
    // world (0,0) at the screen centre (160, 90).
    void SetUp() override {
        AppTest::SetUp();
        Load([](Engine::Scene& s) {
            AddCamera(s, "camera");
            auto& b = s.CreateObject("button");
            // Centred on the origin, the box spans x -1 to 1, y -0.5 to 0.5 and z -0.1 to 0.1.
            b.AddComponent<Engine::BoxCollider>().size = {2, 1, 0.2f};
            b.AddComponent<Pressable>();
            // A panel in front of the button's right half.
            auto& panel = s.CreateObject("panel");
            // With a width of 1 the panel spans x 0.5 to 1.5, so it overlaps the button from x 0.5
            // to 1. The ray and press positions in the tests depend on these edges.
            panel.transform().localPosition = {1, 0, -1};
            panel.AddComponent<Engine::BoxCollider>().size = {1, 2, 0};
        });
        // The scene owns the component; this pointer is valid only while the loaded scene lives.
        button = scene().Find("button")->GetComponent<Pressable>();
    }
    Pressable* button = nullptr;
};

TEST_F(PhysicsInputTest, ScreenToWorldMapsPixelsToWorldUnits) {
    const Engine::Camera* cam = Engine::Camera::Main();
    ASSERT_NE(cam, nullptr);
    // Screen y grows downwards: 36 px right is 36 / 18 = 2 units, and 18 px less in y is 1 unit
    // up.
    const Engine::Vector3 w = cam->ScreenToWorldPoint({160 + 36, 90 - 18, 0});
    EXPECT_NEAR(w.x, 2.f, 1e-4f);
    EXPECT_NEAR(w.y, 1.f, 1e-4f);
    const Engine::Vector2 back = cam->WorldToScreenPoint({2, 1, 0});
    EXPECT_NEAR(back.x, 196.f, 1e-3f);
    EXPECT_NEAR(back.y, 72.f, 1e-3f);
    // The orthographic size is half the visible height, 5 units; half the width is 160 / 18, about
    // 8.89.
    EXPECT_NEAR(cam->VisibleLowerLeft().x, -160.f / 18.f, 1e-4f);
    EXPECT_NEAR(cam->VisibleLowerLeft().y, -5.f, 1e-4f);
    EXPECT_NEAR(cam->VisibleUpperRight().y, 5.f, 1e-4f);
}

TEST_F(PhysicsInputTest, RaycastFindsTheNearestColliderAndRaycastAllSortsByDistance) {
    // x = 0.7 lies inside both boxes, so the ray passes through the panel first and then the
    // button.
    const Engine::Ray ray{{0.7f, 0.1f, -10}, {0, 0, 1}};
    auto nearest = Engine::Physics::Raycast(ray);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(&nearest->collider->gameObject(), scene().Find("panel"));
    // The panel has no thickness and sits at z = -1, so it is hit after exactly 9 units. A
    // collider of zero depth must still be found.
    EXPECT_NEAR(nearest->distance, 9.f, 1e-4f);
    auto all = Engine::Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[1].collider->gameObject(), scene().Find("button"));
    EXPECT_NEAR(all[1].distance, 9.9f, 1e-4f);  // the box's front face
    // A reach of 8.9 ends just before the panel at 9, so nothing may be reported.
    EXPECT_EQ(Engine::Physics::RaycastAll(ray, 8.9f).size(), 0u);
    // Outside every box; switched-off objects do not take part.
    EXPECT_FALSE(Engine::Physics::Raycast({{5, 5, -10}, {0, 0, 1}}));
    scene().Find("panel")->SetActive(false);
    EXPECT_EQ(&Engine::Physics::Raycast(ray)->collider->gameObject(), scene().Find("button"));
}

TEST_F(PhysicsInputTest, TurnedAndScaledCollidersAreTestedInTheirOwnSpace) {
    Engine::GameObject& b = *scene().Find("button");
    b.transform().SetLocalZDegrees(90);    // now 1 wide, 2 high
    b.transform().localScale = {2, 2, 1};  // 2 wide, 4 high
    // The turned and scaled box reaches 1 unit sideways and 2 up and down, so (-0.9, 1.9) is
    // inside. Scaled without the turn it would reach only 1 unit up, and this ray would miss.
    EXPECT_TRUE(Engine::Physics::Raycast(*b.GetComponent<Engine::BoxCollider>(), {{-0.9f, 1.9f, -10}, {0, 0, 1}}));
    EXPECT_FALSE(Engine::Physics::Raycast(*b.GetComponent<Engine::BoxCollider>(), {{-1.1f, 0, -10}, {0, 0, 1}}));
    EXPECT_EQ(Engine::Physics::OverlapPoint({-0.9f, -1.9f}), b.GetComponent<Engine::BoxCollider>());
    EXPECT_EQ(Engine::Physics::OverlapPoint({-3, 0}), nullptr);
}

TEST_F(PhysicsInputTest, CoveredPartOfAButtonDoesNotTakePresses) {
    // Uncovered left half: world (-0.5, 0) = screen (151, 90).
    app->ScriptPointerDown({151, 90});
    app->ScriptPointerUp({151, 90});  // in the same frame: seen one frame later
    app->Step();
    EXPECT_EQ(button->presses, 1);
    EXPECT_EQ(button->releases, 0);
    app->Step();
    EXPECT_EQ(button->releases, 1);
    // Covered right half: world (0.8, 0) = screen (174.4, 90).
    app->ScriptPointerDown({174.4f, 90});
    app->Step();
    // x = 0.8 is within both boxes, so the button's own ray hits but the shorter second ray finds
    // the panel, and the count stays at 1.
    EXPECT_EQ(button->presses, 1);
}

TEST_F(PhysicsInputTest, PointerAndKeysAreDownAndUpForOneFrameAndHeldBetween) {
    struct Frame {
        bool down, held, up, keyDown, keyHeld, keyUp;
    };
    std::vector<Frame> frames;
    app->ScriptPointerDown({10, 10});
    // Pressed as BackKey but released and read as Key::Escape: the test also holds the two to be
    // the same key.
    app->ScriptKeyDown(Engine::BackKey);
    for (int i = 0; i < 4; ++i) {
        // The releases are queued before the third step, so frame 2 is the one that sees them.
        if (i == 2) {
            app->ScriptPointerUp({20, 30});
            app->ScriptKeyUp(Engine::Key::Escape);
        }
        app->Step();
        // The state is sampled after Step, which leaves the finished frame's input readable until
        // the next one.
        frames.push_back({Engine::Input::GetPointerDown(), Engine::Input::GetPointer(), Engine::Input::GetPointerUp(),
                          Engine::Input::GetKeyDown(Engine::Key::Escape), Engine::Input::GetKey(Engine::Key::Escape),
                          Engine::Input::GetKeyUp(Engine::Key::Escape)});
    }
    // The columns follow the order of Frame's fields. In the press frame both down and held are
    // set; in the release frame only up is set, with held already false.
    const bool expected[4][6] = {{1, 1, 0, 1, 1, 0}, {0, 1, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1}, {0, 0, 0, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].down, expected[i][0]);
        EXPECT_EQ(frames[i].held, expected[i][1]);
        EXPECT_EQ(frames[i].up, expected[i][2]);
        EXPECT_EQ(frames[i].keyDown, expected[i][3]);
        EXPECT_EQ(frames[i].keyHeld, expected[i][4]);
        EXPECT_EQ(frames[i].keyUp, expected[i][5]);
    }
    EXPECT_EQ(Engine::Input::PointerPosition(), (Engine::Vector2{20, 30}));
}

TEST_F(PhysicsInputTest, APressOrReleaseIsSeenWhereItHappenedAndTheMovesAfterItInTheNextFrame) {
    // A move queued before the press does not take a frame of its own: the press frame ends at
    // (10, 10).
    app->ScriptPointerMove({5, 5});
    app->ScriptPointerDown({10, 10});
    app->ScriptPointerMove({40, 10});
    app->ScriptPointerMove({60, 10});
    app->Step();
    EXPECT_TRUE(Engine::Input::GetPointerDown());
    EXPECT_EQ(Engine::Input::PointerPosition(), (Engine::Vector2{10, 10})) << "the press frame sees the press's place";
    app->ScriptPointerMove({80, 0});
    app->ScriptPointerUp({90, 0});
    // This move comes after the release, so it is held back. The release frame reports (90, 0),
    // and (200, 0) appears only after one more step.
    app->ScriptPointerMove({200, 0});
    app->Step();
    EXPECT_TRUE(Engine::Input::GetPointerUp()) << "the moves that followed the press, then the release";
    EXPECT_EQ(Engine::Input::PointerPosition(), (Engine::Vector2{90, 0}));
    app->Step();
    EXPECT_EQ(Engine::Input::PointerPosition(), (Engine::Vector2{200, 0}));
}

TEST_F(PhysicsInputTest, ColliderWithoutASizeTakesItsSpriteSize) {
    auto art = std::make_shared<Engine::SpriteCollection>("physics-art");
    // 300 x 100 pixels at 100 per unit make 3 x 1 units. With the pivot in the corner, the middle
    // of the picture lies at (1.5, 0.5) from the object, which is where the collider's centre must
    // go.
    art->Add("wide", Engine::Image(300, 100), 100, {0, 0});  // pivot at the lower-left corner
    auto& o = scene().CreateObject("sprite");
    auto& sr = o.AddComponent<Engine::SpriteRenderer>();
    sr.SetCollection(art);
    ASSERT_TRUE(sr.SetSprite("wide"));
    // The sprite is set before the collider is added, and the size is read straight away without a
    // frame step.
    auto& box = o.AddComponent<Engine::BoxCollider>();
    EXPECT_EQ(box.size.x, 3.f);
    EXPECT_EQ(box.size.y, 1.f);
    EXPECT_EQ(box.center.x, 1.5f);
    EXPECT_EQ(box.center.y, 0.5f);
    // With no sprite to measure, the collider falls back to a 1 x 1 box.
    auto& bare = scene().CreateObject("bare").AddComponent<Engine::BoxCollider>();
    EXPECT_EQ(bare.size.x, 1.f);
    EXPECT_EQ(bare.size.y, 1.f);
}

}  // namespace
