/*
 * GameIcon paints the picture at 1024 x 1024 and shrinks it by a whole factor to the size asked
 * for: 4 for 256, 16 for 64, and 1, so without smoothing, for 1024. DrawIconAt lays out rim, felt
 * and cards in units of u, and Card stamps its pips through a pointer to one of the four suit
 * functions, which build their shape from circles and triangles. Later shapes cover earlier ones,
 * so the order of the drawing calls is the stacking order. Nothing is kept between calls.
 */
#include "app/game/GameIcon.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

// The picture: a felt table in a wooden rim with three cards fanned across
// it, the front one showing a large spade. It is drawn four times larger
// than asked and averaged down, which smooths every edge.

namespace VantelGame {

namespace {

using Engine::Image;
using Engine::Pixel;
using Engine::Vector2;

// This also decides which sizes GameIcon accepts, since they must divide 256 * kSuper; the sizes
// promised in the header depend on it.
constexpr int kSuper = 4;

// The average of each factor x factor block.
Image Downsample(const Image& big, int factor) {
    // The divisions must come out even, or the last columns and rows of `big` would be left out.
    // GameIcon checks that before calling.
    Image small(big.width() / factor, big.height() / factor);
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < factor; ++j) {
                for (int i = 0; i < factor; ++i) {
                    const Pixel p = big.GetPixel(x * factor + i, y * factor + j);
                    // Colours are weighted by alpha so that transparent pixels don't tint the
                    // edges. One opaque pixel with r = 200 among three transparent ones gives r =
                    // 200 / 1 = 200 and alpha = 255 * 1 / 4, rounded to 64.
                    const float alpha = p.a / 255.0f;
                    r += p.r * alpha;
                    g += p.g * alpha;
                    b += p.b * alpha;
                    a += alpha;
                }
            }
            const float n = static_cast<float>(factor * factor);
            Pixel out;
            // A fully transparent block has a = 0 and no colour to divide out; it just gets alpha
            // 0 below.
            if (a > 0) {
                out.r = static_cast<std::uint8_t>(std::lround(r / a));
                out.g = static_cast<std::uint8_t>(std::lround(g / a));
                out.b = static_cast<std::uint8_t>(std::lround(b / a));
            }
            out.a = static_cast<std::uint8_t>(std::lround(255.0f * a / n));
            small.SetPixel(x, y, out);
        }
    }
    return small;
}

// A heart, diamond, spade or club of height `h` centred on (cx, cy).
void Heart(Image& img, float cx, float cy, float h, Pixel p) {
    // y grows downwards, so the lobes are at cy - 0.18h and the point at cy + 0.5h is the bottom.
    const float r = h * 0.27f;
    img.FillCircle(cx - r * 0.95f, cy - h * 0.18f, r, p);
    img.FillCircle(cx + r * 0.95f, cy - h * 0.18f, r, p);
    img.FillTriangle({cx - r * 1.9f, cy - h * 0.08f}, {cx + r * 1.9f, cy - h * 0.08f}, {cx, cy + h * 0.5f}, p);
}

void Diamond(Image& img, float cx, float cy, float h, Pixel p) {
    const float w = h * 0.36f;
    img.FillTriangle({cx - w, cy}, {cx + w, cy}, {cx, cy - h * 0.5f}, p);
    img.FillTriangle({cx - w, cy}, {cx + w, cy}, {cx, cy + h * 0.5f}, p);
}

void Spade(Image& img, float cx, float cy, float h, Pixel p) {
    // A heart turned over, with a stem. The stem's tip at cy + 0.05h lies inside the body, so no
    // gap shows between them.
    const float r = h * 0.25f;
    img.FillCircle(cx - r * 0.95f, cy + h * 0.08f, r, p);
    img.FillCircle(cx + r * 0.95f, cy + h * 0.08f, r, p);
    img.FillTriangle({cx - r * 1.9f, cy}, {cx + r * 1.9f, cy}, {cx, cy - h * 0.5f}, p);
    img.FillTriangle({cx, cy + h * 0.05f}, {cx - h * 0.18f, cy + h * 0.5f}, {cx + h * 0.18f, cy + h * 0.5f}, p);
}

void Club(Image& img, float cx, float cy, float h, Pixel p) {
    // The top circle ends at cy - 0.05h, just where the stem begins, and it overlaps both side
    // circles, which joins the leaf together.
    const float r = h * 0.2f;
    img.FillCircle(cx, cy - h * 0.25f, r, p);
    img.FillCircle(cx - r * 1.15f, cy + h * 0.05f, r, p);
    img.FillCircle(cx + r * 1.15f, cy + h * 0.05f, r, p);
    img.FillTriangle({cx, cy - h * 0.05f}, {cx - h * 0.16f, cy + h * 0.5f}, {cx + h * 0.16f, cy + h * 0.5f}, p);
}

// A card with its top-left corner at (x, y); `u` is one icon pixel at 256.
void Card(Image& img, int x, int y, int u, void (*suit)(Image&, float, float, float, Pixel), Pixel ink, bool bigPip) {
    const int w = 92 * u, h = 132 * u, radius = 10 * u;
    // The shadow is the border's rectangle moved by 3u and 4u, so it shows at the right and the
    // bottom. It has to be drawn before the border and the face.
    img.FillRoundedRect(x - 2 * u + 3 * u, y - 2 * u + 4 * u, w + 4 * u, h + 4 * u, radius + 2 * u,
                        Pixel{0, 0, 0, 90});  // shadow
    // The border is 2u larger on every side with a radius 2u larger, which keeps its width even
    // round the corners.
    img.FillRoundedRect(x - 2 * u, y - 2 * u, w + 4 * u, h + 4 * u, radius + 2 * u, Pixel{120, 120, 120, 255});
    img.FillRoundedRect(x, y, w, h, radius, Pixel{252, 250, 244, 255});
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fu = static_cast<float>(u);
    suit(img, fx + 16 * fu, fy + 20 * fu, 18 * fu, ink);
    // The lower pip stands upright like the upper one, as the suit functions cannot turn their
    // shape.
    suit(img, fx + w - 16 * fu, fy + h - 20 * fu, 18 * fu, ink);
    if (bigPip) suit(img, fx + w * 0.5f, fy + h * 0.5f, 64 * fu, ink);
}

Image DrawIconAt(int size) {
    // Whole division: a size below 256 would make u 0 and collapse the picture. GameIcon passes
    // 1024, so u is 4.
    const int u = size / 256;
    Image img(size, size);
    const Pixel rim{112, 66, 34, 255};
    const Pixel felt{24, 118, 66, 255};
    const Pixel feltLight{36, 140, 82, 255};
    img.FillRoundedRect(8 * u, 8 * u, 240 * u, 240 * u, 44 * u, rim);
    img.FillRoundedRect(20 * u, 20 * u, 216 * u, 216 * u, 34 * u, felt);
    img.FillCircle(128.0f * u, 118.0f * u, 86.0f * u, Pixel{feltLight.r, feltLight.g, feltLight.b, 120});

    const Pixel red{200, 30, 40, 255};
    const Pixel black{25, 25, 30, 255};
    // From back to front. The spade is last and stays whole; its face ends at 226u and 214u,
    // inside the felt's edge at 236u.
    Card(img, 30 * u, 70 * u, u, Diamond, red, false);
    Card(img, 66 * u, 54 * u, u, Heart, red, false);
    Card(img, 104 * u, 42 * u, u, Club, black, false);
    Card(img, 134 * u, 82 * u, u, Spade, black, true);
    return img;
}

}  // namespace

Engine::Image GameIcon(int size) {
    const int drawn = 256 * kSuper;
    // The first test keeps zero away from the remainder and also stops negative divisors such as
    // -256, which would pass the second. For 100 the remainder is 24, so it throws.
    if (size <= 0 || drawn % size != 0)
        throw std::invalid_argument("GameIcon: the size must divide " + std::to_string(drawn) + ", not " +
                                    std::to_string(size));
    return Downsample(DrawIconAt(drawn), drawn / size);
}

}  // namespace VantelGame
