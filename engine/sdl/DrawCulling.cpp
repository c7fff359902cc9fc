/*
 * Works out where sprites land on screen and which ones need no drawing. Geometry turns size,
 * scale, rotation and pivot into a bounding box in output pixels, and Outside tests that box
 * against the viewport. FindHidden uses both while it collects the opaque pictures that can cover
 * others; it leaves items outside the viewport unmarked, so they need their own test with Outside.
 */
#include "engine/sdl/DrawCulling.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace Engine::Sdl {

bool Geometry(const DrawView& view, const DrawItem& it, const SDL_Rect& vp, SpriteGeometry& g) {
    const Sprite& sp = *it.sprite->sprite();
    const Vector2 units = sp.SizeInUnits();
    const float ppu = view.camPpu * view.viewScale;
    g.pw = std::fabs(units.x * it.scale.x) * ppu;
    g.ph = std::fabs(units.y * it.scale.y) * ppu;
    if (g.pw < 0.5f || g.ph < 0.5f) return false;
    g.flipX = it.scale.x < 0;
    g.flipY = it.scale.y < 0;
    g.angle = it.rot.ZDegrees();
    g.q = std::lround(g.angle / 90.f);
    // An angle of 89.995 degrees rounds to q = 1 and is 0.005 off, so it counts as a quarter-turn.
    g.quarterTurn = std::fabs(g.angle - static_cast<float>(g.q) * 90.f) < 0.01f && !g.flipX && !g.flipY;
    g.p = view.ToOutput(it.pos, vp);
    const Vector2 pv = sp.pivot;
    const float rad = g.angle * 3.14159265358979f / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    g.minx = g.miny = 1e30f;
    g.maxx = g.maxy = -1e30f;
    for (float x : {-pv.x * g.pw, (1 - pv.x) * g.pw})
        for (float y : {-pv.y * g.ph, (1 - pv.y) * g.ph}) {
            // World y grows upward and output y downward, so the rotated y is subtracted.
            const float ox = g.p.x + x * c - y * s, oy = g.p.y - (x * s + y * c);
            g.minx = std::min(g.minx, ox);
            g.maxx = std::max(g.maxx, ox);
            g.miny = std::min(g.miny, oy);
            g.maxy = std::max(g.maxy, oy);
        }
    return true;
}

bool Outside(const SpriteGeometry& g, const SDL_Rect& vp) {
    return g.maxx < static_cast<float>(vp.x) - 1 || g.minx > static_cast<float>(vp.x + vp.w) + 1 ||
           g.maxy < static_cast<float>(vp.y) - 1 || g.miny > static_cast<float>(vp.y + vp.h) + 1;
}

std::vector<char> FindHidden(const DrawView& view, const std::vector<DrawItem>& items, const SDL_Rect& vp,
                             const std::function<bool(const Sprite&)>& opaque) {
    std::vector<char> hidden(items.size(), 0);
    std::vector<SDL_Rect> covers;  // inner rectangles of the opaque pictures above
    // Goes from the last drawn item to the first, so covers holds only pictures drawn above the
    // current one.
    for (std::size_t i = items.size(); i-- > 0;) {
        const DrawItem& it = items[i];
        if (!it.sprite) continue;
        SpriteGeometry g;
        if (!Geometry(view, it, vp, g) || Outside(g, vp)) continue;
        // The item's box, widened to whole pixels, within the viewport.
        SDL_Rect box{static_cast<int>(std::floor(g.minx)) - 1, static_cast<int>(std::floor(g.miny)) - 1, 0, 0};
        // Edges at 10.3 and 20.6 give a box from 9 to 22 here, but a cover further down from 12 to
        // 19 only.
        box.w = static_cast<int>(std::ceil(g.maxx)) + 1 - box.x;
        box.h = static_cast<int>(std::ceil(g.maxy)) + 1 - box.y;
        SDL_Rect seen;
        if (!SDL_IntersectRect(&box, &vp, &seen)) continue;
        bool covered = false;
        for (const SDL_Rect& c : covers)
            if (seen.x >= c.x && seen.y >= c.y && seen.x + seen.w <= c.x + c.w && seen.y + seen.h <= c.y + c.h) {
                covered = true;
                break;
            }
        if (covered) {
            // It need not become a cover itself: what would show of it already lies inside one.
            hidden[i] = 1;
            continue;
        }
        const bool axisAligned = std::fabs(g.angle - static_cast<float>(g.q) * 90.f) < 0.01f;
        // The opaque test comes last, so it is asked only about pictures that pass the others.
        if (!axisAligned || it.sprite->color.a < 0.999f || !opaque(*it.sprite->sprite())) continue;
        // Inside its edges by a pixel, so that rounding never uncovers anything.
        SDL_Rect inner{static_cast<int>(std::ceil(g.minx)) + 1, static_cast<int>(std::ceil(g.miny)) + 1, 0, 0};
        inner.w = static_cast<int>(std::floor(g.maxx)) - 1 - inner.x;
        inner.h = static_cast<int>(std::floor(g.maxy)) - 1 - inner.y;
        // Small pictures are left out, which shortens the list that later items are checked
        // against; an inner area of 128x32 just qualifies.
        if (inner.w > 0 && inner.h > 0 && static_cast<long>(inner.w) * inner.h >= 64L * 64L) covers.push_back(inner);
    }
    return hidden;
}

}  // namespace Engine::Sdl
