/*
 * Answers which box colliders a ray or a point touches in the active scene, testing them one after
 * another. The ray or point is carried into each collider's local space, where a turned and scaled
 * box becomes a plain comparison against its centre and size. The scene-wide queries skip
 * colliders that are disabled or about to be destroyed, while the query on a single collider
 * leaves that check to its caller.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace Engine {

void BoxCollider::Awake() {
    // A box with either x or y set counts as sized by hand and is left alone; size.z is never
    // filled in here.
    if (size.x != 0 || size.y != 0) return;
    if (auto* sr = GetComponent<SpriteRenderer>(); sr && sr->sprite()) {
        const Vector2 s = sr->LocalSize();
        const Vector2 pivot = sr->sprite()->pivot;
        size.x = s.x;
        size.y = s.y;
        // The local origin sits at the sprite's pivot, so the box must shift to cover the image:
        // pivot.x 0 with width 2 puts the centre at 1, pivot.x 0.5 at 0.
        center.x = (0.5f - pivot.x) * s.x;
        center.y = (0.5f - pivot.y) * s.y;
    } else {
        size.x = 1;
        size.y = 1;
    }
}

Bounds BoxCollider::GetBounds() const {
    const Transform& t = transform();
    const Vector3 half = size * 0.5f;
    // The limits start inside out, so the first corner replaces both.
    Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector3 hi = -lo;
    // Each bit of i picks a side on one axis: 5 is +x, -y, +z. All eight corners are needed, since
    // under rotation any of them can be the outermost.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                             center.z + ((i & 4) ? half.z : -half.z)};
        const Vector3 w = t.TransformPoint(corner);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

namespace {
// Destroyed objects stay in memory until the frame ends, so they must be filtered out here.
bool Takes(const BoxCollider& c) { return c.IsActiveAndEnabled() && !c.gameObject().IsDestroyPending(); }
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const BoxCollider& collider, const Ray& ray, float maxDistance) {
    const Transform& t = collider.transform();
    const Vector3 scale = t.lossyScale();
    // A box flattened in x or y has no area to hit, and its scale would be a zero divisor below.
    if (scale.x == 0 || scale.y == 0) return std::nullopt;
    // Into the collider's local space, where the box is axis-aligned; the ray
    // parameter stays the world distance (the direction is unit length).
    const Quaternion inv = t.rotation().Inverse();
    const Vector3 pos = t.position();
    const float sz = scale.z == 0 ? 1.f : scale.z;  // a flat object keeps its depth
    auto toLocal = [&](Vector3 v) {
        const Vector3 r = inv.Rotate(v);
        return Vector3{r.x / scale.x, r.y / scale.y, r.z / sz};
    };
    const Vector3 o = toLocal(ray.origin - pos);
    const Vector3 d = toLocal(ray.direction);
    const float lo[3] = {collider.center.x - collider.size.x * 0.5f, collider.center.y - collider.size.y * 0.5f,
                         collider.center.z - collider.size.z * 0.5f};
    const float hi[3] = {collider.center.x + collider.size.x * 0.5f, collider.center.y + collider.size.y * 0.5f,
                         collider.center.z + collider.size.z * 0.5f};
    const float os[3] = {o.x, o.y, o.z};
    const float ds[3] = {d.x, d.y, d.z};
    double tmin = -std::numeric_limits<double>::infinity();
    double tmax = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 3; ++i) {
        // The ray runs parallel to this pair of faces: it misses if it starts outside them,
        // otherwise this axis sets no limit.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < lo[i] || os[i] > hi[i]) return std::nullopt;
            continue;
        }
        // With the ray at x -10 pointing along +x and a box of size 1 and scale 2 at 0, the local
        // origin is -5 and the direction 0.5, giving 9 and 11, the world distances to its faces.
        double t1 = (static_cast<double>(lo[i]) - os[i]) / ds[i];
        double t2 = (static_cast<double>(hi[i]) - os[i]) / ds[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        // The ray is inside the box only while it is between the faces on every axis, so an empty
        // overlap is a miss.
        if (tmin > tmax) return std::nullopt;
    }
    if (tmax < 0) return std::nullopt;
    // A ray that starts inside the box has a negative entry distance; it hits at 0, at its own
    // origin.
    const float dist = static_cast<float>(std::max(tmin, 0.0));
    if (dist > maxDistance) return std::nullopt;
    return RaycastHit{const_cast<BoxCollider*>(&collider), dist, ray.GetPoint(dist)};
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    if (maxDistance < 0) return hits;
    Scene* scene = SceneManager::Active();
    if (!scene) return hits;
    for (BoxCollider* c : scene->FindObjectsOfType<BoxCollider>()) {
        if (!Takes(*c)) continue;
        if (auto h = Raycast(*c, ray, maxDistance)) hits.push_back(*h);
    }
    // Stable, so colliders at equal distance keep the scene's order, which also decides the single
    // hit that Raycast returns.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) {
    auto hits = RaycastAll(ray, maxDistance);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

BoxCollider* Physics::OverlapPoint(Vector2 worldPoint) {
    Scene* scene = SceneManager::Active();
    if (!scene) return nullptr;
    for (BoxCollider* c : scene->FindObjectsOfType<BoxCollider>()) {
        if (!Takes(*c)) continue;
        const Transform& t = c->transform();
        // The point is placed at the collider's own depth, so objects at any z can match.
        const Vector3 p = t.InverseTransformPoint(Vector3(worldPoint, t.position().z));
        if (t.lossyScale().x == 0 || t.lossyScale().y == 0) continue;
        // Edges count as inside. The first match in the scene's order wins, not the one nearest
        // the viewer.
        if (std::fabs(p.x - c->center.x) <= c->size.x * 0.5f && std::fabs(p.y - c->center.y) <= c->size.y * 0.5f)
            return c;
    }
    return nullptr;
}

}  // namespace Engine
