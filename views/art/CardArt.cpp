/*
 * Draws playing cards from geometry. Small shape functions build suits and ranks, themes supply
 * colours and proportions, and fills or masks put them on a Canvas. DrawFace and DrawTheme both go
 * through DrawFaceWith, which lays down paper, ornament, centre and index in that order; DrawBack
 * picks one of four painters by the theme's back style. DrawTheme keeps one MaskCache for all 52
 * faces, while DrawFace uses a fresh one. The naming functions build the picture names from the
 * same theme, suit and meaning.
 */
#include "views/art/CardArt.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace VantelArt {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// ---- suit symbols, designed in a unit box [-1, 1] x [-1, 1], y pointing down -----------------

// The point where a line from the outside point p touches circle (c, r), on the side `sign`.
Vec Tangent(Vec p, Vec c, float r, float sign) {
    Vec d = p - c;
    float dist = Length(d);
    float base = std::atan2(d.y, d.x);
    // The angle at the centre between the direction to p and the touching point has cosine r /
    // dist; r 0.5 at distance 1 gives 60 degrees. The clamp covers a point inside the circle,
    // where no tangent exists and acos would give NaN.
    float off = std::acos(std::clamp(r / dist, -1.0f, 1.0f));
    float a = base + sign * off;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// Maps a unit-box shape onto pixels: centre `c`, half size `h`.
Shape Place(Shape unit, Vec c, float h) {
    // The shape's value is a length, so the unit result is multiplied by h to come back in pixels.
    // With c.x 50 and h 20, pixel x 60 is looked up at 0.5.
    return [unit = std::move(unit), c, h](Vec p) { return unit(Vec{(p.x - c.x) / h, (p.y - c.y) / h}) * h; };
}

Shape Lobes(float lobeY, float r, Vec tip) {
    Vec cl{-0.5f, lobeY}, cr{0.5f, lobeY};
    // Outer tangents from the tip to each lobe.
    Vec tl1 = Tangent(tip, cl, r, 1), tl2 = Tangent(tip, cl, r, -1);
    // Each circle has two tangents from the tip. The one further left, or further right for the
    // other lobe, is the outer side; the inner one would cut into the outline.
    Vec tl = tl1.x < tl2.x ? tl1 : tl2;
    Vec tr1 = Tangent(tip, cr, r, 1), tr2 = Tangent(tip, cr, r, -1);
    Vec tr = tr1.x > tr2.x ? tr1 : tr2;
    // The polygon fills the space between tip and lobes. The spade's radius of 0.47 leaves the
    // circles 0.06 apart at the middle, and this polygon closes that gap on the tip's side.
    return Union({Circle(cl, r), Circle(cr, r), Polygon({tip, tl, cl, cr, tr})});
}

Shape UnitHeart() { return Lobes(-0.38f, 0.52f, Vec{0, 0.96f}); }

Shape UnitSpade() {
    Shape body = Lobes(0.18f, 0.47f, Vec{0, -0.98f});
    // Two circles cut from the triangle's sides give the stem its inward curve. Its top at y 0.1
    // lies inside the body, whose lobes are centred at 0.18, so the two join without a seam.
    Shape stem = Subtract(Polygon({{0, 0.1f}, {0.36f, 0.98f}, {-0.36f, 0.98f}}),
                          Union({Circle({0.42f, 0.52f}, 0.3f), Circle({-0.42f, 0.52f}, 0.3f)}));
    return Union({body, stem});
}

Shape UnitDiamond() { return Polygon({{0, -1}, {0.74f, 0}, {0, 1}, {-0.74f, 0}}); }

Shape UnitClub() {
    float r = 0.37f;
    Shape stem = Subtract(Polygon({{0, -0.1f}, {0.36f, 0.98f}, {-0.36f, 0.98f}}),
                          Union({Circle({0.44f, 0.5f}, 0.3f), Circle({-0.44f, 0.5f}, 0.3f)}));
    // The three leaves leave a hole where they meet; the small circle of radius 0.24 fills it.
    return Union({Circle({0, -0.56f}, r), Circle({-0.5f, 0.08f}, r), Circle({0.5f, 0.08f}, r),
                  Circle({0, -0.05f}, 0.24f), stem});
}

// ---- a stroke font for the ranks: glyphs in a box [0, 1] x [0, 1], y down -------------------

using Stroke = std::vector<Vec>;

Stroke Arc(float cx, float cy, float rx, float ry, float fromDeg, float toDeg) {
    Stroke s;
    // One segment per 12 degrees, at least 6: a full circle gets 30 segments and 31 points, the
    // last on top of the first, which closes it. As y points down, angles grow clockwise, with 270
    // at the top.
    int steps = std::max(6, int(std::fabs(toDeg - fromDeg) / 12.0f));
    for (int i = 0; i <= steps; ++i) {
        float t = (fromDeg + (toDeg - fromDeg) * float(i) / float(steps)) * Pi / 180.0f;
        s.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return s;
}

Stroke Join(Stroke a, const Stroke& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Stroke> Glyph(char ch) {
    switch (ch) {
        case 'A': return {{{0, 1}, {0.5f, 0}, {1, 1}}, {{0.2f, 0.66f}, {0.8f, 0.66f}}};
        case 'K': return {{{0.06f, 0}, {0.06f, 1}}, {{0.96f, 0}, {0.06f, 0.64f}}, {{0.36f, 0.42f}, {0.98f, 1}}};
        case 'Q': return {Arc(0.5f, 0.48f, 0.48f, 0.48f, 0, 360), {{0.6f, 0.72f}, {1.0f, 1.04f}}};
        // The hook's arc starts at x 0.42 + 0.36 = 0.78, the same x as the joined point, so the
        // stem comes out straight.
        case 'J': return {{{0.4f, 0}, {1.0f, 0}}, Join({{0.78f, 0}}, Arc(0.42f, 0.66f, 0.36f, 0.34f, 0, 170))};
        case '1': return {{{0.12f, 0.22f}, {0.62f, 0}, {0.62f, 1}}};
        case 'i': return {{{0, 0.25f}, {1, 0}, {1, 1}}};  // the narrow one of a ten
        case '0': return {Arc(0.5f, 0.5f, 0.47f, 0.5f, 0, 360)};
        case '2': return {Join(Arc(0.5f, 0.3f, 0.45f, 0.3f, 190, 380), {{0.03f, 1}, {1, 1}})};
        case '3': return {Arc(0.48f, 0.26f, 0.42f, 0.26f, 200, 450), Arc(0.48f, 0.74f, 0.48f, 0.26f, 270, 520)};
        case '4': return {{{0.74f, 1}, {0.74f, 0}, {0, 0.68f}, {1, 0.68f}}};
        case '5': return {Join({{0.9f, 0}, {0.16f, 0}, {0.09f, 0.47f}}, Arc(0.48f, 0.66f, 0.46f, 0.33f, 215, 520))};
        case '6': return {Arc(0.5f, 0.68f, 0.44f, 0.32f, 0, 360), Arc(0.58f, 0.64f, 0.52f, 0.64f, 180, 292)};
        case '7': return {{{0, 0}, {1, 0}, {0.38f, 1}}};
        case '8': return {Arc(0.5f, 0.25f, 0.38f, 0.25f, 0, 360), Arc(0.5f, 0.72f, 0.46f, 0.28f, 0, 360)};
        case '9': {
            // A nine is the six turned by half a circle, point (x, y) going to (1 - x, 1 - y).
            std::vector<Stroke> six = Glyph('6');
            for (auto& s : six)
                for (auto& p : s) p = {1 - p.x, 1 - p.y};
            return six;
        }
        default: throw std::invalid_argument(std::string("No glyph for rank character '") + ch + "'");
    }
}

// ---- themes ---------------------------------------------------------------------------------

enum class BackStyle { Satin, Rococo, Easesee, Russtile };

// ThemeByName fills these fields by position, so a new or moved field needs the same change in all
// four entries.
struct Theme {
    std::string name;
    Rgba paper;
    Rgba edge;
    std::array<Rgba, 4> ink;  // per suit number
    Rgba accent;              // frames and ornaments on the faces
    Rgba accentSoft;          // fill of the court-card panels
    float indexHeight;        // rank height in card heights
    bool bigCentre;           // one large suit symbol instead of pips
    BackStyle back;
};

const Theme& ThemeByName(const std::string& name) {
    // Static, so the returned reference stays valid after the call and can be held for the whole
    // drawing.
    static const std::array<Theme, 4> themes = {{
        {"satin",
         Rgba::Hex(0xffffff),
         Rgba::Hex(0x8a8f99),
         {Rgba::Hex(0xc8102e), Rgba::Hex(0x151515), Rgba::Hex(0xc8102e), Rgba::Hex(0x151515)},
         Rgba::Hex(0x24337a),
         Rgba::Hex(0xe9ecf7),
         0.21f,
         false,
         BackStyle::Satin},
        {"rococo",
         Rgba::Hex(0xfbf4e2),
         Rgba::Hex(0x9c8450),
         {Rgba::Hex(0xa5122a), Rgba::Hex(0x231a14), Rgba::Hex(0xa5122a), Rgba::Hex(0x231a14)},
         Rgba::Hex(0xb8913a),
         Rgba::Hex(0xf3e6c4),
         0.21f,
         false,
         BackStyle::Rococo},
        {"easesee",
         Rgba::Hex(0xffffff),
         Rgba::Hex(0x505050),
         {Rgba::Hex(0xd6001c), Rgba::Hex(0x000000), Rgba::Hex(0x0047c8), Rgba::Hex(0x00842b)},
         Rgba::Hex(0x000000),
         Rgba::Hex(0xf0f0f0),
         0.23f,
         true,
         BackStyle::Easesee},
        {"russtile",
         Rgba::Hex(0xfdf8ee),
         Rgba::Hex(0x8d5a3b),
         {Rgba::Hex(0xb3261e), Rgba::Hex(0x1d1d1b), Rgba::Hex(0xb3261e), Rgba::Hex(0x1d1d1b)},
         Rgba::Hex(0xb3261e),
         Rgba::Hex(0xf6e7cf),
         0.21f,
         false,
         BackStyle::Russtile},
    }};
    for (const auto& t : themes)
        if (t.name == name) return t;
    throw std::invalid_argument("Unknown card theme \"" + name + "\"; expected satin, rococo, easesee or russtile");
}

// The half pixel taken off each side keeps the outline within the canvas. A card 200 wide gets a
// half width of 99.5 and corners of radius 15.
Shape CardOutline(float w, float h) { return RoundBox({w / 2, h / 2}, {w / 2 - 0.5f, h / 2 - 0.5f}, 0.075f * w); }

void Paper(Canvas& c, const Theme& t) {
    float w = float(c.Width()), h = float(c.Height());
    Shape outline = CardOutline(w, h);
    FillShape(c, outline, t.paper);
    FillShape(c, Ring(outline, 0.6f), t.edge);
}

// Fills a suit-sized shape over the box of side `size` around `centre` (plus a pixel of edge).
void Stamp(Canvas& c, const Shape& s, const Rgba& colour, Vec centre, float size) {
    // Only this box is filled, so a shape that reaches further is cut off. Size 40 gives 22.3
    // pixels each way from the centre.
    float r = size * 0.52f + 1.5f;
    FillShape(c, s, colour, centre.x - r, centre.y - r, centre.x + r, centre.y + r);
}

// Coverage masks shared by the faces of one theme: the ranks and suits of the indices and the
// pips look the same on every card, so each is rasterised once.
class MaskCache {
public:
    template <typename Make>
    const Mask& Get(const std::string& key, Make make) {
        // A hit skips make, so the key must name everything the mask depends on. References handed
        // out stay valid through later insertions, as unordered_map guarantees; DrawIndex holds
        // four at once.
        auto it = masks.find(key);
        if (it == masks.end()) it = masks.emplace(key, make()).first;
        return it->second;
    }

private:
    std::unordered_map<std::string, Mask> masks;
};

void DrawIndex(Canvas& c, const Theme& t, int suit, int meaning, MaskCache& cache) {
    const int cw = c.Width(), ch = c.Height();
    const float w = float(cw), h = float(ch);
    const Rgba ink = t.ink[std::size_t(suit)];
    const float ih = t.indexHeight * h;
    const float top = 0.055f * h;
    // Every index is centred where a one-glyph rank is; a ten starts a little further out,
    // clear of the pips.
    const float cx = 0.075f * w + 0.3f * ih;
    const float suitSize = (t.bigCentre ? 0.12f : 0.115f) * h;
    // On a 200 by 280 card with index height 0.21, ih is 58.8 and cx is 15 + 17.64 = 32.64, the
    // middle of a rank 0.6 * ih wide; the suit sits centred under it.
    const Vec suitCentre{cx, top + ih + 0.035f * h + suitSize / 2};
    const std::string size = std::to_string(cw);
    // The key holds no suit, since the colour only comes in at ApplyMask and the four suits share
    // one rank mask. The width stands for the height too, which CardHeight derives from it.
    const Mask& rank = cache.Get(t.name + "/rank/" + std::to_string(meaning) + "/" + size, [&] {
        float rankWidth = 0;
        Vec origin{(meaning == 8 ? 0.045f : 0.075f) * w, top};
        Shape shape = RankShape(RankText(meaning), origin, ih, rankWidth);
        return RenderMask(shape, 0, 0, int(std::ceil(origin.x + rankWidth)) + 3, int(std::ceil(top + ih)) + 3);
    });
    const Mask& pip = cache.Get(t.name + "/index-suit/" + std::to_string(suit) + "/" + size, [&] {
        Shape shape = SuitShape(SuitOf(suit), suitCentre, suitSize);
        float r = suitSize * 0.52f + 2;
        return RenderMask(shape, int(std::floor(suitCentre.x - r)), int(std::floor(suitCentre.y - r)),
                          int(std::ceil(suitCentre.x + r)), int(std::ceil(suitCentre.y + r)));
    });
    // Turned within the full card size, the copy lands in the opposite corner and needs no offset.
    const Mask& rankTurned =
        cache.Get(t.name + "/rank-turned/" + std::to_string(meaning) + "/" + size, [&] { return Turn(rank, cw, ch); });
    const Mask& pipTurned = cache.Get(t.name + "/index-suit-turned/" + std::to_string(suit) + "/" + size,
                                      [&] { return Turn(pip, cw, ch); });
    ApplyMask(c, rank, ink);
    ApplyMask(c, pip, ink);
    ApplyMask(c, rankTurned, ink);
    ApplyMask(c, pipTurned, ink);
}

// A pip of `size` pixels, upright or turned, blended with its centre on the pixel nearest `at`.
void StampPip(Canvas& c, SuitKind kind, Vec at, float size, bool turned, const Rgba& ink, MaskCache& cache) {
    // Leaves a margin round the symbol: size 30.4 gives 16 + 2 = 18, a mask of 36 by 36 with the
    // centre at 18, 18. Whole-pixel placement lets every pip of that kind and size reuse it.
    const int r = int(std::ceil(size * 0.52f)) + 2;
    const std::string key = "pip/" + std::to_string(int(kind)) + "/" + std::to_string(size);
    const Mask& upright = cache.Get(key, [&] {
        return RenderMask(SuitShape(kind, Vec{float(r), float(r)}, size), 0, 0, 2 * r, 2 * r);
    });
    const Mask& mask = turned ? cache.Get(key + "/turned", [&] { return Turn(upright, 2 * r, 2 * r); }) : upright;
    ApplyMask(c, mask, ink, int(std::lround(at.x)) - r, int(std::lround(at.y)) - r);
}

// Pip positions of the number cards, in fractions of the pip area (x 0..1, y 0..1).
std::vector<Vec> PipLayout(int value) {
    const float L = 0, M = 0.5f, R = 1;
    switch (value) {
        case 2: return {{M, 0}, {M, 1}};
        case 3: return {{M, 0}, {M, 0.5f}, {M, 1}};
        case 4: return {{L, 0}, {R, 0}, {L, 1}, {R, 1}};
        case 5: return {{L, 0}, {R, 0}, {M, 0.5f}, {L, 1}, {R, 1}};
        case 6: return {{L, 0}, {R, 0}, {L, 0.5f}, {R, 0.5f}, {L, 1}, {R, 1}};
        case 7: return {{L, 0}, {R, 0}, {M, 0.25f}, {L, 0.5f}, {R, 0.5f}, {L, 1}, {R, 1}};
        case 8: return {{L, 0}, {R, 0}, {M, 0.25f}, {L, 0.5f}, {R, 0.5f}, {M, 0.75f}, {L, 1}, {R, 1}};
        case 9:
            return {{L, 0},        {R, 0},        {L, 1 / 3.0f}, {R, 1 / 3.0f}, {M, 0.5f},
                    {L, 2 / 3.0f}, {R, 2 / 3.0f}, {L, 1},        {R, 1}};
        // The ten has side pips at 0, 1/3, 2/3 and 1; its two middle pips at 1/6 and 5/6 lie
        // halfway between the first two and the last two rows.
        case 10:
            return {{L, 0},        {R, 0},        {M, 1 / 6.0f}, {L, 1 / 3.0f}, {R, 1 / 3.0f},
                    {L, 2 / 3.0f}, {R, 2 / 3.0f}, {M, 5 / 6.0f}, {L, 1},        {R, 1}};
        default: return {};
    }
}

void DrawCourt(Canvas& c, const Theme& t, int suit, int meaning) {
    float w = float(c.Width()), h = float(c.Height());
    Rgba ink = t.ink[std::size_t(suit)];
    Vec mid{w / 2, h / 2};
    Vec half{0.23f * w, 0.33f * h};
    Shape panel = RoundBox(mid, half, 0.05f * w);
    FillShape(c, panel, t.accentSoft);
    FillShape(c, Ring(panel, std::max(0.7f, 0.012f * w)), t.accent);
    // The letter, large, in the suit's ink.
    float lh = 0.27f * h;
    float lw = 0;
    (void)RankShape(RankText(meaning), {0, 0}, lh, lw);  // measures the letter
    // The width measured by the first RankShape call centres the letter; both calls must use the
    // same height, or lw would not fit.
    Vec origin{mid.x - lw / 2, mid.y - lh / 2 + 0.02f * h};
    Shape letter = RankShape(RankText(meaning), origin, lh, lw);
    FillShape(c, letter, ink, mid.x - half.x, mid.y - half.y, mid.x + half.x, mid.y + half.y);
    // A headpiece above the letter: a crown for the king, a tiara of pearls for the queen,
    // a plain band for the jack.
    float topY = origin.y - 0.03f * h;
    float cw = 0.34f * w;
    Rgba gold = t.accent;
    if (meaning == 11) {
        Shape crown = Polygon({{mid.x - cw / 2, topY},
                               {mid.x - cw / 2, topY - 0.06f * h},
                               {mid.x - cw / 4, topY - 0.03f * h},
                               {mid.x, topY - 0.08f * h},
                               {mid.x + cw / 4, topY - 0.03f * h},
                               {mid.x + cw / 2, topY - 0.06f * h},
                               {mid.x + cw / 2, topY}});
        FillShape(c, crown, gold, mid.x - cw, topY - 0.1f * h, mid.x + cw, topY + 2);
    } else if (meaning == 10) {
        std::vector<Shape> pearls;
        for (int i = 0; i < 5; ++i) {
            // Five angles from 27 to 153 degrees in steps of 31.5; the third is 90, which puts the
            // middle pearl highest.
            float a = Pi * (0.15f + 0.7f * float(i) / 4.0f);
            pearls.push_back(Circle({mid.x - std::cos(a) * cw / 2, topY - std::sin(a) * 0.05f * h}, 0.022f * w));
        }
        FillShape(c, Union(pearls), gold, mid.x - cw, topY - 0.1f * h, mid.x + cw, topY + 4);
    } else {
        // Only the jack comes here, as DrawCentre calls this function for meanings 9 to 11.
        Shape band = RoundBox({mid.x, topY - 0.02f * h}, {cw / 2, 0.018f * h}, 0.01f * h);
        FillShape(c, band, gold, mid.x - cw, topY - 0.1f * h, mid.x + cw, topY + 4);
    }
    // Small suit symbols in two corners of the panel.
    float ps = 0.075f * h;
    // The centre lies 0.7 of the symbol's size in from the panel's sides, which leaves 0.2 of it
    // free beyond the symbol's half.
    Vec a{mid.x - half.x + ps * 0.7f, mid.y + half.y - ps * 0.7f};
    Vec b{mid.x + half.x - ps * 0.7f, mid.y - half.y + ps * 0.7f};
    Stamp(c, SuitShape(SuitOf(suit), a, ps), ink, a, ps);
    Stamp(c, Turned(SuitShape(SuitOf(suit), b, ps), b), ink, b, ps);
}

void DrawCentre(Canvas& c, const Theme& t, int suit, int meaning, MaskCache& cache) {
    float w = float(c.Width()), h = float(c.Height());
    Rgba ink = t.ink[std::size_t(suit)];
    SuitKind kind = SuitOf(suit);
    Vec mid{w / 2, h / 2};
    if (t.bigCentre) {
        // Large symbol; the court cards keep their panel so they stand out from the numbers.
        if (meaning >= 9 && meaning <= 11) {
            DrawCourt(c, t, suit, meaning);
            return;
        }
        float s = 0.34f * w;
        // In a bigCentre theme the ace takes this path too, so it looks like the number cards
        // apart from its index.
        Vec at{mid.x + 0.02f * w, mid.y};
        Stamp(c, SuitShape(kind, at, s), ink, at, s);
        return;
    }
    // Must come before the test for 9 and above, or the ace would be drawn as a court card.
    if (meaning == 12) {
        float s = 0.46f * w;
        if (t.back == BackStyle::Rococo) {
            FillShape(c, Ring(Circle(mid, 0.33f * w), 0.012f * w), t.accent, mid.x - 0.4f * w, mid.y - 0.4f * w,
                      mid.x + 0.4f * w, mid.y + 0.4f * w);
        }
        Stamp(c, SuitShape(kind, mid, s), ink, mid, s);
        return;
    }
    if (meaning >= 9) {
        DrawCourt(c, t, suit, meaning);
        return;
    }
    // Meanings 0 to 8 become values 2 to 10, the range PipLayout knows.
    int value = meaning + 2;
    float s = 0.152f * w;
    // On a 200 by 280 card the pip centres span x 71 to 129 and y 56 to 224, so the fraction (0.5,
    // 0.5) falls on the card's middle, 100 and 140.
    float ax0 = 0.355f * w, ax1 = 0.645f * w, ay0 = 0.2f * h, ay1 = 0.8f * h;
    for (Vec f : PipLayout(value)) {
        Vec p{ax0 + (ax1 - ax0) * f.x, ay0 + (ay1 - ay0) * f.y};
        StampPip(c, kind, p, s, f.y > 0.5f, ink, cache);  // the lower half reads from the other end
    }
}

void DrawOrnament(Canvas& c, const Theme& t) {
    float w = float(c.Width()), h = float(c.Height());
    if (t.back == BackStyle::Rococo) {
        // Both insets come from the width, so the frame keeps the same distance from all four
        // sides.
        Shape frame = RoundBox({w / 2, h / 2}, {w / 2 - 0.045f * w, h / 2 - 0.045f * w}, 0.05f * w);
        FillShape(c, Ring(frame, std::max(0.5f, 0.008f * w)), t.accent);
    } else if (t.back == BackStyle::Russtile) {
        // A row of small rhombi along the top and bottom edges.
        int n = 7;
        float s = 0.035f * w;
        for (int i = 0; i < n; ++i) {
            // Runs from 0.3 to 0.7 of the width; dividing by n - 1 puts the last rhombus exactly
            // on the end.
            float x = w * (0.3f + 0.4f * float(i) / float(n - 1));
            for (float y : {0.028f * h, h - 0.028f * h}) {
                Shape r = Polygon({{x, y - s}, {x + s, y}, {x, y + s}, {x - s, y}});
                Stamp(c, r, t.accent, {x, y}, 2 * s);
            }
        }
    }
}

// ---- backs ------------------------------------------------------------------------------------

void BackSatin(Canvas& c) {
    float w = float(c.Width()), h = float(c.Height());
    Shape outline = CardOutline(w, h);
    FillShape(c, outline, Rgba::Hex(0xffffff));
    Shape inner = RoundBox({w / 2, h / 2}, {w / 2 - 0.06f * w, h / 2 - 0.06f * w}, 0.045f * w);
    Rgba deep = Rgba::Hex(0x1c2b6e), sheen = Rgba::Hex(0x4a62b8);
    FillPattern(c, inner, [&](Vec p) {
        // Soft diagonal bands like light on woven satin.
        float u = (p.x + p.y) / w;
        // Three broad bands and nine fine ones per card width; squaring narrows the bright part.
        // The two weights add up to 0.67 at most, so pure sheen never appears.
        float band = 0.5f + 0.5f * std::sin(u * 2 * Pi * 3.0f);
        float fine = 0.5f + 0.5f * std::sin((p.x - p.y) / w * 2 * Pi * 9.0f);
        return deep.Mix(sheen, 0.55f * band * band + 0.12f * fine);
    });
    FillShape(c, Ring(inner, 0.8f), Rgba::Hex(0xc9d2f0));
    Vec mid{w / 2, h / 2};
    Shape medal = Ellipse(mid, 0.2f * w, 0.26f * w);
    FillShape(c, medal, Rgba::Hex(0xf4f6ff));
    FillShape(c, Ring(Ellipse(mid, 0.16f * w, 0.22f * w), 0.012f * w), deep);
    Shape diamond = Polygon({{mid.x, mid.y - 0.14f * w},
                             {mid.x + 0.09f * w, mid.y},
                             {mid.x, mid.y + 0.14f * w},
                             {mid.x - 0.09f * w, mid.y}});
    FillShape(c, diamond, deep, mid.x - 0.2f * w, mid.y - 0.2f * w, mid.x + 0.2f * w, mid.y + 0.2f * w);
    FillShape(c, Ring(outline, 0.6f), Rgba::Hex(0x8a8f99));
}

void BackRococo(Canvas& c) {
    float w = float(c.Width()), h = float(c.Height());
    Shape outline = CardOutline(w, h);
    Rgba wine = Rgba::Hex(0x6e1423), wineLight = Rgba::Hex(0x8e2436), gold = Rgba::Hex(0xd4af5a);
    FillShape(c, outline, Rgba::Hex(0xfbf4e2));
    Shape inner = RoundBox({w / 2, h / 2}, {w / 2 - 0.055f * w, h / 2 - 0.055f * w}, 0.05f * w);
    float cell = 0.2f * w;
    FillPattern(c, inner, [&](Vec p) {
        // A lattice of gold lines on wine red, with a dot in every diamond.
        float u = (p.x + p.y) / cell, v = (p.x - p.y) / cell;
        // Lattice lines lie where u or v is a whole number; du and dv measure how far the nearest
        // one is. The line fades from 0.9 on it to nothing at 0.0108 of the card width.
        float du = std::fabs(u - std::round(u)) * cell, dv = std::fabs(v - std::round(v)) * cell;
        float line = std::clamp(0.9f - std::min(du, dv) / (0.012f * w), 0.0f, 1.0f);
        float cu = std::fabs(u - std::floor(u) - 0.5f) * cell, cv = std::fabs(v - std::floor(v) - 0.5f) * cell;
        // u and v run along the diagonals, where steps come out longer by the root of 2; 0.7071
        // brings the distance back to pixels. On a card 200 wide the dot has a radius of 6.
        float dot = std::clamp(0.03f * w - std::hypot(cu, cv) * 0.7071f + 0.5f, 0.0f, 1.0f);
        Rgba base = wine.Mix(wineLight, 0.5f + 0.5f * std::sin(p.y / h * Pi));
        return base.Mix(gold, std::max(line * 0.8f, dot * 0.9f));
    });
    FillShape(c, Ring(inner, std::max(0.8f, 0.012f * w)), gold);
    Shape inner2 = RoundBox({w / 2, h / 2}, {w / 2 - 0.09f * w, h / 2 - 0.09f * w}, 0.04f * w);
    FillShape(c, Ring(inner2, 0.6f), gold);
    Vec mid{w / 2, h / 2};
    // A scalloped medallion.
    std::vector<Shape> scallops;
    for (int i = 0; i < 12; ++i) {
        float a = 2 * Pi * float(i) / 12.0f;
        // Neighbouring centres, 30 degrees apart, lie about 0.104 of the width from each other,
        // less than the 0.14 diameter, so the scallops overlap and leave an unbroken rim.
        scallops.push_back(Circle({mid.x + std::cos(a) * 0.2f * w, mid.y + std::sin(a) * 0.2f * w}, 0.07f * w));
    }
    // Fills the middle that the ring of scallops leaves open.
    scallops.push_back(Circle(mid, 0.21f * w));
    Shape medal = Union(scallops);
    FillShape(c, medal, Rgba::Hex(0xfbf4e2), mid.x - 0.35f * w, mid.y - 0.35f * w, mid.x + 0.35f * w,
              mid.y + 0.35f * w);
    FillShape(c, Ring(medal, 0.012f * w), gold, mid.x - 0.35f * w, mid.y - 0.35f * w, mid.x + 0.35f * w,
              mid.y + 0.35f * w);
    Shape heart = SuitShape(SuitKind::Hearts, mid, 0.2f * w);
    FillShape(c, heart, wine, mid.x - 0.2f * w, mid.y - 0.2f * w, mid.x + 0.2f * w, mid.y + 0.2f * w);
    FillShape(c, Ring(outline, 0.6f), Rgba::Hex(0x9c8450));
}

void BackEasesee(Canvas& c) {
    float w = float(c.Width()), h = float(c.Height());
    Shape outline = CardOutline(w, h);
    Rgba field = Rgba::Hex(0x0a6e78), white = Rgba::Hex(0xffffff), yellow = Rgba::Hex(0xffc629);
    FillShape(c, outline, white);
    Shape inner = RoundBox({w / 2, h / 2}, {w / 2 - 0.06f * w, h / 2 - 0.06f * w}, 0.045f * w);
    FillShape(c, inner, field);
    // Bold nested frames and a big disc: plain shapes that read from across the room.
    for (float inset : {0.14f, 0.22f}) {
        Shape frame = RoundBox({w / 2, h / 2}, {w / 2 - inset * w, h / 2 - inset * w}, 0.04f * w);
        FillShape(c, Ring(frame, 0.025f * w), white);
    }
    Vec mid{w / 2, h / 2};
    FillShape(c, Circle(mid, 0.17f * w), yellow);
    FillShape(c, Ring(Circle(mid, 0.17f * w), 0.02f * w), white);
    FillShape(c, Ring(outline, 0.6f), Rgba::Hex(0x505050));
}

void BackRusstile(Canvas& c) {
    float w = float(c.Width()), h = float(c.Height());
    Shape outline = CardOutline(w, h);
    Rgba clay = Rgba::Hex(0xa4432a), cream = Rgba::Hex(0xf7e7c6), green = Rgba::Hex(0x2f6b4f),
         ochre = Rgba::Hex(0xe0a53a);
    FillShape(c, outline, cream);
    Shape inner = RoundBox({w / 2, h / 2}, {w / 2 - 0.06f * w, h / 2 - 0.06f * w}, 0.03f * w);
    float cell = 0.2f * w;
    FillPattern(c, inner, [&](Vec p) {
        // Square tiles, each with a cream rhombus, an ochre heart-dot and thin grout lines.
        float lx = std::fmod(p.x - 0.06f * w, cell), ly = std::fmod(p.y - 0.06f * w, cell);
        // fmod keeps the sign of its first argument, so a point left of or above the first tile
        // gives a negative rest; adding a cell brings it back into the tile's range.
        if (lx < 0) lx += cell;
        if (ly < 0) ly += cell;
        float dx = std::fabs(lx - cell / 2), dy = std::fabs(ly - cell / 2);
        // Negative inside the rhombus. With a cell of 40 its tips are 14.4 from the tile's middle,
        // and the dot's radius is 4.
        float rhomb = (dx + dy) - cell * 0.36f;
        float dot = std::hypot(dx, dy) - cell * 0.1f;
        float grout = std::min(std::min(lx, cell - lx), std::min(ly, cell - ly));
        Rgba col = clay;
        col = col.Mix(cream, std::clamp(0.5f - rhomb * 1.4f, 0.0f, 1.0f));
        // The green line lies just within the rhombus edge, centred 0.07 of a cell inside. Each
        // mix covers the ones before, so the order decides that grout comes out on top.
        col = col.Mix(green, std::clamp(0.5f - std::fabs(rhomb + cell * 0.07f) + 0.6f, 0.0f, 1.0f) * 0.9f);
        col = col.Mix(ochre, std::clamp(0.5f - dot, 0.0f, 1.0f));
        col = col.Mix(Rgba::Hex(0x6d2a1a), std::clamp(1.0f - grout, 0.0f, 1.0f) * 0.8f);
        return col;
    });
    FillShape(c, Ring(inner, std::max(0.8f, 0.014f * w)), green);
    FillShape(c, Ring(outline, 0.6f), Rgba::Hex(0x8d5a3b));
}

}  // namespace

SuitKind SuitOf(int suit) {
    switch (suit) {
        case 0: return SuitKind::Hearts;
        case 1: return SuitKind::Spades;
        case 2: return SuitKind::Diamonds;
        case 3: return SuitKind::Clubs;
        default: throw std::invalid_argument("Suit must be 0..3, got " + std::to_string(suit));
    }
}

const std::vector<std::string>& Themes() {
    // These names must match the entries in ThemeByName, which throws for any other.
    static const std::vector<std::string> names = {"satin", "rococo", "easesee", "russtile"};
    return names;
}

std::string CollectionName(const std::string& theme) {
    std::string upper = theme;
    // The cast matters because toupper is undefined for negative char values. "satin" becomes
    // "SATIN".
    for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return upper;
}

std::string CardText(int suit, int meaning) {
    std::string m = std::to_string(meaning);
    // Pads the meaning to two digits: suit 1 with meaning 5 gives "1-05", with meaning 12 "1-12".
    if (m.size() < 2) m = "0" + m;
    return std::to_string(suit) + "-" + m;
}

std::string RankText(int meaning) {
    static const char* names[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    if (meaning < 0 || meaning > 12)
        throw std::invalid_argument("Meaning must be 0..12, got " + std::to_string(meaning));
    return names[meaning];
}

std::string FaceName(const std::string& theme, int suit, int meaning) {
    return FaceName(theme, CardText(suit, meaning));
}

std::string FaceName(const std::string& theme, const std::string& cardText) { return theme + "_" + cardText; }

std::string BackName(const std::string& theme) { return theme + "_back"; }

// The width decides the height: 200 gives 280, and 101 gives 141.4, rounded to 141.
int CardHeight(int width) { return int(std::lround(width * 1.4)); }

Rgba SuitInk(const std::string& theme, int suit) {
    (void)SuitOf(suit);
    // SuitOf was called for its range check alone, so that the index stays within the four inks.
    return ThemeByName(theme).ink[std::size_t(suit)];
}

Shape SuitShape(SuitKind kind, Vec centre, float size) {
    float half = size / 2;
    switch (kind) {
        case SuitKind::Hearts: return Place(UnitHeart(), centre, half);
        case SuitKind::Spades: return Place(UnitSpade(), centre, half);
        case SuitKind::Diamonds: return Place(UnitDiamond(), centre, half);
        case SuitKind::Clubs: return Place(UnitClub(), centre, half);
    }
    return Place(UnitDiamond(), centre, half);
}

Shape RankShape(const std::string& text, Vec origin, float height, float& width) {
    // Glyph boxes are 0.6 of the height wide; in "10" the one is narrow and the zero slimmer,
    // so the two digits take no more room across than a court letter and a half.
    const bool pair = text.size() > 1;
    const float stroke = (pair ? 0.08f : 0.085f) * height;
    const float gap = pair ? 0.04f * height : 0.0f;
    std::vector<Shape> parts;
    float x = origin.x;
    for (char ch : text) {
        const float glyphW = !pair ? 0.6f * height : (ch == '1' ? 0.26f * height : 0.46f * height);
        // The points are inset by one stroke on each side to leave room for the line's thickness.
        const float innerH = height - 2 * stroke;
        const float innerW = glyphW - 2 * stroke;
        for (const Stroke& s : Glyph(pair && ch == '1' ? 'i' : ch)) {
            std::vector<Vec> pts;
            for (Vec p : s) pts.push_back({x + stroke + p.x * innerW, origin.y + stroke + p.y * innerH});
            parts.push_back(Polyline(std::move(pts), stroke));
        }
        x += glyphW + gap;
    }
    // Takes off the gap added after the last glyph. At height 100 a ten is 26 + 4 + 46 = 76 wide
    // and a single glyph 60.
    width = x - gap - origin.x;
    return Union(std::move(parts));
}

namespace {
Canvas DrawFaceWith(const std::string& theme, int suit, int meaning, int width, MaskCache& cache) {
    const Theme& t = ThemeByName(theme);
    (void)SuitOf(suit);
    (void)RankText(meaning);
    // The calls above throw for a bad theme, suit or meaning before a canvas is made.
    Canvas c(width, CardHeight(width));
    Paper(c, t);
    DrawOrnament(c, t);
    DrawCentre(c, t, suit, meaning, cache);
    DrawIndex(c, t, suit, meaning, cache);
    return c;
}
}  // namespace

Canvas DrawFace(const std::string& theme, int suit, int meaning, int width) {
    MaskCache cache;
    return DrawFaceWith(theme, suit, meaning, width, cache);
}

Canvas DrawBack(const std::string& theme, int width) {
    const Theme& t = ThemeByName(theme);
    Canvas c(width, CardHeight(width));
    switch (t.back) {
        case BackStyle::Satin: BackSatin(c); break;
        case BackStyle::Rococo: BackRococo(c); break;
        case BackStyle::Easesee: BackEasesee(c); break;
        case BackStyle::Russtile: BackRusstile(c); break;
    }
    return c;
}

std::vector<Picture> DrawTheme(const std::string& theme, int width) {
    std::vector<Picture> out;
    out.reserve(53);
    MaskCache cache;
    for (int suit = 0; suit < 4; ++suit)
        for (int meaning = 0; meaning <= 12; ++meaning)
            out.push_back({FaceName(theme, suit, meaning), DrawFaceWith(theme, suit, meaning, width, cache)});
    // The back comes last, at index 52 of the 53 pictures; a face stands at suit * 13 + meaning.
    out.push_back({BackName(theme), DrawBack(theme, width)});
    return out;
}

}  // namespace VantelArt
