/*
 * Gathers what the main camera would show into a list and condenses it into one 64-bit number, so
 * that two frames can be compared without drawing them. Collect fills the list, Sort orders it,
 * and Fingerprint then folds camera, output size and items together in list order. Fingerprint
 * therefore belongs after the other two, and the items' pointers are good only while the scene's
 * objects live.
 */
#include "engine/sdl/DrawList.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"

namespace Engine::Sdl {

// Depends on the order of the calls, and a zero still counts: Mix(0, 0) gives the constant, not 0.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

std::uint64_t SlotKey(const Object& o) {
    return (static_cast<std::uint64_t>(o.SlotIndex()) << 32) | o.SlotGeneration();
}

void DrawList::Collect(Scene* scene) {
    items.clear();
    haveCamera = false;
    if (!scene) return;
    Camera* cam = scene->MainCamera();
    if (!cam) return;
    haveCamera = true;
    camPos = cam->transform().position();
    camPpu = cam->PixelsPerUnit();
    background = cam->backgroundColor;
    // Runs on through both loops, so no two items share a number and texts come after sprites.
    std::uint32_t seq = 0;
    for (SpriteRenderer* sr : scene->FindObjectsOfType<SpriteRenderer>()) {
        if (!Drawing::Shown(*sr)) continue;
        DrawItem it{{sr->sortingOrder, 0, seq++}, sr, nullptr, {}, {}, {}};
        sr->transform().GetWorld(it.pos, it.rot, it.scale);
        it.place.z = it.pos.z;
        items.push_back(it);
    }
    for (TextMesh* tm : scene->FindObjectsOfType<TextMesh>()) {
        if (!Drawing::Shown(*tm)) continue;
        DrawItem it{{tm->sortingOrder, 0, seq++}, nullptr, tm, {}, {}, {}};
        tm->transform().GetWorld(it.pos, it.rot, it.scale);
        it.place.z = it.pos.z;
        items.push_back(it);
    }
}

void DrawList::Sort() {
    // Stable, so items that DrawnBefore ranks equal keep their collected order.
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return DrawnBefore(a.place, b.place); });
}

std::uint64_t DrawList::ItemFingerprint(const DrawItem& it) {
    std::uint64_t h = Mix(0, static_cast<std::uint64_t>(static_cast<std::uint32_t>(it.place.order)));
    for (float f : {it.pos.x, it.pos.y, it.pos.z, it.rot.x, it.rot.y, it.rot.z, it.rot.w, it.scale.x, it.scale.y})
        h = Mix(h, Bits(f));
    // The text branch dereferences without a check: one of the two pointers must be set.
    if (it.sprite) {
        const Color& c = it.sprite->color;
        h = Mix(h, it.sprite->sprite()->uid);
        for (float f : {c.r, c.g, c.b, c.a}) h = Mix(h, Bits(f));
    } else {
        const TextMesh& t = *it.text;
        h = Mix(h, std::hash<std::string>{}(t.text));
        for (float f : {t.color.r, t.color.g, t.color.b, t.color.a, t.characterSize}) h = Mix(h, Bits(f));
        // Bold takes bit 0, alignment the bits from 1, anchor those from 4: anchor 4, alignment 1
        // and bold give 64 + 2 + 1 = 67. An alignment of 8 or more would run into the anchor.
        h = Mix(h, static_cast<std::uint64_t>(t.anchor) * 16 + static_cast<std::uint64_t>(t.alignment) * 2 + t.bold);
    }
    return h;
}

std::uint64_t DrawList::Fingerprint(int outW, int outH) const {
    std::uint64_t h = Mix(0, haveCamera);
    h = Mix(h, Bits(camPos.x));
    h = Mix(h, Bits(camPos.y));
    h = Mix(h, Bits(camPpu));
    h = Mix(h, Bits(background.r));
    h = Mix(h, Bits(background.g));
    h = Mix(h, Bits(background.b));
    h = Mix(h, static_cast<std::uint64_t>(outW) << 20 | static_cast<std::uint64_t>(outH));
    for (const DrawItem& it : items) h = Mix(h, ItemFingerprint(it));
    return h;
}

}  // namespace Engine::Sdl
