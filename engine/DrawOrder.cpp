/*
 * Lists the visible sprites back to front and answers point queries by sampling the alpha of their
 * pictures. SpriteOnTopAt builds its own list and searches from the front; CoveredAt takes a list
 * from the caller, so one list can serve many queries, and searches only the part drawn after the
 * object. Both ask OpacityAt, which works in the sprite's own frame.
 */
#include "engine/DrawOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"

namespace Engine::Drawing {

bool Shown(const SpriteRenderer& sprite) {
    return sprite.enabled && sprite.sprite() && sprite.sprite()->HasPicture() && sprite.color.a > 0;
}

bool Shown(const TextMesh& text) { return text.enabled && !text.text.empty() && text.color.a > 0; }

std::vector<SpriteRenderer*> SpritesBackToFront(Scene& scene) {
    std::vector<std::pair<DrawPlace, SpriteRenderer*>> placed;
    std::uint32_t seq = 0;
    for (SpriteRenderer* sr : scene.FindObjectsOfType<SpriteRenderer>()) {
        if (!Shown(*sr)) continue;
        // seq numbers the shown sprites in the order the scene returned them, which settles ties
        // of equal order and depth.
        placed.push_back({{sr->sortingOrder, sr->transform().position().z, seq++}, sr});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return DrawnBefore(a.first, b.first); });
    std::vector<SpriteRenderer*> out;
    out.reserve(placed.size());
    for (const auto& p : placed) out.push_back(p.second);
    return out;
}

float OpacityAt(const SpriteRenderer& sprite, Vector2 point) {
    if (!Shown(sprite)) return 0;
    const Sprite& sp = *sprite.sprite();
    const Image& picture = sp.Picture();
    if (picture.empty()) return 0;
    Vector3 pos, scale;
    Quaternion rot;
    sprite.transform().GetWorld(pos, rot, scale);
    // The point in the sprite's own frame: unturned, unscaled, in units from its pivot.
    const float rad = -rot.ZDegrees() * 3.14159265358979f / 180.f;
    const float dx = point.x - pos.x, dy = point.y - pos.y;
    const float lx = dx * std::cos(rad) - dy * std::sin(rad), ly = dx * std::sin(rad) + dy * std::cos(rad);
    // A scale of zero on either axis leaves no area to hit, and would divide by zero below.
    if (scale.x == 0 || scale.y == 0) return 0;
    const Vector2 units = sp.SizeInUnits();
    if (units.x <= 0 || units.y <= 0) return 0;
    // Share of the picture across (0 left, 1 right) and up (0 bottom, 1 top).
    const float u = lx / scale.x / units.x + sp.pivot.x, v = ly / scale.y / units.y + sp.pivot.y;
    // A point 0.5 right of a central pivot, on an unscaled picture 2 units wide, has u = 0.5 / 2 +
    // 0.5 = 0.75, which is column 75 of 100. A negative scale flips the sign of the offset, so
    // mirrored sprites are read mirrored.
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return 0;
    const int px = std::clamp(static_cast<int>(u * static_cast<float>(picture.width())), 0, picture.width() - 1);
    // Pixel rows count from the top while v counts upward, hence 1 - v. At v = 0 this yields the
    // full height, which the clamp brings back to the last row.
    const int py =
        std::clamp(static_cast<int>((1 - v) * static_cast<float>(picture.height())), 0, picture.height() - 1);
    // Picture and tint multiply: alpha 0.8 under a tint of 0.6 gives 0.48, too little to count as
    // a cover.
    return static_cast<float>(picture.GetPixel(px, py).a) / 255.f * std::clamp(sprite.color.a, 0.f, 1.f);
}

SpriteRenderer* SpriteOnTopAt(Scene& scene, Vector2 point, const std::function<bool(const SpriteRenderer&)>& skip) {
    const std::vector<SpriteRenderer*> sprites = SpritesBackToFront(scene);
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        if (skip && skip(**it)) continue;
        if (OpacityAt(**it, point) > 0.5f) return *it;
    }
    return nullptr;
}

namespace {

// Of `sprites` (back to front), the index of the first drawn after the object itself.
std::size_t FirstDrawnAfter(const GameObject& object, const std::vector<SpriteRenderer*>& sprites) {
    // A sprite that is not shown is missing from the list; the object is then placed by its text's
    // order, or by order 0 without a text.
    if (const auto* own = object.GetComponent<SpriteRenderer>()) {
        const auto at = std::find(sprites.begin(), sprites.end(), own);
        if (at != sprites.end()) return static_cast<std::size_t>(at - sprites.begin()) + 1;
    }
    // Texts come after the sprites of their order and depth.
    int order = 0;
    if (const auto* text = object.GetComponent<TextMesh>()) order = text->sortingOrder;
    // The largest seq puts the object behind no sprite of the same order and z, so the loop below
    // steps past those too. At z 5 among sprites at z 7, 5 and 3 of the same order, the result is
    // index 2.
    const DrawPlace mine{order, object.transform().position().z, std::numeric_limits<std::uint32_t>::max()};
    std::size_t from = 0;
    while (from < sprites.size() &&
           !DrawnBefore(mine, {sprites[from]->sortingOrder, sprites[from]->transform().position().z, 0}))
        ++from;
    return from;
}

// The walk starts at the holder itself, so the object's own sprite counts as part of it as well as
// those of its descendants.
bool PartOf(const GameObject& holder, const GameObject& object) {
    for (const Transform* t = &holder.transform(); t != nullptr; t = t->parent())
        if (&t->gameObject() == &object) return true;
    return false;
}

}  // namespace

bool CoveredAt(const std::vector<SpriteRenderer*>& backToFront, const GameObject& object, Vector2 point,
               const std::function<bool(const SpriteRenderer&)>& skip) {
    for (std::size_t i = FirstDrawnAfter(object, backToFront); i < backToFront.size(); ++i) {
        const SpriteRenderer& sprite = *backToFront[i];
        if ((skip && skip(sprite)) || PartOf(sprite.gameObject(), object)) continue;
        if (OpacityAt(sprite, point) > 0.5f) return true;
    }
    return false;
}

}  // namespace Engine::Drawing
