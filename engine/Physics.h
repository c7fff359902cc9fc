#pragma once
// Box colliders and ray tests against them (no dynamics).
//
// A BoxCollider is a box centred on its object's origin plus `center`, of
// `size` in the object's local units (x, y; z is the depth, 0 for a flat
// plate at the object's z), turned and scaled with the object's world
// transform. Only colliders that are enabled and on objects active in the
// hierarchy take part in tests.

#include <optional>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class BoxCollider : public Component {
public:
    ENGINE_COMPONENT(BoxCollider)

    Vector3 center;
    // A collider added with a zero size takes, in its Awake, the size of the
    // sprite on its object (1 x 1 without a sprite) and keeps its depth.
    Vector3 size{0, 0, 0};

    void Awake() override;
    // The collider's axis-aligned world box.
    Bounds GetBounds() const;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;  // valid until the end of the frame
    float distance = 0;               // along the ray, from its origin
    Vector3 point;
};

class Physics {
public:
    // The nearest collider of the active scene that the ray enters within
    // maxDistance (a ray starting inside a box hits it at distance 0).
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e8f);
    // Every collider hit within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e8f);
    // The ray test against one collider only.
    static std::optional<RaycastHit> Raycast(const BoxCollider& collider, const Ray& ray, float maxDistance = 1e8f);
    // A collider whose x/y footprint holds the world point (z ignored), or nullptr.
    static BoxCollider* OverlapPoint(Vector2 worldPoint);
};

}  // namespace Engine
