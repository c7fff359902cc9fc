#pragma once
// What a draw shows, collected from the scene: the sprites and texts in draw
// order with their world transforms, the camera's view, and a fingerprint of
// it all. Plain C++ (no renderer).

#include <cstdint>
#include <vector>

#include "engine/DrawOrder.h"
#include "engine/Math.h"

namespace Engine {
class Object;
class Scene;
class SpriteRenderer;
class TextMesh;
}  // namespace Engine

namespace Engine::Sdl {

struct DrawItem {
    DrawPlace place;
    const SpriteRenderer* sprite;  // one of the two
    const TextMesh* text;
    Vector3 pos;
    Quaternion rot;
    Vector3 scale;
};

std::uint64_t Mix(std::uint64_t h, std::uint64_t v);
std::uint64_t Bits(float f);
// A key for an object that a freed and reused slot never repeats.
std::uint64_t SlotKey(const Object& o);

struct DrawList {
    std::vector<DrawItem> items;  // in scene order after Collect, in draw order after Sort
    bool haveCamera = false;
    Vector3 camPos;
    float camPpu = 1;  // logical pixels per world unit
    Color background;

    // Takes what the scene's main camera would show (nothing without one).
    void Collect(Scene* scene);
    // Puts the items in draw order.
    void Sort();
    // Equal fingerprints (for the same output size) draw equal pictures.
    std::uint64_t Fingerprint(int outW, int outH) const;
    // The fingerprint of one item: what it shows and where (not its place among the others).
    static std::uint64_t ItemFingerprint(const DrawItem& it);
};

}  // namespace Engine::Sdl
