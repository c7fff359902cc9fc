// "What is drawn on top at this point" answers what the drawing shows there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/DrawOrder.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "tests/engine/EngineTestUtil.h"

using Engine::Image;
using Engine::Pixel;
using Engine::SpriteRenderer;

namespace {

class DrawOrderTest : public EngineTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        art = Engine::SpriteCollection::Create("order-art");
        // 2 x 2 units each (18 pixels a unit), each of its own colour.
        const Pixel colours[] = {
            {200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {200, 200, 0, 255}, {0, 200, 200, 255}};
        for (int i = 0; i < 5; ++i) art->Add("solid" + std::to_string(i), Image(36, 36, colours[i]), 18);
        // A frame: opaque border, transparent middle.
        Image frame(36, 36, Pixel{200, 0, 200, 255});
        frame.FillRect(6, 6, 24, 24, Pixel{0, 0, 0, 0});
        art->Add("frame", frame, 18);
        Load([](Engine::Scene& s) { AddCamera(s, "camera").backgroundColor = Engine::Color(0, 0, 0, 1); });
    }
    void TearDown() override {
        Engine::SpriteCollection::Unregister("order-art");
        AppTest::TearDown();
    }
    SpriteRenderer& Add(const char* picture, Engine::Vector3 pos, int order = 0) {
        return AddSprite("order-art", picture, picture, pos, order);
    }
    const SpriteRenderer* Top(float x, float y) { return Engine::Drawing::SpriteOnTopAt(scene(), {x, y}); }
    std::shared_ptr<Engine::SpriteCollection> art;
};

TEST_F(DrawOrderTest, OrderThenNearerThenLaterDecidesWhatIsOnTop) {
    auto& low = Add("solid0", {0, 0, 0});
    auto& nearer = Add("solid1", {0.5f, 0, -1});    // same order, nearer
    auto& later = Add("solid2", {1, 0, -1});        // same order and depth, later in the scene
    auto& higher = Add("solid3", {1.5f, 0, 5}, 1);  // further back but a higher order
    EXPECT_EQ(Top(-0.8f, 0), &low);
    EXPECT_EQ(Top(-0.3f, 0), &nearer);
    EXPECT_EQ(Top(0.2f, 0), &later);
    EXPECT_EQ(Top(0.7f, 0), &higher);
    EXPECT_EQ(Top(-3, 0), nullptr);
    const auto order = Engine::Drawing::SpritesBackToFront(scene());
    EXPECT_EQ(order, (std::vector<SpriteRenderer*>{&low, &nearer, &later, &higher}));
}

TEST_F(DrawOrderTest, SeeThroughPartsFaintTintsHiddenSpritesAndSkippedOnesAreNoCover) {
    auto& below = Add("solid0", {0, 0, 0});
    auto& frame = Add("frame", {0, 0, -1});
    EXPECT_EQ(Top(0, 0), &below);     // through the frame's hole
    EXPECT_EQ(Top(0.9f, 0), &frame);  // on its border
    frame.color.a = 0.4f;
    EXPECT_EQ(Top(0.9f, 0), &below);
    frame.color.a = 1;
    frame.enabled = false;
    EXPECT_EQ(Top(0.9f, 0), &below);
    frame.enabled = true;
    EXPECT_EQ(Engine::Drawing::SpriteOnTopAt(scene(), {0.9f, 0}, [&](const SpriteRenderer& s) { return &s == &frame; }),
              &below);
}

// What hides an object at a point: pictures drawn after it, not its own
// pictures, not the skipped ones; a text-only object sits where its text
// falls in the draw.
TEST_F(DrawOrderTest, AnObjectIsCoveredOnlyByPicturesDrawnAfterItThatAreNotItsOwn) {
    auto& button = Add("solid0", {0, 0, 0});
    auto& label = Add("solid1", {0.5f, 0, -1});  // the button's own, drawn over it
    label.transform().SetParent(&button.transform());
    auto& behind = Add("solid2", {-1.5f, 0, 1});  // drawn before the button
    auto& above = Add("solid3", {1.5f, 0, 0}, 1);
    const auto sprites = Engine::Drawing::SpritesBackToFront(scene());
    const auto covered = [&](const Engine::GameObject& object, float x, auto... skip) {
        return Engine::Drawing::CoveredAt(sprites, object, {x, 0}, skip...);
    };
    EXPECT_FALSE(covered(button.gameObject(), -0.9f)) << "over the picture drawn before it";
    EXPECT_FALSE(covered(button.gameObject(), 0.2f)) << "under its own label";
    EXPECT_TRUE(covered(button.gameObject(), 0.8f)) << "under a picture of a higher order";
    EXPECT_FALSE(covered(button.gameObject(), 0.8f, [&](const SpriteRenderer& s) { return &s == &above; }));
    EXPECT_TRUE(covered(behind.gameObject(), -0.9f)) << "the button is drawn after it";

    // Text alone at order 1 and the depth of `above`: after that sprite in the draw.
    auto& caption = scene().CreateObject("caption");
    caption.transform().localPosition = {1.5f, 0, 0};
    caption.AddComponent<Engine::TextMesh>().sortingOrder = 1;
    EXPECT_FALSE(covered(caption, 1.5f));
    caption.GetComponent<Engine::TextMesh>()->sortingOrder = 0;
    EXPECT_TRUE(covered(caption, 1.5f));
}

TEST_F(DrawOrderTest, TurnedScaledAndMirroredSpritesAreFoundWhereTheyAreDrawn) {
    auto& turned = Add("solid0", {0, 0, 0});
    turned.transform().SetLocalZDegrees(45);
    // A diamond of half-diagonal sqrt(2): its corner points lie on the axes.
    EXPECT_EQ(Top(1.3f, 0), &turned);
    EXPECT_EQ(Top(0.9f, 0.9f), nullptr);  // inside the unturned square, outside the diamond
    auto& wide = Add("solid1", {4, 0, 0});
    wide.transform().localScale = {-2, 0.5f, 1};
    EXPECT_EQ(Top(5.8f, 0), &wide);
    EXPECT_EQ(Top(4, 0.7f), nullptr);
}

// Across the screen, the colour the drawing puts at a point is that of the
// sprite the query names there.
TEST_F(DrawOrderTest, TheQueryAgreesWithTheDrawnPicture) {
    Add("solid0", {-1, 0, 0});
    Add("solid1", {0, 0.5f, 0}).transform().SetLocalZDegrees(30);
    Add("solid2", {0.5f, -0.5f, 2}, 1);
    Add("frame", {0, 0, -1});
    Add("solid3", {1, 1, 0});
    Add("solid4", {-0.5f, -0.5f, -0.5f}).transform().localScale = {1.5f, 0.5f, 1};
    const Image shot = app->Capture();
    Engine::Camera* cam = Engine::Camera::Main();
    ASSERT_NE(cam, nullptr);
    int checked = 0, sprites = 0;
    for (float y = -2.45f; y < 2.5f; y += 0.1f)
        for (float x = -2.45f; x < 2.5f; x += 0.1f) {
            const Engine::Vector2 at = cam->WorldToScreenPoint({x, y, 0});
            const Pixel drawn = shot.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
            const SpriteRenderer* top = Top(x, y);
            // Edges are judged by neither (the drawing rounds them to whole pixels): only points
            // whose answer is the same two pixels away each way.
            const float away = 2.f / cam->PixelsPerUnit();
            if (Top(x - away, y) != top || Top(x + away, y) != top || Top(x, y - away) != top ||
                Top(x, y + away) != top)
                continue;
            ++checked;
            if (!top) {
                EXPECT_EQ(drawn, (Pixel{0, 0, 0, 255})) << x << "," << y;
                continue;
            }
            ++sprites;
            EXPECT_EQ(drawn, top->sprite()->image->GetPixel(10, 3)) << x << "," << y << " " << top->gameObject().name;
        }
    EXPECT_GT(checked, 1500);
    EXPECT_GT(sprites, 600);
}

}  // namespace
