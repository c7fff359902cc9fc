#pragma once
// The order in which a draw puts sprites and texts on the screen, and what
// that order shows at a point. The drawing itself sorts by the same rule, so
// code that asks "what does the player see here" never repeats it.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace Engine {

class GameObject;
class Scene;
class SpriteRenderer;
class TextMesh;

// Where an item falls in a draw: by sorting order, then by world z (larger is
// further back, drawn first), then by scene order (sprites before texts).
struct DrawPlace {
    int order = 0;
    float z = 0;
    std::uint32_t seq = 0;
};
inline bool DrawnBefore(const DrawPlace& a, const DrawPlace& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
}

namespace Drawing {

// Whether a draw shows the sprite or the text at all (enabled, with a picture
// or text, not wholly transparent).
bool Shown(const SpriteRenderer& sprite);
bool Shown(const TextMesh& text);

// The sprites of the scene a draw shows, in the order they are drawn (back
// to front). Valid until the scene changes.
std::vector<SpriteRenderer*> SpritesBackToFront(Scene& scene);

// The sprite drawn on top at world point (x, y): the last in draw order whose
// picture, tint included, is more than half opaque at that point (turned and
// mirrored sprites included). Sprites for which `skip` is true are passed
// over as if not drawn. nullptr when no sprite covers the point. Texts are
// never a cover.
SpriteRenderer* SpriteOnTopAt(Scene& scene, Vector2 point, const std::function<bool(const SpriteRenderer&)>& skip = {});

// Whether something drawn after `object` hides it at world point (x, y): a
// sprite of `backToFront` (as SpritesBackToFront gives) drawn after the
// object's own picture, more than half opaque there, that is not one of the
// object's own pictures (its children: labels, icons) and not skipped. An
// object drawn as text alone is placed where its text falls in the draw
// (after the sprites of its order and depth).
bool CoveredAt(const std::vector<SpriteRenderer*>& backToFront, const GameObject& object, Vector2 point,
               const std::function<bool(const SpriteRenderer&)>& skip = {});

// How opaque the sprite is at world point (x, y), tint included: 0 outside
// its picture.
float OpacityAt(const SpriteRenderer& sprite, Vector2 point);

}  // namespace Drawing
}  // namespace Engine
