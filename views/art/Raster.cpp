/*
 * Turns distance functions into anti-aliased pixels on an RGBA canvas. The shape builders return
 * closures that own copies of their inputs, so shapes nest freely and outlive the arguments they
 * were built from. Drawing runs through Scan, which samples a shape at pixel centres and hands
 * coverage to a callback: the fill functions blend it straight into the canvas, while RenderMask
 * stores it for repeated use by ApplyMask. Colour reaches the canvas only through Blend, which
 * also does the final bounds check.
 */
#include "views/art/Raster.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace VantelArt {

Canvas::Canvas(int w, int h) : width(w), height(h) {
    // Checked before the allocation, so the byte count below cannot exceed 4096 * 4096 * 4, or 64
    // MiB.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096)
        throw std::invalid_argument("Canvas size must be 1..4096 on each side, got " + std::to_string(w) + "x" +
                                    std::to_string(h));
    pixels.assign(std::size_t(w) * std::size_t(h) * 4, 0);
}

Rgba Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Canvas::Blend(int x, int y, const Rgba& c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    // An opaque source replaces the pixel whatever was there, so the division below is skipped.
    // Adding 0.5 before truncation rounds to the nearest byte.
    if (sa >= 1.0f) {
        auto byte = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        p[0] = byte(c.r);
        p[1] = byte(c.g);
        p[2] = byte(c.b);
        p[3] = 255;
        return;
    }
    // Straight alpha needs the weighted colour divided by the resulting alpha; sa > 0 here, so oa
    // is never zero. Over an empty pixel, a source of alpha 0.5 gives oa = 0.5 and keeps its full
    // colour, stored with alpha 128, so soft edges don't darken.
    float da = p[3] / 255.0f;
    float oa = sa + da * (1.0f - sa);
    auto channel = [&](float s, std::uint8_t d) {
        float v = (s * sa + (d / 255.0f) * da * (1.0f - sa)) / oa;
        return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    p[0] = channel(c.r, p[0]);
    p[1] = channel(c.g, p[1]);
    p[2] = channel(c.b, p[2]);
    p[3] = std::uint8_t(std::lround(oa * 255.0f));
}

Shape Circle(Vec centre, float radius) {
    return [=](Vec p) { return Length(p - centre) - radius; };
}

Shape Ellipse(Vec centre, float rx, float ry) {
    // Scaled circle distance, corrected by the local stretch: good enough for edges a pixel wide.
    return [=](Vec p) {
        Vec q{(p.x - centre.x) / rx, (p.y - centre.y) / ry};
        float k = Length(q);
        // At the centre the gradient would divide by zero; the nearest edge lies one smaller
        // radius away.
        if (k < 1e-6f) return -std::min(rx, ry);
        // Gradient of k, which turns the unitless k - 1 into pixels. With rx = 20 and a point 30
        // to the right, k = 1.5 and the gradient is 1/20, giving 0.5 * 20 = 10.
        Vec grad{q.x / (rx * k), q.y / (ry * k)};
        return (k - 1.0f) / std::max(Length(grad), 1e-6f);
    };
}

Shape RoundBox(Vec centre, Vec half, float radius) {
    return [=](Vec p) {
        // `half` includes the rounding: the box is shrunk by the radius here and grown back by the
        // final subtraction. With half.x = 10 and radius 2, a point 13 to the right at centre
        // height gives d.x = 5 and a distance of 3.
        Vec d{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
        Vec outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        return Length(outside) + std::min(std::max(d.x, d.y), 0.0f) - radius;
    };
}

static float SegmentDistance(Vec p, Vec a, Vec b) {
    Vec pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    // Clamping keeps the nearest point on the segment, which makes the ends round. A zero-length
    // segment acts as a point.
    float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

Shape Capsule(Vec a, Vec b, float halfWidth) {
    return [=](Vec p) { return SegmentDistance(p, a, b) - halfWidth; };
}

Shape Polygon(std::vector<Vec> pts) {
    if (pts.size() < 3) throw std::invalid_argument("Polygon needs at least 3 points");
    return [pts = std::move(pts)](Vec p) {
        float best = std::numeric_limits<float>::max();
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            best = std::min(best, SegmentDistance(p, pts[j], pts[i]));
            const Vec& a = pts[i];
            const Vec& b = pts[j];
            // Even-odd test: each edge crossed to the right of p flips the state. Comparing with >
            // on both ends counts a shared vertex once and skips horizontal edges, so b.y - a.y is
            // never zero here.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Shape Polyline(std::vector<Vec> pts, float halfWidth) {
    if (pts.size() < 2) throw std::invalid_argument("Polyline needs at least 2 points");
    return [pts = std::move(pts), halfWidth](Vec p) {
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 1; i < pts.size(); ++i) best = std::min(best, SegmentDistance(p, pts[i - 1], pts[i]));
        return best - halfWidth;
    };
}

Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](Vec p) {
        float best = std::numeric_limits<float>::max();
        for (const auto& s : parts) best = std::min(best, s(p));
        return best;
    };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec p) { return std::max(a(p), -b(p)); };
}

Shape Ring(Shape s, float halfWidth) {
    return [s = std::move(s), halfWidth](Vec p) { return std::fabs(s(p)) - halfWidth; };
}

Shape Turned(Shape s, Vec centre) {
    // A half turn is its own inverse, so moving the sample point turns the shape.
    return [s = std::move(s), centre](Vec p) { return s(Vec{2 * centre.x - p.x, 2 * centre.y - p.y}); };
}

// Distances bound how far the edge can be, so a run of pixels far outside is skipped and a run
// far inside is covered without evaluating the shape (the 0.9 leaves room for the approximate
// ellipse distance). `emit(x, y, coverage)` receives every covered pixel of the box.
template <typename Emit>
static void Scan(const Shape& s, int ix0, int iy0, int ix1, int iy1, Emit emit) {
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            float d = s(Vec{x + 0.5f, y + 0.5f});
            // Coverage ramps over one pixel across the edge: d = 0.5 gives 0, d = 0 gives 0.5, d =
            // -0.5 gives 1.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) emit(x, y, coverage);
            if (d > 1.5f) {
                // With d = 11 this skips 9 pixels and the loop's ++x adds one; the next sample is
                // still at least 1 pixel outside.
                x += int((d - 1.0f) * 0.9f);
            } else if (d < -1.5f) {
                int run = int((-d - 1.0f) * 0.9f);
                // Advances x itself and stops at the box edge, which RenderMask relies on for its
                // indexing.
                for (int k = 1; k <= run && x + 1 < ix1; ++k) emit(++x, y, 1.0f);
            }
        }
}

static void ClipBox(const Canvas& c, float x0, float y0, float x1, float y1, int& ix0, int& iy0, int& ix1, int& iy1) {
    // Rounds outwards so partly covered boundary pixels are kept: 3.2 to 7.5 becomes 3 to 8. A box
    // wholly off the canvas leaves an empty range.
    ix0 = std::max(0, int(std::floor(x0)));
    iy0 = std::max(0, int(std::floor(y0)));
    ix1 = std::min(c.Width(), int(std::ceil(x1)));
    iy1 = std::min(c.Height(), int(std::ceil(y1)));
}

void FillShape(Canvas& c, const Shape& s, const Rgba& colour, float x0, float y0, float x1, float y1) {
    int ix0, iy0, ix1, iy1;
    ClipBox(c, x0, y0, x1, y1, ix0, iy0, ix1, iy1);
    Scan(s, ix0, iy0, ix1, iy1, [&](int x, int y, float coverage) { c.Blend(x, y, colour, coverage); });
}

Mask RenderMask(const Shape& s, int x0, int y0, int x1, int y1) {
    Mask m;
    m.x0 = x0;
    m.y0 = y0;
    m.w = std::max(0, x1 - x0);
    m.h = std::max(0, y1 - y0);
    m.coverage.assign(std::size_t(m.w) * std::size_t(m.h), 0.0f);
    Scan(s, x0, y0, x1, y1, [&](int x, int y, float coverage) {
        // Plain assignment suffices because Scan emits a pixel at most once; skipped pixels keep
        // 0. The box is not clipped to a canvas.
        m.coverage[std::size_t(y - y0) * std::size_t(m.w) + std::size_t(x - x0)] = coverage;
    });
    return m;
}

Mask Turn(const Mask& m, int width, int height) {
    Mask t;
    t.w = m.w;
    t.h = m.h;
    // With width 100, a mask over 5 to 25 lands on 75 to 95.
    t.x0 = width - (m.x0 + m.w);
    t.y0 = height - (m.y0 + m.h);
    // Reversing the row-major array flips rows and columns together, which is a half turn.
    t.coverage.assign(m.coverage.rbegin(), m.coverage.rend());
    return t;
}

void ApplyMask(Canvas& c, const Mask& m, const Rgba& colour, int dx, int dy) {
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float coverage = m.coverage[std::size_t(y) * std::size_t(m.w) + std::size_t(x)];
            // Blend drops pixels moved off the canvas.
            if (coverage > 0) c.Blend(m.x0 + dx + x, m.y0 + dy + y, colour, coverage);
        }
}

void FillShape(Canvas& c, const Shape& s, const Rgba& colour) {
    FillShape(c, s, colour, 0, 0, float(c.Width()), float(c.Height()));
}

void FillPattern(Canvas& c, const Shape& clip, const std::function<Rgba(Vec)>& colourAt) {
    Scan(clip, 0, 0, c.Width(), c.Height(), [&](int x, int y, float coverage) {
        // The colour is computed only for covered pixels, and its own alpha is scaled by the
        // coverage.
        c.Blend(x, y, colourAt(Vec{x + 0.5f, y + 0.5f}), coverage);
    });
}

}  // namespace VantelArt
