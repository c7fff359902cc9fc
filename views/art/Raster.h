#pragma once
// A tiny anti-aliased rasteriser for the card pictures the game draws itself at start-up.
//
// Every shape is a signed distance function in pixel space (negative inside, positive outside, in
// pixels); FillShape blends a colour into every pixel of a box by the shape's coverage there, which
// gives smooth edges at any size without supersampling. Shapes combine with min (union) and max
// (intersection). The canvas holds straight (not premultiplied) 8-bit RGBA, rows top to bottom.
//
//   Rgba / Canvas           colours and the pixel buffer
//   Vec / shape functions   circles, boxes, capsules, polygons, their unions
//   FillShape, FillRect     drawing

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace VantelArt {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    static constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
                alpha};
    }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Linear blend towards `o` by t (0 keeps this colour).
    Rgba Mix(const Rgba& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

struct Vec {
    float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec a) { return std::sqrt(Dot(a, a)); }

// A straight-alpha RGBA8 image. Pixel (x, y) starts at byte 4 * (y * Width + x).
class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    Rgba Get(int x, int y) const;
    // Source-over blend of `c` with its alpha scaled by `coverage` (0..1). Outside the canvas: nothing.
    void Blend(int x, int y, const Rgba& c, float coverage);

private:
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

// A signed distance in pixels for a point given in pixel coordinates (pixel centres at +0.5).
using Shape = std::function<float(Vec)>;

Shape Circle(Vec centre, float radius);
Shape Ellipse(Vec centre, float rx, float ry);             // approximate distance, exact on the axes
Shape RoundBox(Vec centre, Vec half, float radius);        // axis-aligned box with rounded corners
Shape Capsule(Vec a, Vec b, float halfWidth);              // a thick line with round ends
Shape Polygon(std::vector<Vec> points);                    // any simple polygon, either winding
Shape Polyline(std::vector<Vec> points, float halfWidth);  // a thick open stroke with round joins
Shape Union(std::vector<Shape> parts);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Ring(Shape s, float halfWidth);  // the outline band of width 2 * halfWidth around s's edge
// s seen through the point mirror at `centre` (used for the upside-down corner index).
Shape Turned(Shape s, Vec centre);

// Blends `colour` into the pixels of [x0, x1) x [y0, y1) (clipped to the canvas) by coverage of `s`.
void FillShape(Canvas& c, const Shape& s, const Rgba& colour, float x0, float y0, float x1, float y1);
// Same over the whole canvas.
void FillShape(Canvas& c, const Shape& s, const Rgba& colour);
// Fills the pixels of a box with a colour chosen per pixel (for patterns); coverage by `clip`.
void FillPattern(Canvas& c, const Shape& clip, const std::function<Rgba(Vec)>& colourAt);

// A shape's coverage over a pixel box, kept to be blended again and again (the same pip or
// index on many cards). Pixel (x0 + i, y0 + j) has coverage[j * w + i].
struct Mask {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<float> coverage;
};
Mask RenderMask(const Shape& s, int x0, int y0, int x1, int y1);
// The mask turned half way round the centre of a width x height picture (exact on pixels).
Mask Turn(const Mask& m, int width, int height);
// Blends `colour` by the mask, moved by (dx, dy) pixels; clipped to the canvas.
void ApplyMask(Canvas& c, const Mask& m, const Rgba& colour, int dx = 0, int dy = 0);

}  // namespace VantelArt
