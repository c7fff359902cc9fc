#pragma once
// Small value types of the engine: vectors, rotations, colours, boxes.
//
// Conventions: the world is right-handed with x to the right, y up and z away
// from the viewer (the main camera looks along +z, so a larger z is further
// back). Rotations are unit quaternions; 2D code works with an angle about z
// in degrees through Quaternion::EulerZ and Quaternion::ZDegrees.

#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // Exact comparison; use ApproxEqual for "the same place".
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 xy() const { return {x, y}; }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    // Component-wise product (scales).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    // Equal when the squared length of the difference is below 1e-10: the
    // test animations use to decide that a move would go nowhere.
    static constexpr bool ApproxEqual(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }
    // Rotation by `degrees` about the z axis (counter-clockwise on screen).
    static Quaternion EulerZ(float degrees);
    // The angle about z of this rotation, in degrees within (-180, 180].
    // Exact for rotations about z; for others, the z part of its Euler angles.
    float ZDegrees() const;

    Quaternion operator*(const Quaternion& o) const;        // this, then o applied first
    Vector3 Rotate(Vector3 v) const;                        // rotates v by this rotation
    Quaternion Inverse() const { return {-x, -y, -z, w}; }  // for unit quaternions
    Quaternion Normalized() const;
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Component-wise blend of a and b at t, normalised to unit length (not
    // spherical). t is not clamped.
    static Quaternion NLerp(const Quaternion& a, const Quaternion& b, float t);
    // Equal when the four-component dot product is above 0.999999.
    static constexpr bool ApproxEqual(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 0.99999899f; }
    constexpr bool operator==(const Quaternion&) const = default;
};

// Colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 8-bit channels.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

// Axis-aligned box in world space, by centre and full size.
struct Bounds {
    Vector3 center;
    Vector3 size;

    constexpr Vector3 min() const { return center - size * 0.5f; }
    constexpr Vector3 max() const { return center + size * 0.5f; }
    // Smallest box holding both.
    static Bounds Union(const Bounds& a, const Bounds& b);
};

// Integer rectangle in pixels, origin top-left.
struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace Engine
