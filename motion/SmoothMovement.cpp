#include "motion/SmoothMovement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Time.h"

namespace VantelMotion {

namespace {

// The interpolation factor of one write. A duration that is zero, negative or
// not a number lands at once (t = 1), so the object always ends on `to`.
float Progress(float counterTime, float time) {
    if (!(time > 0)) return 1;
    return counterTime / time;
}

float Clamp01(float k) { return std::clamp(k, 0.0f, 1.0f); }

// from + (to - from) * k per component; exactly `to` at k = 1, where the sum
// could otherwise miss it by a rounding step.
Engine::Vector3 Blend(Engine::Vector3 from, Engine::Vector3 to, float k) {
    if (k >= 1) return to;
    return from + (to - from) * k;
}

}  // namespace

SmoothMovement::SmoothMovement(const SmoothMovement& other)
    : Engine::Component(other),
      node(other.node),
      PositionFrom(other.PositionFrom),
      QuaternionFrom(other.QuaternionFrom),
      ScaleFrom(other.ScaleFrom),
      PositionTo(other.PositionTo),
      QuaternionTo(other.QuaternionTo),
      ScaleTo(other.ScaleTo),
      initialised(false) {}

void SmoothMovement::Awake() { EnsureInitialised(); }

void SmoothMovement::EnsureInitialised() {
    if (initialised) return;
    initialised = true;
    node = &gameObject();
    const Engine::Transform& t = transform();
    PositionFrom = PositionTo = t.localPosition;
    QuaternionFrom = QuaternionTo = t.localRotation;
    ScaleFrom = ScaleTo = t.localScale;
}

Engine::Transform* SmoothMovement::NodeTransform() const {
    Engine::GameObject* object = node.Get();
    return object ? &object->transform() : nullptr;
}

float SmoothMovement::EaseCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}

float SmoothMovement::EaseQuadratic(float t) {
    const float u = 1 - t;
    return 1 - u * u;
}

Engine::Quaternion SmoothMovement::BlendRotation(const Engine::Quaternion& from, const Engine::Quaternion& to,
                                                 float k) {
    const Engine::Quaternion blend{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k,
                                   from.z + (to.z - from.z) * k, from.w + (to.w - from.w) * k};
    const float length = std::sqrt(Engine::Quaternion::Dot(blend, blend));
    if (!(length > 1e-6f)) {
        const float toLength = std::sqrt(Engine::Quaternion::Dot(to, to));
        if (!(toLength > 1e-6f)) return Engine::Quaternion::Identity();
        return {to.x / toLength, to.y / toLength, to.z / toLength, to.w / toLength};
    }
    return {blend.x / length, blend.y / length, blend.z / length, blend.w / length};
}

// ---- position -------------------------------------------------------------

void SmoothMovement::Move(float time, CallBack callBack) {
    EnsureInitialised();
    if (Engine::Vector3::ApproxEqual(PositionFrom, PositionTo)) return;
    Engine::Transform* t = NodeTransform();
    if (!t) return;
    PositionFrom = t->localPosition;
    StartRoutine(MovePosition(t->localPosition, PositionTo, time, std::move(callBack)));
}

void SmoothMovement::Move(Engine::Vector3 to, float time, CallBack callBack) {
    EnsureInitialised();
    if (Engine::Vector3::ApproxEqual(PositionFrom, to)) return;
    Engine::Transform* t = NodeTransform();
    if (!t) return;
    PositionFrom = t->localPosition;
    StartRoutine(MovePosition(t->localPosition, to, time, std::move(callBack)));
}

void SmoothMovement::Move(Engine::Vector3 from, Engine::Vector3 to, float time, CallBack callBack) {
    EnsureInitialised();
    if (Engine::Vector3::ApproxEqual(from, to)) return;
    StartRoutine(MovePosition(from, to, time, std::move(callBack)));
}

// ---- scale ----------------------------------------------------------------

void SmoothMovement::Rescale(float time, CallBack callBack) {
    EnsureInitialised();
    if (Engine::Vector3::ApproxEqual(ScaleFrom, ScaleTo)) return;
    Engine::Transform* t = NodeTransform();
    if (!t) return;
    ScaleFrom = t->localScale;
    StartRoutine(RescalePosition(t->localScale, ScaleTo, time, std::move(callBack)));
}

void SmoothMovement::Rescale(Engine::Vector3 to, float time, CallBack callBack) {
    EnsureInitialised();
    if (Engine::Vector3::ApproxEqual(ScaleFrom, to)) return;
    Engine::Transform* t = NodeTransform();
    if (!t) return;
    ScaleFrom = t->localScale;
    StartRoutine(RescalePosition(t->localScale, to, time, std::move(callBack)));
}

void SmoothMovement::Rescale(Engine::Vector3 from, Engine::Vector3 to, float time, CallBack callBack) {
    EnsureInitialised();
    if (Engine::Vector3::ApproxEqual(from, to)) return;
    StartRoutine(RescalePosition(from, to, time, std::move(callBack)));
}

// ---- rotation -------------------------------------------------------------

void SmoothMovement::Rotate(float time, CallBack callBack) {
    EnsureInitialised();
    if (Engine::Quaternion::ApproxEqual(QuaternionFrom, QuaternionTo)) return;
    Engine::Transform* t = NodeTransform();
    if (!t) return;
    QuaternionFrom = t->localRotation;
    StartRoutine(RotatePosition(t->localRotation, QuaternionTo, time, std::move(callBack)));
}

void SmoothMovement::Rotate(Engine::Quaternion to, float time, CallBack callBack) {
    EnsureInitialised();
    if (Engine::Quaternion::ApproxEqual(QuaternionFrom, to)) return;
    Engine::Transform* t = NodeTransform();
    if (!t) return;
    QuaternionFrom = t->localRotation;
    StartRoutine(RotatePosition(t->localRotation, to, time, std::move(callBack)));
}

void SmoothMovement::Rotate(Engine::Quaternion from, Engine::Quaternion to, float time, CallBack callBack) {
    EnsureInitialised();
    if (Engine::Quaternion::ApproxEqual(from, to)) return;
    StartRoutine(RotatePosition(from, to, time, std::move(callBack)));
}

void SmoothMovement::Stop() { StopAllRoutines(); }

// ---- the routines ---------------------------------------------------------
// The three share one shape: one frame time taken at once, a write at every
// frame end, the callback after the last write, then the record.

Engine::Routine SmoothMovement::MovePosition(Engine::Vector3 from, Engine::Vector3 to, float time, CallBack method) {
    float counterTime = std::min(0 + Engine::Time::DeltaTime(), time);
    co_await Engine::WaitForEndOfFrame{};
    for (;;) {
        const float k = Clamp01(EaseCubic(Progress(counterTime, time)));
        Engine::Transform* t = NodeTransform();
        if (!t) co_return;  // the moved object is gone: nothing left to animate
        t->localPosition = Blend(from, to, k);
        if (!(counterTime < time)) {
            if (method) method();
            if (Engine::Transform* after = NodeTransform()) PositionFrom = after->localPosition;
            co_return;
        }
        counterTime = std::min(counterTime + Engine::Time::DeltaTime(), time);
        co_await Engine::WaitForEndOfFrame{};
    }
}

Engine::Routine SmoothMovement::RescalePosition(Engine::Vector3 from, Engine::Vector3 to, float time, CallBack method) {
    float counterTime = std::min(0 + Engine::Time::DeltaTime(), time);
    co_await Engine::WaitForEndOfFrame{};
    for (;;) {
        const float k = Clamp01(EaseCubic(Progress(counterTime, time)));
        Engine::Transform* t = NodeTransform();
        if (!t) co_return;
        t->localScale = Blend(from, to, k);
        if (!(counterTime < time)) {
            if (method) method();
            if (Engine::Transform* after = NodeTransform()) ScaleFrom = after->localScale;
            co_return;
        }
        counterTime = std::min(counterTime + Engine::Time::DeltaTime(), time);
        co_await Engine::WaitForEndOfFrame{};
    }
}

Engine::Routine SmoothMovement::RotatePosition(Engine::Quaternion from, Engine::Quaternion to, float time,
                                               CallBack method) {
    float counterTime = std::min(0 + Engine::Time::DeltaTime(), time);
    co_await Engine::WaitForEndOfFrame{};
    for (;;) {
        const float k = Clamp01(EaseQuadratic(Progress(counterTime, time)));
        Engine::Transform* t = NodeTransform();
        if (!t) co_return;
        t->localRotation = BlendRotation(from, to, k);
        if (!(counterTime < time)) {
            if (method) method();
            if (Engine::Transform* after = NodeTransform()) QuaternionFrom = after->localRotation;
            co_return;
        }
        counterTime = std::min(counterTime + Engine::Time::DeltaTime(), time);
        co_await Engine::WaitForEndOfFrame{};
    }
}

}  // namespace VantelMotion
