#pragma once
// The part of the screen a draw has to paint again: a few rectangles, merged
// where they meet so that each pixel is painted once. Plain C++ (no renderer).

#include <cstddef>
#include <vector>

#include "engine/Math.h"

namespace Engine::Sdl {

class DamageRegion {
public:
    // Rectangles nearer than this many pixels are merged: painting the gap
    // costs less than a second pass over the items.
    static constexpr int kMergeGap = 8;
    // Beyond this many rectangles they are merged into one.
    static constexpr std::size_t kMaxRects = 16;

    // Adds a rectangle (empty ones are ignored).
    void Add(RectInt r);
    void Clear() { rects.clear(); }
    bool Empty() const { return rects.empty(); }
    // Disjoint rectangles covering every pixel added.
    const std::vector<RectInt>& Rects() const { return rects; }
    // Pixels covered.
    long Area() const;
    bool Intersects(const RectInt& r) const;
    // Whether `r` lies wholly inside one of the rectangles.
    bool Contains(const RectInt& r) const;
    // Keeps only what lies inside `bounds`.
    void ClipTo(const RectInt& bounds);

    static bool Overlap(const RectInt& a, const RectInt& b);
    static RectInt Union(const RectInt& a, const RectInt& b);

private:
    std::vector<RectInt> rects;
};

}  // namespace Engine::Sdl
