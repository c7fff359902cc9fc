/*
 * Animates local position, scale and rotation through one coroutine, Tween, which is told by a
 * Channel what to write and how to ease it. The public forms pick a channel and go through
 * StartFromHere or StartBetween, which apply the skip test and start the routine. The recorded
 * From values are shared state: they feed the skip test of StartFromHere and are updated again
 * when a Tween finishes. Routines run side by side, so two on the same channel both write the
 * property in a frame and the later write stays.
 */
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
    // Written as a negated comparison because a comparison with a NaN is false; `time <= 0` would
    // let a NaN through to the division.
    if (!(time > 0)) return 1;
    return counterTime / time;
}

float Clamp01(float k) { return std::clamp(k, 0.0f, 1.0f); }

// from + (to - from) * k per component; exactly `to` at k = 1, where the sum
// could otherwise miss it by a rounding step.
Engine::Vector3 Blend(const Engine::Vector3& from, const Engine::Vector3& to, float k) {
    if (k >= 1) return to;
    return from + (to - from) * k;
}

bool SameVector(const Engine::Vector3& a, const Engine::Vector3& b) { return Engine::Vector3::ApproxEqual(a, b); }

}  // namespace

// The flag starts false even when the source was initialised. The copied node still refers to the
// source's object until EnsureInitialised replaces it and the six recorded values with the copy's
// own.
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

// Called from Awake and from the start methods, so whichever comes first does the recording. Later
// calls must leave the values alone, or they would overwrite targets set by callers.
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
    // The components are blended as given, without flipping the sign of one side. Since q and -q
    // are the same rotation, a pair with a negative dot product turns the longer way round.
    const Engine::Quaternion blend{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k,
                                   from.z + (to.z - from.z) * k, from.w + (to.w - from.w) * k};
    const float length = std::sqrt(Engine::Quaternion::Dot(blend, blend));
    // Dividing by a length near zero would give huge or NaN components. The negated test also
    // catches a NaN length; `to` is then used, or the identity if `to` has no usable length
    // either.
    if (!(length > 1e-6f)) {
        const float toLength = std::sqrt(Engine::Quaternion::Dot(to, to));
        if (!(toLength > 1e-6f)) return Engine::Quaternion::Identity();
        return {to.x / toLength, to.y / toLength, to.z / toLength, to.w / toLength};
    }
    return {blend.x / length, blend.y / length, blend.z / length, blend.w / length};
}

// ---- the channels ---------------------------------------------------------
// What differs between moving, scaling and turning: the property written, the
// recorded start, the ease curve, the blend and the skip test.

template <typename Value>
struct SmoothMovement::Channel {
    // Pointers to members let one Tween serve both value types: `t->*property` is the live value,
    // `this->*recordedFrom` the record.
    Value Engine::Transform::*property;
    Value SmoothMovement::*recordedFrom;
    float (*ease)(float);
    Value (*blend)(const Value& from, const Value& to, float k);
    bool (*same)(const Value& a, const Value& b);
};

const SmoothMovement::Channel<Engine::Vector3> SmoothMovement::positionChannel{
    &Engine::Transform::localPosition, &SmoothMovement::PositionFrom, &SmoothMovement::EaseCubic, &Blend, &SameVector};
const SmoothMovement::Channel<Engine::Vector3> SmoothMovement::scaleChannel{
    &Engine::Transform::localScale, &SmoothMovement::ScaleFrom, &SmoothMovement::EaseCubic, &Blend, &SameVector};
const SmoothMovement::Channel<Engine::Quaternion> SmoothMovement::rotationChannel{
    &Engine::Transform::localRotation, &SmoothMovement::QuaternionFrom, &SmoothMovement::EaseQuadratic,
    &SmoothMovement::BlendRotation, &Engine::Quaternion::ApproxEqual};

template <typename Value>
void SmoothMovement::StartFromHere(const Channel<Value>& channel, Value to, float time, CallBack callBack) {
    EnsureInitialised();
    if (channel.same(this->*channel.recordedFrom, to)) return;
    Engine::Transform* t = NodeTransform();
    if (!t) return;
    // Recorded after the skip test, which needs the previous start. From here on, asking for this
    // same starting place again is skipped until the record changes.
    this->*channel.recordedFrom = t->*channel.property;
    StartRoutine(Tween(channel, t->*channel.property, to, time, std::move(callBack)));
}

// Leaves the recorded start untouched until the Tween ends, and does not look at where the object
// stands.
template <typename Value>
void SmoothMovement::StartBetween(const Channel<Value>& channel, Value from, Value to, float time, CallBack callBack) {
    EnsureInitialised();
    if (channel.same(from, to)) return;
    StartRoutine(Tween(channel, from, to, time, std::move(callBack)));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's locals would dangle after the first co_await.
template <typename Value>
Engine::Routine SmoothMovement::Tween(Channel<Value> channel, Value from, Value to, float time, CallBack method) {
    // Capping at `time` makes the last factor exactly 1. With time 1 and frames of 0.25, the
    // counter runs 0.25, 0.5, 0.75, 1 and the cubic factors are about 0.578, 0.875, 0.984 and 1.
    float counterTime = std::min(0 + Engine::Time::DeltaTime(), time);
    co_await Engine::WaitForEndOfFrame{};
    for (;;) {
        const float k = Clamp01(channel.ease(Progress(counterTime, time)));
        // Fetched again after each wait, since the object can disappear between frames.
        Engine::Transform* t = NodeTransform();
        if (!t) co_return;  // the moved object is gone: nothing left to animate
        t->*channel.property = channel.blend(from, to, k);
        // The negated test also ends the routine for a NaN duration, where `counterTime >= time`
        // would stay false and loop on.
        if (!(counterTime < time)) {
            if (method) method();
            // The callback may have removed or moved the object, so the transform is fetched anew
            // and its present value is recorded, not `to`. During the callback the record still
            // holds the earlier start, and a StartFromHere call made there is tested against that.
            if (Engine::Transform* after = NodeTransform()) this->*channel.recordedFrom = after->*channel.property;
            co_return;
        }
        counterTime = std::min(counterTime + Engine::Time::DeltaTime(), time);
        co_await Engine::WaitForEndOfFrame{};
    }
}

// ---- the three properties ---------------------------------------------------

void SmoothMovement::Move(float time, CallBack callBack) {
    // Needed before PositionTo is read as an argument: StartFromHere would initialise too late,
    // after the default value had been copied. Rescale and Rotate do the same for their targets.
    EnsureInitialised();
    StartFromHere(positionChannel, PositionTo, time, std::move(callBack));
}
void SmoothMovement::Move(Engine::Vector3 to, float time, CallBack callBack) {
    StartFromHere(positionChannel, to, time, std::move(callBack));
}
void SmoothMovement::Move(Engine::Vector3 from, Engine::Vector3 to, float time, CallBack callBack) {
    StartBetween(positionChannel, from, to, time, std::move(callBack));
}

void SmoothMovement::Rescale(float time, CallBack callBack) {
    EnsureInitialised();
    StartFromHere(scaleChannel, ScaleTo, time, std::move(callBack));
}
void SmoothMovement::Rescale(Engine::Vector3 to, float time, CallBack callBack) {
    StartFromHere(scaleChannel, to, time, std::move(callBack));
}
void SmoothMovement::Rescale(Engine::Vector3 from, Engine::Vector3 to, float time, CallBack callBack) {
    StartBetween(scaleChannel, from, to, time, std::move(callBack));
}

void SmoothMovement::Rotate(float time, CallBack callBack) {
    EnsureInitialised();
    StartFromHere(rotationChannel, QuaternionTo, time, std::move(callBack));
}
void SmoothMovement::Rotate(Engine::Quaternion to, float time, CallBack callBack) {
    StartFromHere(rotationChannel, to, time, std::move(callBack));
}
void SmoothMovement::Rotate(Engine::Quaternion from, Engine::Quaternion to, float time, CallBack callBack) {
    StartBetween(rotationChannel, from, to, time, std::move(callBack));
}

void SmoothMovement::Stop() { StopAllRoutines(); }

}  // namespace VantelMotion
