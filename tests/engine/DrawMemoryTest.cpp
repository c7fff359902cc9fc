// What the drawing keeps in memory, and that keeping less never changes the
// picture: packed sprite pixels, collections drawn at first use, nothing
// prepared for pictures off the view or under an opaque one, large backdrops
// kept only where they are seen, one-colour veils drawn as fills, texts off
// the view never rendered.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "tests/engine/EngineTestUtil.h"

namespace {

using Engine::Image;
using Engine::Pixel;

// ---- packed pixels -----------------------------------------------------------------------

Image Noise(int w, int h) {
    Image img(w, h);
    std::uint32_t state = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            img.SetPixel(x, y,
                         Pixel{static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                               static_cast<std::uint8_t>(state >> 8), 255});
        }
    return img;
}

// A panel: transparent corners, an anti-aliased rim, a fill shading from row to row.
Image Panel(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) img.FillRect(0, y, w, 1, Pixel{20, static_cast<std::uint8_t>(40 + y % 100), 30, 230});
    Image shaped(w, h);
    shaped.FillRoundedRect(0, 0, w, h, 12, Pixel{200, 170, 70, 255});
    shaped.FillRoundedRect(3, 3, w - 6, h - 6, 9, Pixel{0, 0, 0, 0});
    img.Blit(shaped, 0, 0);
    img.FillCircle(7.5f, 7.5f, 3, Pixel{255, 0, 0, 255});
    return img;
}

void ExpectSamePixels(const Image& a, const Image& b, const std::string& what) {
    ASSERT_EQ(a.width(), b.width()) << what;
    ASSERT_EQ(a.height(), b.height()) << what;
    std::vector<Pixel> ra(static_cast<std::size_t>(a.width())), rb(static_cast<std::size_t>(b.width()));
    for (int y = 0; y < a.height(); ++y) {
        a.ReadRow(y, ra.data());
        b.ReadRow(y, rb.data());
        for (int x = 0; x < a.width(); ++x) {
            ASSERT_EQ(ra[static_cast<std::size_t>(x)], rb[static_cast<std::size_t>(x)])
                << what << " row " << y << " at " << x;
            ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y)) << what << " (" << x << ", " << y << ")";
        }
    }
}

TEST(ImagePackTest, PackedImagesReadTheSameEverywhereAndFlatArtShrinks) {
    struct Case {
        std::string name;
        Image image;
        bool packs;
    };
    Image ends(40, 3, Pixel{1, 2, 3, 4});
    ends.SetPixel(39, 0, Pixel{9, 9, 9, 9});  // a run of one at the end of a row
    ends.SetPixel(38, 1, Pixel{8, 8, 8, 8});  // a run of two at the end of a row
    ends.SetPixel(0, 2, Pixel{7, 7, 7, 7});   // distinct pixels at the start
    ends.SetPixel(1, 2, Pixel{6, 6, 6, 6});
    const std::vector<Case> cases = {
        {"one colour", Image(300, 200, Pixel{10, 20, 30, 255}), true},
        {"panel", Panel(240, 160), true},
        {"runs at the row ends", ends, true},
        {"noise", Noise(64, 48), false},
        {"one pixel", Image(1, 1, Pixel{5, 6, 7, 8}), false},
    };
    for (const Case& c : cases) {
        Image packed = c.image;
        EXPECT_EQ(packed.Pack(), c.packs) << c.name;
        EXPECT_EQ(packed.packed(), c.packs) << c.name;
        if (c.packs) {
            EXPECT_LE(packed.MemoryBytes() * 2, c.image.MemoryBytes()) << c.name;
        }
        ExpectSamePixels(packed, c.image, c.name);
        // Out-of-range reads stay transparent.
        EXPECT_EQ(packed.GetPixel(-1, 0), Pixel{}) << c.name;
        EXPECT_EQ(packed.GetPixel(0, packed.height()), Pixel{}) << c.name;
        // Scaled copies and blits read a packed source as they read a plain one.
        ExpectSamePixels(packed.Scaled(13, 9), c.image.Scaled(13, 9), c.name + " scaled");
        Image onPlain(20, 20, Pixel{0, 0, 80, 255}), onPacked = onPlain;
        onPlain.Blit(c.image, -3, 2);
        onPacked.Blit(packed, -3, 2);
        ExpectSamePixels(onPacked, onPlain, c.name + " blitted");
        // All the pixels at once: unpacked, the same values.
        EXPECT_EQ(static_cast<const Image&>(packed).pixels(), c.image.pixels()) << c.name;
        EXPECT_FALSE(packed.packed()) << c.name;
    }
}

TEST(ImagePackTest, ChangingAPackedImageChangesOnlyWhatWasDrawn) {
    const Image original = Panel(120, 80);
    std::vector<std::pair<std::string, std::function<void(Image&)>>> edits = {
        {"SetPixel",
         [](Image& i) {
             i.SetPixel(60, 40, Pixel{1, 2, 3, 255});
         }},
        {"FillRect",
         [](Image& i) {
             i.FillRect(10, 10, 30, 5, Pixel{9, 9, 9, 255});
         }},
        {"FillCircle",
         [](Image& i) {
             i.FillCircle(50, 30, 6, Pixel{0, 200, 0, 255});
         }},
        {"BlendPixel",
         [](Image& i) {
             i.BlendPixel(3, 70, Pixel{255, 255, 255, 128});
         }},
        {"pixels()",
         [](Image& i) {
             i.pixels()[5] = Pixel{4, 4, 4, 4};
         }},
    };
    for (const auto& [name, edit] : edits) {
        Image plain = original, packed = original;
        ASSERT_TRUE(packed.Pack());
        edit(plain);
        edit(packed);
        ExpectSamePixels(packed, plain, name);
    }
}

TEST(ImagePackTest, SpritesKeepTheirPixelsPackedWhenThatSaves) {
    auto flat = Engine::Sprite::Create(Panel(200, 100));
    auto grainy = Engine::Sprite::Create(Noise(50, 50));
    EXPECT_TRUE(flat->image->packed());
    EXPECT_FALSE(grainy->image->packed());
    EXPECT_EQ(flat->image->width(), 200);
    EXPECT_EQ(flat->image->GetPixel(100, 50), Panel(200, 100).GetPixel(100, 50));
}

// ---- collections drawn at first use ------------------------------------------------------

TEST(SpriteCollectionTest, APainterRunsOnceAtTheFirstLookUpAndNotBefore) {
    auto pictures = Engine::SpriteCollection::Create("lazy-art");
    int runs = 0;
    pictures->PaintOnFirstUse([&runs](Engine::SpriteCollection& c) {
        ++runs;
        c.Add("a", Image(4, 4, Pixel{255, 0, 0, 255}));
        c.Add("b", Image(4, 4, Pixel{0, 255, 0, 255}));
    });
    // Registration, lookup of the collection by name and its name do not draw.
    EXPECT_EQ(Engine::SpriteCollection::Find("lazy-art"), pictures);
    EXPECT_EQ(pictures->name(), "lazy-art");
    EXPECT_TRUE(pictures->PaintPending());
    EXPECT_EQ(runs, 0);

    const std::vector<std::pair<std::string, std::function<void(const Engine::SpriteCollection&)>>> firstLooks = {
        {"by name", [](const Engine::SpriteCollection& c) { EXPECT_EQ(c.GetSpriteIdByName("b"), 1); }},
        {"by id", [](const Engine::SpriteCollection& c) { EXPECT_EQ(c.Get(0)->name, "a"); }},
        {"count", [](const Engine::SpriteCollection& c) { EXPECT_EQ(c.Count(), 2); }},
    };
    for (const auto& [how, look] : firstLooks) {
        runs = 0;
        auto c = Engine::SpriteCollection::Create("lazy-" + how);
        c->PaintOnFirstUse([&runs](Engine::SpriteCollection& into) {
            ++runs;
            into.Add("a", Image(4, 4));
            into.Add("b", Image(4, 4));
        });
        look(*c);
        look(*c);
        EXPECT_EQ(runs, 1) << how;
        EXPECT_FALSE(c->PaintPending()) << how;
        Engine::SpriteCollection::Unregister("lazy-" + how);
    }
    Engine::SpriteCollection::Unregister("lazy-art");
}

TEST(SpriteCollectionTest, AFailingPainterReportsAtTheLookUpAndIsNotRunAgain) {
    auto pictures = Engine::SpriteCollection::Create("lazy-broken");
    int runs = 0;
    pictures->PaintOnFirstUse([&runs](Engine::SpriteCollection&) {
        ++runs;
        throw std::runtime_error("no ink");
    });
    EXPECT_THROW(pictures->Count(), std::runtime_error);
    EXPECT_EQ(pictures->GetSpriteIdByName("anything"), -1);
    EXPECT_EQ(runs, 1);
    Engine::SpriteCollection::Unregister("lazy-broken");
}

// ---- what the drawing keeps -------------------------------------------------------------

// 320x180 logical screen, orthographic size 5: 18 px per unit, origin at (160, 90).
class DrawMemoryTest : public EngineTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        art = Engine::SpriteCollection::Create("memory-art");
        // 2 x 1 units, left half red, right half green.
        Image halves(36, 18, Pixel{255, 0, 0, 255});
        halves.FillRect(18, 0, 18, 18, Pixel{0, 255, 0, 255});
        art->Add("halves", halves, 18);
        art->Add("white", Image(36, 36, Pixel{255, 255, 255, 255}), 18);
        // 4 x 4 units, opaque, nearly white (one odd pixel, so drawn from a texture).
        Image pale(72, 72, Pixel{255, 255, 255, 255});
        pale.SetPixel(0, 0, Pixel{250, 250, 250, 255});
        art->Add("pale", pale, 18);
        // A backdrop of 40 x 20 units (twice the screen each way) in four coloured quarters,
        // shading a little from row to row so that it is not one colour.
        Image backdrop(720, 360);
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 720; ++x) {
                const auto shade = static_cast<std::uint8_t>(y % 8);
                backdrop.SetPixel(x, y,
                                  x < 360 ? (y < 180 ? Pixel{200, shade, 0, 255} : Pixel{0, 200, shade, 255})
                                          : (y < 180 ? Pixel{shade, 0, 200, 255} : Pixel{200, 200, shade, 255}));
            }
        art->Add("backdrop", backdrop, 18);
        // A veil of one colour, and the same with one odd pixel (so drawn from a texture).
        art->Add("veil", Image(8, 8, Pixel{40, 80, 160, 255}), 8.f / 20.f);
        Image almost(8, 8, Pixel{40, 80, 160, 255});
        almost.SetPixel(0, 0, Pixel{40, 80, 161, 255});
        art->Add("almost", almost, 8.f / 20.f);
        Load([](Engine::Scene& s) { AddCamera(s, "camera").backgroundColor = Engine::Color(0, 0, 0, 1); });
    }
    void TearDown() override {
        Engine::SpriteCollection::Unregister("memory-art");
        AppTest::TearDown();
    }
    Engine::SpriteRenderer& AddSprite(const std::string& name, const char* sprite, Engine::Vector3 pos, int order = 0) {
        return AppTest::AddSprite("memory-art", name, sprite, pos, order);
    }
    // Draws a few times (first sight, then at rest, until the textures of the first sight
    // are let go) and returns the last picture.
    Image Settled() {
        for (int i = 0; i < 4; ++i) app->Capture();
        return app->Capture();
    }
    static bool Near(Pixel p, Pixel q, int tol) {
        return std::abs(p.r - q.r) <= tol && std::abs(p.g - q.g) <= tol && std::abs(p.b - q.b) <= tol;
    }
    std::shared_ptr<Engine::SpriteCollection> art;
};

TEST_F(DrawMemoryTest, PicturesAndTextsOffTheViewKeepNoTexture) {
    auto& far = AddSprite("far", "halves", {0, 30, 0});  // a screen waiting 30 units above
    auto& label = scene().CreateObject("label");
    label.transform().localPosition = {0, -40, 0};
    auto& text = label.AddComponent<Engine::TextMesh>();
    text.text = "Waiting below";
    text.characterSize = 0.5f;
    Image shot = Settled();
    EXPECT_EQ(app->TextureBytes(), 0u);
    EXPECT_EQ(shot.GetPixel(160, 90), (Pixel{0, 0, 0, 255}));

    // Brought into view, both are drawn.
    far.transform().localPosition = {0, 2, 0};
    label.transform().localPosition = {0, -2, 0};
    shot = Settled();
    EXPECT_GT(app->TextureBytes(), 0u);
    EXPECT_TRUE(Near(shot.GetPixel(150, 54), Pixel{255, 0, 0, 255}, 8));
    EXPECT_TRUE(Near(shot.GetPixel(170, 54), Pixel{0, 255, 0, 255}, 8));
    int lit = 0;
    for (int y = 100; y < 160; ++y)
        for (int x = 40; x < 300; ++x) lit += shot.GetPixel(x, y).r > 128;
    EXPECT_GT(lit, 40) << "the text is drawn once it is in view";
}

TEST_F(DrawMemoryTest, APaintedSpriteIsPaintedOnceAtItsFirstSightAndHasItsSizeBefore) {
    int paints = 0;
    art->AddPainted(
        "late", 36, 18,
        [&] {
            ++paints;
            Image halves(36, 18, Pixel{255, 0, 0, 255});
            halves.FillRect(18, 0, 18, 18, Pixel{0, 255, 0, 255});
            return halves;
        },
        18);
    auto& late = AddSprite("late", "late", {0, 30, 0});  // a screen waiting above
    EXPECT_EQ(late.GetBounds().size.x, 2.f);
    EXPECT_EQ(late.GetBounds().size.y, 1.f);
    Settled();
    EXPECT_EQ(paints, 0) << "not painted while off the view";
    EXPECT_FALSE(late.sprite()->Painted());

    late.transform().localPosition = {0, 2, 0};
    const Image shot = Settled();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(Near(shot.GetPixel(150, 54), Pixel{255, 0, 0, 255}, 8));
    EXPECT_TRUE(Near(shot.GetPixel(170, 54), Pixel{0, 255, 0, 255}, 8));
}

TEST_F(DrawMemoryTest, APainterThatFailsOrGivesAnotherSizeIsLoggedAndShowsNothing) {
    struct Case {
        const char* what;
        std::function<Image()> painter;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"throws", []() -> Image { throw std::runtime_error("out of paint"); }, "out of paint"},
        {"wrong size",
         [] {
             return Image(10, 10, Pixel{255, 255, 255, 255});
         },
         "expected 36x36"},
    };
    for (const Case& c : cases) {
        EngineTest::LogCapture log;
        int calls = 0;
        art->AddPainted(
            c.what, 36, 36,
            [&] {
                ++calls;
                return c.painter();
            },
            18);
        auto& sr = AddSprite(c.what, c.what, {0, 0, 0});
        const Image shot = Settled();
        EXPECT_EQ(calls, 1) << c.what << ": not tried again";
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_EQ(shot.GetPixel(160, 90), (Pixel{0, 0, 0, 255})) << c.what;
        EXPECT_EQ(sr.sprite()->Picture().width(), 36) << c.what;
        sr.gameObject().SetActive(false);
    }
}

TEST_F(DrawMemoryTest, APictureUnderAnOpaqueOneIsNotPreparedAndChangesNoPixel) {
    auto& top = AddSprite("top", "pale", {0, 0, 0}, 1);  // 4 x 4 units, opaque
    const Image alone = Settled();
    const std::size_t bytesAlone = app->TextureBytes();
    AddSprite("under", "halves", {0, 0, 0}, 0).transform().localScale = {0.5f, 0.5f, 1};  // wholly under it
    const Image covered = Settled();
    EXPECT_EQ(app->TextureBytes(), bytesAlone);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(covered.GetPixel(x, y), alone.GetPixel(x, y)) << x << ", " << y;

    // A see-through top hides nothing.
    top.color = Engine::Color(1, 1, 1, 0.5f);
    const Image through = Settled();
    EXPECT_GT(app->TextureBytes(), bytesAlone);
    EXPECT_TRUE(Near(through.GetPixel(157, 90), Pixel{255, 128, 128, 255}, 12));
    EXPECT_TRUE(Near(through.GetPixel(163, 90), Pixel{128, 255, 128, 255}, 12));
}

TEST_F(DrawMemoryTest, ABackdropWiderThanTheScreenKeepsOnlyWhatIsSeen) {
    AddSprite("backdrop", "backdrop", {0, 0, 1});
    const Image first = app->Capture();
    const Image settled = app->Capture();
    // The visible part is the screen: 320 x 180 pixels, not the 720 x 360 of the whole.
    EXPECT_LE(app->TextureBytes(), 320u * 180u * 4u);
    EXPECT_GT(app->TextureBytes(), 0u);
    // Centred: the screen shows the middle of the picture, a quarter in each corner.
    for (const Image* shot : {&first, &settled}) {
        EXPECT_TRUE(Near(shot->GetPixel(10, 10), Pixel{200, 0, 0, 255}, 8));
        EXPECT_TRUE(Near(shot->GetPixel(310, 10), Pixel{0, 0, 200, 255}, 8));
        EXPECT_TRUE(Near(shot->GetPixel(10, 170), Pixel{0, 200, 0, 255}, 8));
        EXPECT_TRUE(Near(shot->GetPixel(310, 170), Pixel{200, 200, 0, 255}, 8));
    }
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(first.GetPixel(x, y), settled.GetPixel(x, y)) << x << ", " << y;
}

TEST_F(DrawMemoryTest, AMovingBackdropIsDrawnWhereItGoes) {
    auto& backdrop = AddSprite("backdrop", "backdrop", {0, 0, 1});
    Settled();
    // Slid left by 3 units (54 px) a unit a frame: the seam between the quarters follows it.
    for (int step = 1; step <= 3; ++step) {
        backdrop.transform().localPosition = {-static_cast<float>(step), 0, 1};
        const Image frame = app->Capture();
        const int seam = 160 - 18 * step;
        EXPECT_TRUE(Near(frame.GetPixel(seam - 4, 10), Pixel{200, 0, 0, 255}, 8)) << step;
        EXPECT_TRUE(Near(frame.GetPixel(seam + 4, 10), Pixel{0, 0, 200, 255}, 8)) << step;
    }
    const Image moved = Settled();
    EXPECT_TRUE(Near(moved.GetPixel(102, 170), Pixel{0, 200, 0, 255}, 8));
    EXPECT_TRUE(Near(moved.GetPixel(110, 170), Pixel{200, 200, 0, 255}, 8));
    EXPECT_TRUE(Near(moved.GetPixel(310, 10), Pixel{0, 0, 200, 255}, 8));
}

TEST_F(DrawMemoryTest, AChangeOfScreenLetsTheOldScreensTexturesGo) {
    // Two screen-filling backdrops, one shown at a time, at 1280x720 (3.7 MB of texture each).
    app.reset();
    Engine::AppConfig cfg = Config();
    cfg.width = 1280;
    cfg.height = 720;
    Start(cfg);
    Load([](Engine::Scene& s) { AddCamera(s, "camera"); });
    // Blue varies at random so that no part of either repeats another (which would share a texture).
    Image stripes = Noise(64, 36), bands = Noise(64, 36);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t blue = stripes.GetPixel(x, y).b;
            stripes.SetPixel(x, y, Pixel{static_cast<std::uint8_t>(x * 4), 0, blue, 255});
            bands.SetPixel(x, y, Pixel{0, static_cast<std::uint8_t>(y * 7), blue, 255});
        }
    art->Add("stripes", stripes, 64.f / 17.8f);  // a little wider than the screen
    art->Add("bands", bands, 64.f / 17.8f);
    auto& lobby = AddSprite("lobby", "stripes", {0, 0, 1});
    auto& table = AddSprite("table", "bands", {0, 0, 1});
    table.enabled = false;
    const std::size_t screen = 1280u * 720u * 4u;

    Image shot = Settled();
    EXPECT_GT(app->TextureBytes(), screen / 2);
    EXPECT_LE(app->TextureBytes(), screen);
    EXPECT_GT(shot.GetPixel(1200, 360).r, shot.GetPixel(80, 360).r);  // stripes: redder to the right

    lobby.enabled = false;
    table.enabled = true;
    shot = Settled();
    EXPECT_LE(app->TextureBytes(), screen) << "the lobby's texture went when the table came";
    EXPECT_GT(shot.GetPixel(640, 700).g, shot.GetPixel(640, 20).g);  // bands: greener downwards

    table.enabled = false;
    lobby.enabled = true;
    shot = Settled();
    EXPECT_LE(app->TextureBytes(), screen);
    EXPECT_GT(shot.GetPixel(1200, 360).r, shot.GetPixel(80, 360).r);
}

TEST_F(DrawMemoryTest, LargePicturesInTilesLookTheSameAndKeepOnlyWhatDiffers) {
    // 16 x 8 units drawn 1:1 at 1280x720 (72 px per unit), tinted and see-through, over a
    // small noisy picture; the same drawn with each picture one texture is the reference.
    const int w = 1152, h = 576;
    Image frame = Noise(w, h);
    frame.FillRect(10, 10, w - 20, h - 20, Pixel{0, 0, 0, 0});
    Image rows(w, h), columns(w, h);
    for (int y = 0; y < h; ++y) rows.FillRect(0, y, w, 1, Pixel{static_cast<std::uint8_t>(y), 90, 20, 160});
    for (int x = 0; x < w; ++x) columns.FillRect(x, 0, 1, h, Pixel{20, static_cast<std::uint8_t>(x / 5), 200, 255});
    struct Case {
        std::string name;
        Image picture;
        double mostShare;  // of the bytes of one texture
    };
    const std::vector<Case> cases = {
        {"noise: nothing to leave out", Noise(w, h), 1.0},
        {"a frame: its inside holds nothing", frame, 0.6},
        {"rows of one colour", rows, 0.25},
        {"columns of one colour", columns, 0.35},
    };
    art->Add("specks", Noise(200, 150), 72);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        art->Add("large", c.picture, 72);
        auto draw = [&](bool tiled, std::size_t& bytes) {
            app.reset();
            Engine::AppConfig cfg = Config();
            cfg.width = 1280;
            cfg.height = 720;
            cfg.tiledPictures = tiled;
            Start(cfg);
            Load([](Engine::Scene& s) { AddCamera(s, "camera"); });
            AddSprite("specks", "specks", {-7, 3, 1}, 0);
            AddSprite("large", "large", {0.3f, 0, 0}, 1).color = Engine::Color(0.9f, 0.8f, 1, 0.75f);
            const Image shot = Settled();
            bytes = app->TextureBytes();
            return shot;
        };
        std::size_t wholeBytes = 0, tiledBytes = 0;
        const Image whole = draw(false, wholeBytes);
        const Image tiled = draw(true, tiledBytes);
        ExpectSamePixels(tiled, whole, c.name);
        const double specks = 200.0 * 150 * 4, one = static_cast<double>(w) * h * 4;
        EXPECT_LE(static_cast<double>(tiledBytes) - specks, one * c.mostShare + 1);
        EXPECT_GT(static_cast<double>(tiledBytes), specks);
    }
}

TEST_F(DrawMemoryTest, AOneColourVeilIsDrawnAsATextureOfItsColourWouldBe) {
    // 20 x 20 units each: the veil covers the screen up to 6 units right of the centre, the
    // other picture the rest; a white square straddles the line between them.
    AddSprite("white", "white", {6, 0, 0}, 0);
    auto& veil = AddSprite("veil", "veil", {-4, 0, 0}, 1);
    auto& almost = AddSprite("almost", "almost", {16, 0, 0}, 1);
    veil.color = almost.color = Engine::Color(1, 0.5f, 1, 0.6f);
    const Image shot = Settled();
    // Over the white square and over the black background, left and right agree.
    EXPECT_TRUE(Near(shot.GetPixel(268 - 9, 90), shot.GetPixel(268 + 9, 90), 1)) << "over white";
    EXPECT_TRUE(Near(shot.GetPixel(20, 90), shot.GetPixel(300, 90), 1)) << "over black";
    const Pixel over = shot.GetPixel(20, 90);
    EXPECT_TRUE(Near(over, Pixel{24, 24, 96, 255}, 2)) << int(over.r) << " " << int(over.g) << " " << int(over.b);
    // Neither one-colour picture (the veil, the white square) keeps a texture: only the visible
    // part of the right-hand one does (52 x 180 px).
    EXPECT_GT(app->TextureBytes(), 0u);
    EXPECT_LE(app->TextureBytes(), 60u * 180u * 4u);
}

}  // namespace
