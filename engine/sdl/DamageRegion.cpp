/*
 * Gathers the screen areas to repaint as a short list of disjoint rectangles. Add does the merging
 * that keeps them apart, and Area relies on it to count no pixel twice. ClipTo only shrinks
 * rectangles, so they stay apart.
 */
#include "engine/sdl/DamageRegion.h"

#include <algorithm>

namespace Engine::Sdl {

bool DamageRegion::Overlap(const RectInt& a, const RectInt& b) {
    // The tests are strict: rectangles that only share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

RectInt DamageRegion::Union(const RectInt& a, const RectInt& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void DamageRegion::Add(RectInt r) {
    if (r.w <= 0 || r.h <= 0) return;
    // Swallow every rectangle that meets the new one (grown by the gap), until none does.
    for (bool merged = true; merged;) {
        merged = false;
        // With a gap of 8, a rectangle spanning 0 to 10 reaches from -8 to 18, so one starting at
        // 17 is merged and one at 18 is not.
        const RectInt reach{r.x - kMergeGap, r.y - kMergeGap, r.w + 2 * kMergeGap, r.h + 2 * kMergeGap};
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (Overlap(reach, rects[i])) {
                r = Union(r, rects[i]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                // The grown rectangle may now reach ones already passed, so the scan starts over.
                break;
            }
    }
    rects.push_back(r);
    if (rects.size() > kMaxRects) {
        RectInt all = rects.front();
        for (const RectInt& q : rects) all = Union(all, q);
        rects.assign(1, all);
    }
}

long DamageRegion::Area() const {
    long a = 0;
    for (const RectInt& r : rects) a += static_cast<long>(r.w) * r.h;
    return a;
}

bool DamageRegion::Intersects(const RectInt& r) const {
    return std::any_of(rects.begin(), rects.end(), [&](const RectInt& q) { return Overlap(q, r); });
}

bool DamageRegion::Contains(const RectInt& r) const {
    return std::any_of(rects.begin(), rects.end(), [&](const RectInt& q) {
        // One rectangle must hold all of r; two that cover it only together do not count.
        return r.x >= q.x && r.y >= q.y && r.x + r.w <= q.x + q.w && r.y + r.h <= q.y + q.h;
    });
}

void DamageRegion::ClipTo(const RectInt& bounds) {
    std::vector<RectInt> kept;
    for (const RectInt& q : rects) {
        const int x0 = std::max(q.x, bounds.x), y0 = std::max(q.y, bounds.y);
        const int x1 = std::min(q.x + q.w, bounds.x + bounds.w), y1 = std::min(q.y + q.h, bounds.y + bounds.h);
        if (x1 > x0 && y1 > y0) kept.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    rects = std::move(kept);
}

}  // namespace Engine::Sdl
