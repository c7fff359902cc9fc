/*
 * Paints the game's table, menu and button pictures in code and keeps them in one sprite
 * collection. Install registers the fixed pictures; Panel, Button, Mat and the other makers build
 * a name from kind and size and register it through PaintOnce if it is new. Registration stores a
 * painter function that runs when the picture is first shown, so what a painter captures must
 * still be valid then. Callers get back names, not images. Sizes come in world units and are
 * turned into pixels here, with y growing downwards in the picture.
 */
#include "app/game/GameArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "views/art/CardArt.h"
#include "views/art/CardArtLibrary.h"
#include "views/art/Raster.h"

namespace GameArt {

namespace {

using VantelArt::Canvas;
using VantelArt::Rgba;
using VantelArt::Shape;
using VantelArt::Vec;

// A small deterministic noise source: the pictures are the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed) {}
    float Next() {  // -1 .. 1
        // A linear congruential step; the unsigned product wraps modulo 2^32, which is well
        // defined.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly. Divided by 2^23 they
        // span 0 to just under 2, so the result stays below 1.
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }

private:
    // Advances with each Next, so a pixel's grain depends on the order in which the pixels are
    // visited.
    std::uint32_t state;
};

// Eases from 0 at e0 to 1 at e1 with flat ends: a quarter of the way gives 0.156, halfway 0.5. e0
// and e1 must differ, as their difference is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Clamping comes first, so the added 0.5 rounds to nearest and 255 becomes 255.5, which is cut
// back to 255 without overflow.
std::uint8_t Byte(float v) { return std::uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// At least 2 pixels, so a tiny size still yields a picture that can be drawn.
int Px(float units) { return std::max(2, int(std::lround(units * PixelsPerUnit))); }

// The cloth colours of the tables: the light in the middle and the dark at the edge.
struct Cloth {
    // Serves both as the lookup key in ClothOf and as part of the picture's name.
    const char* suffix;
    std::uint32_t centre, edge;
};
// The first entry is the default: FeltImage falls back to it, and FeltOf maps it to the picture
// Install registers. Another cloth put first would change both.
constexpr Cloth Cloths[] = {{"green", 0x2f8150, 0x0c3620},
                            {"blue", 0x2d5f8e, 0x0b2238},
                            {"wine", 0x8a3140, 0x360d16},
                            {"graphite", 0x59606a, 0x1b1e23}};

// Returns a reference into the static table, so a painter may hold it and run much later.
const Cloth& ClothOf(const std::string& suffix) {
    for (const Cloth& cloth : Cloths)
        if (suffix == cloth.suffix) return cloth;
    throw std::invalid_argument("Unknown table colour \"" + suffix + "\"; expected green, blue, wine or graphite");
}

// Felt: a pool of light in the middle of a dark cloth, with a fine weave.
Engine::Image FeltImage(int w, int h, const Cloth& cloth = Cloths[0]) {
    Engine::Image image(w, h);
    // A fixed seed gives the same grain for the same picture size, whatever the cloth.
    Noise noise(7);
    const Rgba centre = Rgba::Hex(cloth.centre), edge = Rgba::Hex(cloth.edge);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Fractions of the picture measured from the light's middle, which sits at 45% of the
            // height, a little above centre.
            const float u = (x + 0.5f) / w - 0.5f, v = (y + 0.5f) / h - 0.45f;
            // Height weighs more than width, so the light fades sooner up and down, in proportion
            // to the picture. The middle of the left edge has d about 0.77, still short of the
            // full edge colour; a bottom corner has about 1.3 and takes it completely.
            const float d = std::sqrt(u * u * 2.4f + v * v * 3.6f);
            const Rgba c = centre.Mix(edge, Smooth(0.1f, 1.0f, d));
            // Two sets of diagonal threads: every third diagonal one way is 2.5 brighter, every
            // fourth the other way 2 darker, and a crossing nets +0.5. Adding 3 * h keeps the left
            // operand of % from going negative.
            const float weave = ((x + y) % 3 == 0 ? 2.5f : 0.0f) + ((x - y + 3 * h) % 4 == 0 ? -2.0f : 0.0f);
            const float grain = noise.Next() * 5.0f + weave;
            // The grain is in steps of 0..255, at most about 7.5 either way, and is added after
            // scaling; Byte clamps what leaves the range.
            image.SetPixel(
                x, y,
                Engine::Pixel{Byte(c.r * 255 + grain), Byte(c.g * 255 + grain * 1.2f), Byte(c.b * 255 + grain), 255});
        }
    }
    return image;
}

Engine::Image GradientImage(int w, int h, Rgba centre, Rgba edge) {
    // Light along the middle, darker towards the top and bottom: every row one colour, so the
    // screen-wide picture keeps one tile per band of rows.
    Engine::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        const float v = (y + 0.5f) / h - 0.5f;
        // The ramp ends at 0.6 while v reaches only about 0.5, so the outermost rows stop short of
        // the edge colour: in a picture 60 rows high, row 0 is mixed about 91% of the way.
        const Rgba c = centre.Mix(edge, Smooth(0.0f, 0.6f, std::fabs(v)));
        image.FillRect(0, y, w, 1, Engine::Pixel{Byte(c.r * 255), Byte(c.g * 255), Byte(c.b * 255), Byte(c.a * 255)});
    }
    return image;
}

// The lobby's backdrop: deep green with faint, large suit symbols and a gold frame.
Engine::Image CoverImage(int w, int h, bool framed) {
    Canvas c(w, h);
    const Rgba top = Rgba::Hex(0x0f3d27), bottom = Rgba::Hex(0x061a10);
    // The box reaches 2 pixels past the picture on every side, so its own edge does not show along
    // the border.
    VantelArt::FillPattern(c, VantelArt::RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f + 2, h * 0.5f + 2}, 0), [&](Vec p) {
        const float t = p.y / h;
        const float u = p.x / w - 0.3f, v = p.y / h - 0.4f;
        // A faint light centred 30% across and 40% down, at most 0.10, gone at a distance of 0.5
        // in picture fractions. Green takes the full amount below, red and blue less.
        const float glow = 0.10f * (1 - Smooth(0.0f, 0.5f, std::sqrt(u * u + v * v)));
        Rgba col = top.Mix(bottom, t);
        return Rgba{col.r + glow * 0.6f, col.g + glow, col.b + glow * 0.7f, 1};
    });
    // Positions are fractions of width and height, size a fraction of the height. In the 1040 x
    // 600 picture the heart lands at (260, 174) with size 63.
    struct Mark {
        VantelArt::SuitKind kind;
        float x, y, size;
    };
    // At 16:9 the camera shows the middle two thirds of the picture (10 of 15 units high, 17.8 of 26 wide).
    const Mark marks[] = {{VantelArt::SuitKind::Hearts, 0.25f, 0.29f, 0.105f},
                          {VantelArt::SuitKind::Spades, 0.76f, 0.27f, 0.1f},
                          {VantelArt::SuitKind::Diamonds, 0.745f, 0.72f, 0.115f},
                          {VantelArt::SuitKind::Clubs, 0.26f, 0.73f, 0.1f}};
    for (const Mark& m : marks)
        VantelArt::FillShape(c, VantelArt::SuitShape(m.kind, {m.x * w, m.y * h}, m.size * h), Rgba{1, 1, 1, 0.05f});
    if (!framed) return VantelArt::ToImage(c);
    // Margins from the picture's edge to the frame. The half sizes below come back to 0.333 w and
    // 0.322 h: at 1040 x 600 and 40 pixels per unit, a frame of about 17.3 x 9.66 units, in line
    // with CoverFrameImage.
    const float fx = w * 0.5f - w * 0.333f, fy = h * 0.5f - h * 0.322f;
    VantelArt::FillShape(
        c, VantelArt::Ring(VantelArt::RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - fx, h * 0.5f - fy}, h * 0.025f), 1.0f),
        Rgba::Hex(0xc9a74a, 0.45f));
    return VantelArt::ToImage(c);
}

// The backdrop's gold frame alone, 17.3 x 9.65 units: the frame of the 16:9
// screen, stretched to other screen shapes by the scene.
Engine::Image CoverFrameImage(int w, int h) {
    // The ring is set 1.5 pixels in from the border so that its line is not cut off. The corner
    // radius of 15 equals the 0.025 h CoverImage uses at a height of 600, so both frames have the
    // same corners.
    Canvas c(w, h);
    VantelArt::FillShape(
        c, VantelArt::Ring(VantelArt::RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 1.5f, h * 0.5f - 1.5f}, 15.0f), 1.0f),
        Rgba::Hex(0xc9a74a, 0.45f));
    return VantelArt::ToImage(c);
}

Engine::Image ChipImage(int s) {
    Canvas c(s, s);
    const Vec m{s * 0.5f, s * 0.5f};
    const float r = s * 0.46f;
    VantelArt::FillShape(c, VantelArt::Circle(m, r), Rgba::Hex(0xb3261e));
    // Eight spots, 45 degrees apart. They reach from 0.67 r to 0.93 r, so they stay inside the
    // disc and clear of the inner one at 0.55 r.
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 3.14159265f / 4.0f;
        const Vec p{m.x + std::cos(a) * r * 0.8f, m.y + std::sin(a) * r * 0.8f};
        VantelArt::FillShape(c, VantelArt::Circle(p, r * 0.13f), Rgba::Hex(0xf4efe1));
    }
    // Order matters from here: the gold disc covers the middle of the light one and leaves it as a
    // band, and the dark outline goes on last.
    VantelArt::FillShape(c, VantelArt::Circle(m, r * 0.55f), Rgba::Hex(0xf4efe1));
    VantelArt::FillShape(c, VantelArt::Circle(m, r * 0.45f), Rgba::Hex(0xc9a74a));
    VantelArt::FillShape(c, VantelArt::Ring(VantelArt::Circle(m, r), 1.0f), Rgba::Hex(0x5a0f0b));
    return VantelArt::ToImage(c);
}

// The pressed state differs in the fill alone; outline and bars keep their place, so the icon does
// not jump when pressed.
Engine::Image MenuIconImage(int s, bool down) {
    Canvas c(s, s);
    const Vec m{s * 0.5f, s * 0.5f};
    VantelArt::FillShape(c, VantelArt::RoundBox(m, {s * 0.46f, s * 0.46f}, s * 0.16f),
                         down ? Rgba::Hex(0x8a6a22) : Rgba::Hex(0x14301f, 0.9f));
    VantelArt::FillShape(c, VantelArt::Ring(VantelArt::RoundBox(m, {s * 0.46f, s * 0.46f}, s * 0.16f), 1.3f),
                         Rgba::Hex(0xc9a74a));
    // Three bars around the middle: for s = 100 they lie at y = 33, 50 and 67 and run from x = 30
    // to 70.
    for (int i = -1; i <= 1; ++i)
        VantelArt::FillShape(
            c, VantelArt::Capsule({s * 0.3f, m.y + i * s * 0.17f}, {s * 0.7f, m.y + i * s * 0.17f}, s * 0.045f),
            Rgba::Hex(0xf4efe1));
    return VantelArt::ToImage(c);
}

Engine::Image AvatarImage(int s) {
    Canvas c(s, s);
    const Vec m{s * 0.5f, s * 0.5f};
    VantelArt::FillShape(c, VantelArt::Circle(m, s * 0.48f), Rgba::Hex(0x1f5a37));
    Shape head = VantelArt::Circle({m.x, s * 0.40f}, s * 0.17f);
    // The shoulders are an ellipse centred low in the picture, cut by a circle slightly smaller
    // than the background disc, so they do not spill over its rim.
    Shape body = VantelArt::Intersect(VantelArt::Ellipse({m.x, s * 0.92f}, s * 0.33f, s * 0.3f),
                                      VantelArt::Circle(m, s * 0.46f));
    VantelArt::FillShape(c, VantelArt::Union({head, body}), Rgba::Hex(0xe8dcc0));
    VantelArt::FillShape(c, VantelArt::Ring(VantelArt::Circle(m, s * 0.48f), 1.5f), Rgba::Hex(0xc9a74a));
    return VantelArt::ToImage(c);
}

Engine::Image EmblemImage(int w, int h) {
    Canvas c(w, h);
    const VantelArt::SuitKind kinds[] = {VantelArt::SuitKind::Spades, VantelArt::SuitKind::Hearts,
                                         VantelArt::SuitKind::Clubs, VantelArt::SuitKind::Diamonds};
    for (int i = 0; i < 4; ++i) {
        // Centres at 1/8, 3/8, 5/8 and 7/8 of the width. The discs are 0.92 h across, so w must be
        // at least about 3.7 h to keep them apart; Install asks for 4 to 1.
        const Vec centre{w * (0.125f + 0.25f * i), h * 0.5f};
        const bool red = kinds[i] == VantelArt::SuitKind::Hearts || kinds[i] == VantelArt::SuitKind::Diamonds;
        VantelArt::FillShape(c, VantelArt::Circle(centre, h * 0.46f), Rgba::Hex(0xf4efe1));
        VantelArt::FillShape(c, VantelArt::Ring(VantelArt::Circle(centre, h * 0.46f), 1.5f), Rgba::Hex(0xc9a74a));
        VantelArt::FillShape(c, VantelArt::SuitShape(kinds[i], centre, h * 0.5f),
                             red ? Rgba::Hex(0xc0202a) : Rgba::Hex(0x1b1b1f));
    }
    return VantelArt::ToImage(c);
}

std::string SizeName(const char* kind, float w, float h) {
    char buffer[64];
    // Sizes are written in hundredths of a unit: a panel of 2.5 x 0.8 becomes "panel_250x80".
    // Sizes equal after this rounding share one picture, and a name longer than the buffer is cut.
    std::snprintf(buffer, sizeof buffer, "%s_%dx%d", kind, int(std::lround(w * 100)), int(std::lround(h * 100)));
    return buffer;
}

// Installs the collection on demand, so a maker may be called before Install.
std::shared_ptr<Engine::SpriteCollection> Ui() {
    std::shared_ptr<Engine::SpriteCollection> ui = Engine::SpriteCollection::Find(Collection);
    return ui ? ui : Install();
}

// The picture `name` of pw x ph pixels in the collection, painted by `paint` when it is first shown. Pictures drawn
// at the size they are shown with are added on the first call for their name; later calls find them.
std::string PaintOnce(const std::string& name, int pw, int ph, std::function<Engine::Image()> paint,
                      float pixelsPerUnit = PixelsPerUnit, Engine::Vector2 pivot = {0.5f, 0.5f}) {
    auto ui = Ui();
    // The name alone decides: if it is known, the size, painter and pivot passed now are ignored.
    // So whatever changes the look has to be part of the name.
    if (ui->GetSpriteIdByName(name) < 0) ui->AddPainted(name, pw, ph, std::move(paint), pixelsPerUnit, pivot);
    return name;
}

}  // namespace

std::shared_ptr<Engine::SpriteCollection> Install() {
    // Repeated calls return the collection already there, recognised by its Felt picture, instead
    // of registering everything again.
    if (auto existing = Engine::SpriteCollection::Find(Collection); existing && existing->GetSpriteIdByName(Felt) >= 0)
        return existing;
    auto ui = Engine::SpriteCollection::Create(Collection);
    // Every picture is painted at its first sight: a screen nobody has looked
    // at yet costs nothing at start. Large backgrounds are drawn coarse and
    // smoothed when the engine scales them.
    ui->AddPainted(
        Felt, 832, 480, [] { return FeltImage(832, 480); }, 32.0f);
    // 1040 x 600 at 40 pixels per unit covers 26 x 15 units, the same area as the felt's 832 x 480
    // at 32.
    ui->AddPainted(
        Cover, 1040, 600, [] { return CoverImage(1040, 600, true); }, 40.0f);
    ui->AddPainted(
        CoverPlain, 1040, 600, [] { return CoverImage(1040, 600, false); }, 40.0f);
    ui->AddPainted(
        CoverFrame, 692, 386, [] { return CoverFrameImage(692, 386); }, 40.0f);
    // At 4 pixels per unit this too covers 26 x 15 units. The pivot is {0, 0} instead of the
    // centre, so the curtain is placed by its corner.
    ui->AddPainted(CurtainBack, 104, 60,
                   [] { return GradientImage(104, 60, Rgba::Hex(0x123424), Rgba::Hex(0x04100a)); }, 4.0f, {0, 0});
    // Added as a finished image, since 8 x 8 pixels of one colour cost next to nothing. At 8/26
    // pixels per unit it measures 26 x 26 units.
    ui->Add(CurtainFore, Engine::Image(8, 8, Engine::Pixel{4, 8, 6, 255}), 8.0f / 26.0f, {0, 0});
    // Worked out once and copied into the painters, which run after these locals are gone.
    const int chip = Px(0.8f), avatar = Px(1.6f), emblemW = Px(4.0f), emblemH = Px(1.0f);
    ui->AddPainted(
        Chip, chip, chip, [chip] { return ChipImage(chip); }, PixelsPerUnit);
    ui->AddPainted(
        MenuIcon, chip, chip, [chip] { return MenuIconImage(chip, false); }, PixelsPerUnit);
    ui->AddPainted(
        MenuIconDown, chip, chip, [chip] { return MenuIconImage(chip, true); }, PixelsPerUnit);
    ui->AddPainted(
        AvatarDefault, avatar, avatar, [avatar] { return AvatarImage(avatar); }, PixelsPerUnit);
    ui->AddPainted(
        Emblem, emblemW, emblemH, [emblemW, emblemH] { return EmblemImage(emblemW, emblemH); }, PixelsPerUnit);
    return ui;
}

std::string Panel(float w, float h) {
    const int pw = Px(w), ph = Px(h);
    return PaintOnce(SizeName("panel", w, h), pw, ph, [pw, ph] {
        Canvas c(pw, ph);
        const Vec m{pw * 0.5f, ph * 0.5f};
        const float r = PixelsPerUnit * 0.28f;
        // Kept 2 pixels inside the picture so that the outline has room; the fainter second line
        // follows 7 pixels further in with tighter corners.
        const Shape box = VantelArt::RoundBox(m, {pw * 0.5f - 2, ph * 0.5f - 2}, r);
        const Rgba top = Rgba::Hex(0x17382a), bottom = Rgba::Hex(0x0b2016);
        VantelArt::FillPattern(c, box, [&](Vec p) { return top.Mix(bottom, p.y / ph); });
        VantelArt::FillShape(c, VantelArt::Ring(box, 1.6f), Rgba::Hex(0xc9a74a));
        VantelArt::FillShape(c,
                             VantelArt::Ring(VantelArt::RoundBox(m, {pw * 0.5f - 9, ph * 0.5f - 9}, r * 0.75f), 0.7f),
                             Rgba::Hex(0xc9a74a, 0.35f));
        return VantelArt::ToImage(c);
    });
}

std::string FeltOf(const std::string& suffix) {
    // An unknown colour throws here, before a picture is registered.
    const Cloth& cloth = ClothOf(suffix);
    // The default cloth is already installed as Felt, so no second copy is registered under a
    // suffixed name.
    if (cloth.suffix == std::string(Cloths[0].suffix)) return Felt;
    return PaintOnce(
        std::string(Felt) + "_" + cloth.suffix, 832, 480, [&cloth] { return FeltImage(832, 480, cloth); }, 32.0f);
}

std::string FeltSwatch(const std::string& suffix, float w, float h) {
    const Cloth& cloth = ClothOf(suffix);
    const int pw = Px(w), ph = Px(h);
    // The colour goes into the kind, or swatches of equal size would all show the first one
    // registered.
    return PaintOnce(SizeName((std::string("swatch_") + cloth.suffix).c_str(), w, h), pw, ph, [pw, ph, &cloth] {
        // The cloth's middle, in a rounded frame like a button's.
        const Engine::Image felt = FeltImage(pw * 3, ph * 3, cloth);
        Canvas c(pw, ph);
        const Shape box = VantelArt::RoundBox({pw * 0.5f, ph * 0.5f}, {pw * 0.5f - 1, ph * 0.5f - 1}, ph * 0.18f);
        VantelArt::FillPattern(c, box, [&](Vec p) {
            // Shifts by one swatch size into the middle third: the top left pixel reads (pw, ph),
            // and the far corner still lies inside the felt.
            const Engine::Pixel px = felt.GetPixel(int(p.x) + pw, int(p.y) + ph);
            return Rgba{px.r / 255.0f, px.g / 255.0f, px.b / 255.0f, 1};
        });
        VantelArt::FillShape(c, VantelArt::Ring(box, 1.2f), Rgba::Hex(0xc9a74a, 0.7f));
        return VantelArt::ToImage(c);
    });
}

std::string ChoiceMark(float w, float h) {
    const int pw = Px(w), ph = Px(h);
    return PaintOnce(SizeName("mark", w, h), pw, ph, [pw, ph] {
        Canvas c(pw, ph);
        const Shape box =
            VantelArt::RoundBox({pw * 0.5f, ph * 0.5f}, {pw * 0.5f - 2, ph * 0.5f - 2}, PixelsPerUnit * 0.16f);
        // Only the ring is drawn; the inside stays transparent, so the mark can lie over what it
        // marks.
        VantelArt::FillShape(c, VantelArt::Ring(box, 3.5f), Rgba::Hex(0xf2cc61));
        return VantelArt::ToImage(c);
    });
}

// Track and fill can have the same size, so they carry different kinds in their names. The fill's
// pivot is the middle of its left end, which therefore stays put when its length is scaled; the
// track's is its centre.
std::string SliderTrack(float w, float h, bool filled) {
    const int pw = Px(w), ph = Px(h);
    return PaintOnce(
        SizeName(filled ? "track_fill" : "track", w, h), pw, ph,
        [pw, ph, filled] {
            Canvas c(pw, ph);
            // The corner radius equals the half height, which makes the ends full half circles.
            const Shape bar =
                VantelArt::RoundBox({pw * 0.5f, ph * 0.5f}, {pw * 0.5f - 1, ph * 0.5f - 1}, ph * 0.5f - 1);
            if (filled) {
                VantelArt::FillShape(c, bar, Rgba::Hex(0xd9b24e));
            } else {
                VantelArt::FillShape(c, bar, Rgba::Hex(0x07170f, 0.9f));
                VantelArt::FillShape(c, VantelArt::Ring(bar, 1.2f), Rgba::Hex(0xc9a74a, 0.8f));
            }
            return VantelArt::ToImage(c);
        },
        PixelsPerUnit, filled ? Engine::Vector2{0, 0.5f} : Engine::Vector2{0.5f, 0.5f});
}

std::string SliderKnob(float d) {
    const int pd = Px(d);
    return PaintOnce(SizeName("knob", d, d), pd, pd, [pd] {
        Canvas c(pd, pd);
        const Vec m{pd * 0.5f, pd * 0.5f};
        VantelArt::FillShape(c, VantelArt::Circle(m, pd * 0.46f), Rgba::Hex(0xf4efe1));
        VantelArt::FillShape(c, VantelArt::Ring(VantelArt::Circle(m, pd * 0.46f), 2.0f), Rgba::Hex(0xc9a74a));
        return VantelArt::ToImage(c);
    });
}

std::string Mat(float w, float h) {
    const int pw = Px(w), ph = Px(h);
    return PaintOnce(SizeName("mat", w, h), pw, ph, [pw, ph] {
        Canvas c(pw, ph);
        const Vec m{pw * 0.5f, ph * 0.5f};
        const Shape box = VantelArt::RoundBox(m, {pw * 0.5f - 2, ph * 0.5f - 2}, PixelsPerUnit * 0.35f);
        // Mostly transparent, so the cloth's colour and weave show through whichever table is
        // chosen.
        VantelArt::FillShape(c, box, Rgba::Hex(0x3c9a60, 0.22f));
        VantelArt::FillShape(c, VantelArt::Ring(box, 1.3f), Rgba::Hex(0xe2cf8a, 0.55f));
        return VantelArt::ToImage(c);
    });
}

std::string Glow(float w, float h) {
    // Uses 32 pixels per unit instead of Px, matching the scale passed at the end; a soft glow
    // needs no finer detail.
    const int pw = std::max(4, int(std::lround(w * 32))), ph = std::max(4, int(std::lround(h * 32)));
    return PaintOnce(
        SizeName("glow", w, h), pw, ph,
        [pw, ph] {
            Canvas c(pw, ph);
            const float margin = 0.35f * 32;
            // The core keeps 0.35 units (11.2 pixels) free on each side for the fade. Width and
            // height must therefore exceed 0.7 units, or the core's half size is no longer
            // positive.
            const Shape inner =
                VantelArt::RoundBox({pw * 0.5f, ph * 0.5f}, {pw * 0.5f - margin, ph * 0.5f - margin}, margin);
            const Rgba gold = Rgba::Hex(0xffd86a);
            // Fills the whole picture, as the shape of the glow comes from the alpha alone.
            VantelArt::FillPattern(c, VantelArt::RoundBox({pw * 0.5f, ph * 0.5f}, {pw * 0.5f, ph * 0.5f}, 0),
                                   [&](Vec p) {
                                       const float d = inner(p);  // < 0 inside the core
                                       const float a = d <= 0 ? 0.30f : 0.30f * (1 - Smooth(0, margin, d));
                                       // Brightens the core's outermost 4 pixels. At d = -2 the
                                       // alpha is 0.30 + 0.125 = 0.425; outside, at d = 5.6, half
                                       // the margin, it is 0.15, and it reaches 0 at the full
                                       // margin.
                                       const float rim = d <= 0 ? 0.25f * (1 - Smooth(0, 4, -d)) : 0.0f;
                                       return gold.WithAlpha(std::min(1.0f, a + rim));
                                   });
            return VantelArt::ToImage(c);
        },
        32.0f);
}

// Registers three pictures and returns the name they share: for "btn_300x80" they are
// "btn_300x80_up", "btn_300x80_down" and "btn_300x80_off". The returned name itself is no picture;
// a suffix must be added.
std::string Button(float w, float h, ButtonStyle style) {
    const char* kind = style == ButtonStyle::Primary ? "btn" : style == ButtonStyle::Secondary ? "btn2" : "tile";
    const std::string name = SizeName(kind, w, h);
    const int pw = Px(w), ph = Px(h);
    const Vec m{pw * 0.5f, ph * 0.5f};
    // The radius is capped at 30% of the height, so a low button keeps straight sides between its
    // corners.
    const float r = std::min(PixelsPerUnit * 0.2f, ph * 0.3f);
    Rgba top, bottom, rim;
    switch (style) {
        case ButtonStyle::Primary:
            top = Rgba::Hex(0xf1cf6b);
            bottom = Rgba::Hex(0xc08f2c);
            rim = Rgba::Hex(0x6b4a10);
            break;
        case ButtonStyle::Secondary:
            top = Rgba::Hex(0x2f8556);
            bottom = Rgba::Hex(0x1a5234);
            rim = Rgba::Hex(0xc9a74a);
            break;
        case ButtonStyle::Tile:
            top = Rgba::Hex(0x1f5f3d);
            bottom = Rgba::Hex(0x103823);
            rim = Rgba::Hex(0xe2c46a);
            break;
    }
    struct Frame {
        const char* suffix;
        float darken;
        bool grey;
    };
    // Pressed is the same button a quarter darker; disabled is grey and not darkened. Shadow and
    // light line are left to the normal state.
    for (const Frame f : {Frame{"_up", 0.0f, false}, Frame{"_down", 0.25f, false}, Frame{"_off", 0.0f, true}}) {
        // Captures by copy, f included, because the painter runs after this function has returned.
        PaintOnce(name + f.suffix, pw, ph, [=] {
            Canvas c(pw, ph);
            const Shape box = VantelArt::RoundBox(m, {pw * 0.5f - 2, ph * 0.5f - 2}, r);
            // A soft shadow under the button, not drawn when pressed.
            if (f.darken == 0 && !f.grey)
                VantelArt::FillShape(c, VantelArt::RoundBox({m.x, m.y + 2}, {pw * 0.5f - 2, ph * 0.5f - 2}, r),
                                     Rgba{0, 0, 0, 0.35f});
            VantelArt::FillPattern(c, box, [&](Vec p) {
                Rgba col = top.Mix(bottom, p.y / ph);
                if (f.grey) {
                    // The average is squeezed to 60% and lifted by 0.15, so greys lie between 0.15
                    // and 0.75: a disabled button looks flat, yet its gradient remains.
                    const float g = (col.r + col.g + col.b) / 3 * 0.6f + 0.15f;
                    col = {g, g, g, 1};
                }
                return col.Mix(Rgba{0, 0, 0, 1}, f.darken);
            });
            VantelArt::FillShape(c, VantelArt::Ring(box, 1.4f), f.grey ? Rgba::Hex(0x555555) : rim);
            // A thin light line along the top edge gives the button some relief.
            if (!f.grey && f.darken == 0)
                VantelArt::FillShape(c, VantelArt::Capsule({r, 4.5f}, {pw - r, 4.5f}, 0.8f), Rgba{1, 1, 1, 0.35f});
            return VantelArt::ToImage(c);
        });
    }
    return name;
}

}  // namespace GameArt
