// Drawing offscreen: sprites by name from runtime collections, tint and
// alpha, depth order, quarter turns, text meshes, the drawing switch, and
// PNG screenshots saved as test artefacts.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "tests/engine/EngineTestUtil.h"

namespace {

using Engine::Pixel;

// 320x180 logical screen, orthographic size 5: 18 px per unit, origin at (160, 90).
class RenderTest : public EngineTest::AppTest {
protected:
    // The collection must exist before a test adds sprites, since they refer to it by the name
    // "render-art". The background is opaque black, so a half tint or half alpha can be read off
    // as half the colour's value.
    void SetUp() override {
        AppTest::SetUp();
        art = Engine::SpriteCollection::Create("render-art");
        // 36x18 px at 18 px per unit: 2 x 1 units. Left half red, right half green.
        Engine::Image pic(36, 18, Pixel{255, 0, 0, 255});
        pic.FillRect(18, 0, 18, 18, Pixel{0, 255, 0, 255});
        art->Add("halves", pic, 18);
        art->Add("blue", Engine::Image(18, 18, Pixel{0, 0, 255, 255}), 18);
        art->Add("white", Engine::Image(18, 18, Pixel{255, 255, 255, 255}), 18);
        Load([](Engine::Scene& s) { AddCamera(s, "camera").backgroundColor = Engine::Color(0, 0, 0, 1); });
    }
    // Hides the base version of the same name and fills in this fixture's collection.
    Engine::SpriteRenderer& AddSprite(const char* name, const char* sprite, Engine::Vector3 pos) {
        return AppTest::AddSprite("render-art", name, sprite, pos);
    }
    // Compares each colour channel within the tolerance, which absorbs rounding in blending and
    // scaling. Alpha is not compared.
    static bool Near(Pixel p, Pixel q, int tol = 8) {
        return std::abs(p.r - q.r) <= tol && std::abs(p.g - q.g) <= tol && std::abs(p.b - q.b) <= tol;
    }
    std::shared_ptr<Engine::SpriteCollection> art;
};

TEST_F(RenderTest, SpriteIsDrawnAtItsPlaceTintedAndCanBeSwitchedOff) {
    auto& sr = AddSprite("card", "halves", {0, 0, 0});
    // Capture draws the current state without a Step, so a changed field shows in the next capture
    // at once.
    Engine::Image shot = app->Capture();
    EXPECT_EQ(shot.width(), 320);
    // The card is 36 px wide around x = 160, covering 142 to 178: x = 150 falls in the red half,
    // 170 in the green half and 200 outside.
    EXPECT_TRUE(Near(shot.GetPixel(150, 90), Pixel{255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.GetPixel(170, 90), Pixel{0, 255, 0, 255}));
    EXPECT_TRUE(Near(shot.GetPixel(200, 90), Pixel{0, 0, 0, 255}));  // outside: background
    sr.color = Engine::Color(0.5f, 1, 1, 1);
    shot = app->Capture();
    // The tint multiplies each channel: 255 * 0.5 is about 128, while green and blue stay 0
    // whatever their factor.
    EXPECT_TRUE(Near(shot.GetPixel(150, 90), Pixel{128, 0, 0, 255}));
    sr.color = Engine::Color(1, 1, 1, 0.5f);
    shot = app->Capture();
    // The same 128 comes about differently here: the untinted red is blended at half strength over
    // the black background.
    EXPECT_TRUE(Near(shot.GetPixel(150, 90), Pixel{128, 0, 0, 255}));
    sr.enabled = false;
    shot = app->Capture();
    EXPECT_TRUE(Near(shot.GetPixel(150, 90), Pixel{0, 0, 0, 255}));
    // A name the collection lacks leaves the sprite as it was.
    EngineTest::LogCapture capture;
    EXPECT_FALSE(sr.SetSprite("no-such-sprite"));
    // The failed SetSprite returns false and logs the missing name, but the id still points to the
    // former picture.
    EXPECT_EQ(sr.spriteId(), art->GetSpriteIdByName("halves"));
    EXPECT_TRUE(capture.Contains("no-such-sprite"));
}

TEST_F(RenderTest, NearerSpritesAndHigherSortingOrderAreDrawnOnTop) {
    AddSprite("back", "blue", {0, 0, 1});
    AddSprite("front", "white", {0, 0, 0});
    // Both sprites cover the screen centre. The camera looks along +z, so the white one at z = 0
    // is nearer than the blue one at z = 1 and hides it.
    EXPECT_TRUE(Near(app->Capture().GetPixel(160, 90), Pixel{255, 255, 255, 255}));
    // Sorting order outranks depth: the blue sprite is still farther away, but now it is drawn
    // last.
    scene().Find("back")->GetComponent<Engine::SpriteRenderer>()->sortingOrder = 1;
    EXPECT_TRUE(Near(app->Capture().GetPixel(160, 90), Pixel{0, 0, 255, 255}));
}

TEST_F(RenderTest, QuarterTurnsAndScalingAreDrawnTheSameOnTheFastAndSlowPaths) {
    auto& sr = AddSprite("card", "halves", {0, 0, 0});
    sr.transform().SetLocalZDegrees(90);  // red half now below, green above
    sr.transform().localScale = {2, 2, 1};
    Engine::Image first = app->Capture();   // first sight: drawn scaled and rotated
    Engine::Image second = app->Capture();  // steady: prepared at size and turn
    for (const Engine::Image* shot : {&first, &second}) {
        // The 2 x 1 card, doubled and turned, is 2 wide and 4 high: x 142 to 178 and y 54 to 126
        // on screen. The samples at y = 120 and 60 lie near its two ends.
        EXPECT_TRUE(Near(shot->GetPixel(160, 120), Pixel{255, 0, 0, 255}));  // 1.67 units below the centre
        EXPECT_TRUE(Near(shot->GetPixel(160, 60), Pixel{0, 255, 0, 255}));
        // Without the turn the card would be 4 units wide, cover x 124 to 196 and light this
        // pixel, so the check catches a lost rotation.
        EXPECT_TRUE(Near(shot->GetPixel(190, 90), Pixel{0, 0, 0, 255}));  // 1.67 units right: outside
    }
    int differing = 0;
    // The two paths may treat edges differently, so a pixel counts only when a channel differs by
    // more than 40. The outline of the 36 x 72 px card is about 216 px long, so a limit of 200
    // allows less than one full ring of edge pixels.
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            if (!Near(first.GetPixel(x, y), second.GetPixel(x, y), 40)) ++differing;
    EXPECT_LT(differing, 200) << "the two paths should agree up to edge pixels";
    // The bounds are measured along the world axes after turn and scale, hence 2 wide and 4 high
    // although the picture itself is wider than high.
    const Engine::Bounds b = sr.GetBounds();
    EXPECT_NEAR(b.size.x, 2.f, 1e-4f);
    EXPECT_NEAR(b.size.y, 4.f, 1e-4f);
}

TEST_F(RenderTest, TextMeshDrawsItsLinesInItsColourAndScreenshotsAreSaved) {
    auto& o = scene().CreateObject("label");
    auto& tm = o.AddComponent<Engine::TextMesh>();
    tm.text = "Hello\nWorld";
    tm.color = Engine::Color(1, 1, 0, 1);
    tm.characterSize = 1;
    const Engine::Vector2 size = tm.LocalSize();
    EXPECT_GT(size.x, 2.f);
    EXPECT_NEAR(size.y, 2.33f, 0.15f);  // two lines of about 1.16 em
    Engine::Image shot = app->Capture();
    int yellow = 0, farLit = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            const Pixel p = shot.GetPixel(x, y);
            // Counts only pixels close to full yellow; soft glyph edges blended into the black are
            // left out.
            if (p.r > 200 && p.g > 200 && p.b < 60) ++yellow;
            // The lower threshold of 40 catches even faint traces. Two lines of about 2.33 units
            // take 42 px, some 21 on either side of the centre, so lit pixels more than 30 px away
            // would mean misplaced text.
            if ((p.r > 40 || p.g > 40) && std::abs(y - 90) > 30) ++farLit;  // outside the two lines
        }
    EXPECT_GT(yellow, 100);
    EXPECT_EQ(farLit, 0);
    const std::string path = std::string(VANTEL_ARTIFACT_DIR) + "/engine/text.png";
    // Clears a picture left by an earlier run; otherwise the load below could succeed although
    // nothing was saved. Removing a file that does not exist is no error.
    std::filesystem::remove(path);
    app->SaveScreenshot(path);
    Engine::Image back = Engine::Image::Load(path);
    EXPECT_EQ(back.width(), 320);
    EXPECT_EQ(back.height(), 180);
    // PNG is lossless, so the pixel read back must match the capture exactly.
    EXPECT_EQ(back.GetPixel(5, 5), shot.GetPixel(5, 5));
    tm.enabled = false;
    EXPECT_EQ(app->Capture().GetPixel(160, 90), (Pixel{0, 0, 0, 255}));
}

TEST(ImageTest, DecodesPngAndJpegAndFailsClearlyOnGarbage) {
    Engine::Image jpg = Engine::Image::Load(std::string(VANTEL_SOURCE_DIR) + "/tests/engine/data/halves.jpg");
    ASSERT_EQ(jpg.width(), 16);
    ASSERT_EQ(jpg.height(), 8);
    // JPEG is lossy, so the colours are only held to a lower bound, at points well away from the
    // seam in the middle.
    EXPECT_GT(jpg.GetPixel(2, 4).r, 180);
    EXPECT_GT(jpg.GetPixel(13, 4).b, 180);
    EngineTest::TempDir dir;
    // Unequal sides would reveal swapped axes, and the half-transparent fill shows whether alpha
    // and the colours under it survive the round trip.
    Engine::Image pic(3, 2, Pixel{10, 20, 30, 128});
    pic.SetPixel(2, 1, Pixel{255, 0, 0, 255});
    pic.SavePng(dir.File("p.png"));
    Engine::Image back = Engine::Image::Load(dir.File("p.png"));
    EXPECT_EQ(back.pixels(), pic.pixels());
    // Unreadable data and an absent file both throw runtime_error, while an impossible size is an
    // invalid_argument.
    EXPECT_THROW(Engine::Image::Decode({'n', 'o', 'p', 'e'}), std::runtime_error);
    EXPECT_THROW(Engine::Image::Load(dir.File("absent.jpg")), std::runtime_error);
    EXPECT_THROW(Engine::Image(0, 5), std::invalid_argument);
}

}  // namespace

namespace {

// A window (the dummy video driver's) whose size differs from the logical
// screen: the picture keeps its aspect, letterboxed, and pointer positions
// map back to logical pixels.
class WindowTest : public EngineTest::AppTest {};

TEST_F(WindowTest, ResizedWindowLetterboxesThePictureAndMapsThePointer) {
    auto cfg = Config();
    cfg.mode = Engine::AppConfig::Mode::Window;
    cfg.fixedDeltaTime = 0.25f;
    cfg.maxFps = 0;  // no pacing in a test
    Start(cfg);
    auto art = Engine::SpriteCollection::Create("window-art");
    art->Add("white", Engine::Image(18, 18, Pixel{255, 255, 255, 255}), 18);
    Load([](Engine::Scene& s) {
        auto& cam = s.CreateObject("camera");
        cam.transform().localPosition = {0, 0, -10};
        cam.AddComponent<Engine::Camera>().backgroundColor = Engine::Color(0, 0, 1, 1);
        auto& sr = s.CreateObject("dot").AddComponent<Engine::SpriteRenderer>();
        sr.SetCollection("window-art");
        sr.SetSprite("white");
    });
    // The scale is the smaller of 640 / 320 = 2 and 480 / 180 = 2.67, so the picture takes 640 x
    // 360 and the remaining 120 px of height are split into the two bars.
    app->ResizeWindow(640, 480);  // twice as large, with bars of 60 px above and below
    app->Step();
    // Mapping back takes off the bar and then the scale: (320 / 2, (240 - 60) / 2) is (160, 90).
    // The window point (0, 60) is the picture's top-left corner.
    const Engine::Vector2 centre = app->WindowPointToScreen({320, 240});
    EXPECT_NEAR(centre.x, 160.f, 0.5f);
    EXPECT_NEAR(centre.y, 90.f, 0.5f);
    const Engine::Vector2 corner = app->WindowPointToScreen({0, 60});
    EXPECT_NEAR(corner.x, 0.f, 0.5f);
    EXPECT_NEAR(corner.y, 0.f, 0.5f);
    // The capture is the logical picture, whatever the window's size.
    Engine::Image shot = app->Capture();
    EXPECT_EQ(shot.width(), 320);
    EXPECT_EQ(shot.height(), 180);
    // Opaque colours are written without blending, so exact values can be expected here.
    EXPECT_EQ(shot.GetPixel(160, 90), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(shot.GetPixel(10, 10), (Pixel{0, 0, 255, 255}));
}

TEST_F(WindowTest, AWindowTheScreenFollowsIsLaidOutForItsNewShapeWithoutBars) {
    auto cfg = Config();
    cfg.mode = Engine::AppConfig::Mode::Window;
    // With fitWindow the logical screen takes on the window's size, where the test above keeps 320
    // x 180 and adds bars.
    cfg.fitWindow = true;
    cfg.maxFps = 0;
    Start(cfg);
    Load([](Engine::Scene& s) {
        auto& cam = s.CreateObject("camera");
        cam.transform().localPosition = {0, 0, -10};
        cam.AddComponent<Engine::Camera>().backgroundColor = Engine::Color(0, 0, 1, 1);
    });
    struct Shape {
        int width, height;
    };
    // One window is moderately wide, one very wide and one higher than wide, so bars on either
    // axis would show up. They run in sequence on one app, so each resize must also replace the
    // previous layout.
    for (Shape shape : {Shape{640, 480}, Shape{900, 300}, Shape{300, 400}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        app->ResizeWindow(shape.width, shape.height);
        app->Step();
        EXPECT_EQ(Engine::Screen::Width(), shape.width);
        EXPECT_EQ(Engine::Screen::Height(), shape.height);
        // A pointer maps one to one: no bars to subtract.
        const Engine::Vector2 corner = app->WindowPointToScreen({0, 0});
        EXPECT_NEAR(corner.x, 0.f, 0.5f);
        EXPECT_NEAR(corner.y, 0.f, 0.5f);
        Engine::Image shot = app->Capture();
        ASSERT_EQ(shot.width(), shape.width);
        ASSERT_EQ(shot.height(), shape.height);
        // The opposite corners and the middle of the top edge are where bars or an area left from
        // the former size would appear; all must show the camera's background.
        for (auto [x, y] :
             {std::pair{0, 0}, std::pair{shape.width - 1, shape.height - 1}, std::pair{shape.width / 2, 0}})
            EXPECT_EQ(shot.GetPixel(x, y), (Pixel{0, 0, 255, 255})) << "at " << x << "," << y;
    }
}

TEST_F(WindowTest, AWindowTakesAnIconAndNoWindowHasNone) {
    const Engine::Image icon(16, 16, Pixel{200, 30, 40, 255});
    auto cfg = Config();
    cfg.mode = Engine::AppConfig::Mode::Window;
    Start(cfg);
    EXPECT_TRUE(app->SetWindowIcon(icon));
    // The windowed app is destroyed before the second one starts, so the two never exist side by
    // side.
    app.reset();
    Start(Config());
    // The plain Config has no window, and the call reports this by returning false instead of
    // throwing.
    EXPECT_FALSE(app->SetWindowIcon(icon));
}

TEST_F(WindowTest, AWindowRedrawsOnlyWhenSomethingVisibleChanged) {
    auto cfg = Config();
    cfg.mode = Engine::AppConfig::Mode::Window;
    cfg.maxFps = 0;
    Start(cfg);
    auto art = Engine::SpriteCollection::Create("idle-art");
    art->Add("white", Engine::Image(18, 18, Pixel{255, 255, 255, 255}), 18);
    Load([](Engine::Scene& s) {
        auto& cam = s.CreateObject("camera");
        cam.transform().localPosition = {0, 0, -10};
        cam.AddComponent<Engine::Camera>();
        auto& sr = s.CreateObject("dot").AddComponent<Engine::SpriteRenderer>();
        sr.SetCollection("idle-art");
        sr.SetSprite("white");
    });
    app->StepFrames(2);
    // The count after two frames serves as the baseline. How many draws the start takes is left
    // open, beyond at least one, and the later checks are relative to it.
    const auto drawn = app->DrawnFrames();
    EXPECT_GE(drawn, 1u);
    app->StepFrames(5);
    EXPECT_EQ(app->DrawnFrames(), drawn);  // idle: nothing drawn
    scene().Find("dot")->transform().localPosition.x = 1;
    app->Step();
    // One moved sprite costs exactly one more draw; a change of alpha alone must do the same
    // below.
    EXPECT_EQ(app->DrawnFrames(), drawn + 1);
    scene().Find("dot")->GetComponent<Engine::SpriteRenderer>()->color.a = 0.5f;
    app->Step();
    EXPECT_EQ(app->DrawnFrames(), drawn + 2);
    // Once the change has been drawn the window is idle again, so three more frames add no draw.
    app->StepFrames(3);
    EXPECT_EQ(app->DrawnFrames(), drawn + 2);
}

}  // namespace
