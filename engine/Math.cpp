/*
 * Does the rotation and box arithmetic that is too long to keep inline in the header. Angles come
 * in and go out in degrees, are converted to radians for the trigonometry, and live in between as
 * unit quaternions built from half the angle.
 */
#include "engine/Math.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
}

Quaternion Quaternion::EulerZ(float degrees) {
    // For 90 degrees z and w both become about 0.7071; ZDegrees then finds siny 1 and cosy 0 and
    // returns 90 again.
    const float half = degrees * kDegToRad * 0.5f;
    return {0, 0, std::sin(half), std::cos(half)};
}

float Quaternion::ZDegrees() const {
    // z part of the Euler angles (yaw about z) of this rotation.
    const float siny = 2.f * (w * z + x * y);
    const float cosy = 1.f - 2.f * (y * y + z * z);
    float deg = std::atan2(siny, cosy) / kDegToRad;
    // atan2 can return minus pi, so -180 is folded onto 180 and a half turn has one reading.
    if (deg <= -180.f) deg += 360.f;
    return deg;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const Vector3 t = cross(q, v) * 2.f;
    return v + t * w + cross(q, t);
}

Quaternion Quaternion::Normalized() const {
    const float len = std::sqrt(Dot(*this, *this));
    // Blending a rotation with its exact negation at t 0.5 gives length zero; identity is returned
    // instead of dividing by it.
    if (len < 1e-12f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quaternion Quaternion::NLerp(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Bounds Bounds::Union(const Bounds& a, const Bounds& b) {
    const Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    const Vector3 lo{std::min(amin.x, bmin.x), std::min(amin.y, bmin.y), std::min(amin.z, bmin.z)};
    const Vector3 hi{std::max(amax.x, bmax.x), std::max(amax.y, bmax.y), std::max(amax.z, bmax.z)};
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace Engine
