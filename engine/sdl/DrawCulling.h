#pragma once
// Where a sprite lands in output pixels, and which items a draw can leave
// out: those wholly outside the viewport and those wholly under an opaque
// picture drawn after them (no pixel of theirs would show).

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/sdl/DrawList.h"

namespace Engine {
struct Sprite;
}

namespace Engine::Sdl {

// How world points map to output pixels.
struct DrawView {
    int logicalW = 1, logicalH = 1;
    float viewScale = 1;  // output pixels per logical pixel
    Vector3 camPos;
    float camPpu = 1;  // logical pixels per world unit

    SDL_FPoint ToOutput(Vector3 world, const SDL_Rect& vp) const {
        const float lx = static_cast<float>(logicalW) * 0.5f + (world.x - camPos.x) * camPpu;
        const float ly = static_cast<float>(logicalH) * 0.5f - (world.y - camPos.y) * camPpu;
        return {static_cast<float>(vp.x) + lx * viewScale, static_cast<float>(vp.y) + ly * viewScale};
    }
};

struct SpriteGeometry {
    float pw = 0, ph = 0;      // drawn size
    float angle = 0;           // degrees, counter-clockwise on screen
    long q = 0;                // nearest quarter-turn count
    bool quarterTurn = false;  // angle is a quarter-turn and nothing is mirrored
    bool flipX = false, flipY = false;
    SDL_FPoint p{};                                // the pivot
    float minx = 0, maxx = 0, miny = 0, maxy = 0;  // bounding box
};

// False when the sprite is too small to draw.
bool Geometry(const DrawView& view, const DrawItem& it, const SDL_Rect& vp, SpriteGeometry& g);
bool Outside(const SpriteGeometry& g, const SDL_Rect& vp);

// Per item of `items` (in draw order): 1 when it is a sprite wholly under an
// opaque, untinted, axis-aligned picture drawn after it. `opaque` tells
// whether every pixel of a sprite's picture is opaque. Texts are never hidden
// and never cover.
std::vector<char> FindHidden(const DrawView& view, const std::vector<DrawItem>& items, const SDL_Rect& vp,
                             const std::function<bool(const Sprite&)>& opaque);

}  // namespace Engine::Sdl
