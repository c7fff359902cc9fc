#pragma once
// SmoothMovement: the one animation primitive of the game. Slides, scales or
// turns its object from one local value to another over a given time with an
// ease-out curve, then calls an optional completion callback.
//
// Contents: the recorded properties; Move / Rescale / Rotate (three forms
// each); Stop; the curves and the blend, public so that tests and callers can
// predict every frame's write.
//
// Timing (what callers rely on):
//  - A started animation takes one frame time at once and writes at the end
//    of every frame from the current one on; it never writes `from` itself.
//  - The last write lands exactly on `to` (the normalised `to` for rotations),
//    then the callback runs, and only then the object's current local value
//    is recorded in PositionFrom / ScaleFrom / QuaternionFrom.
//  - Starting an animation never stops a running one; all of them end without
//    callbacks when the object is destroyed or switched off, or on Stop().
//  - The skip test of the time-only and `to` forms compares with the recorded
//    start property, not with where the object stands now.
//  - A duration of zero or below lands on `to` at the first frame end and
//    calls back once.

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace VantelMotion {

class SmoothMovement : public Engine::Component {
public:
    ENGINE_COMPONENT(SmoothMovement)

    using CallBack = std::function<void()>;

    SmoothMovement() = default;
    // A copy (a clone of a template) records its own object again when it awakes.
    SmoothMovement(const SmoothMovement& other);

    // The object that is moved; this component's own object once awoken.
    Engine::Ref<Engine::GameObject> node;
    // Recorded at the start and at the end of the last animation of each kind.
    Engine::Vector3 PositionFrom;
    Engine::Quaternion QuaternionFrom;
    Engine::Vector3 ScaleFrom{1, 1, 1};
    // Targets of the time-only forms.
    Engine::Vector3 PositionTo;
    Engine::Quaternion QuaternionTo;
    Engine::Vector3 ScaleTo{1, 1, 1};

    void Awake() override;

    void Move(float time, CallBack callBack = {});
    void Move(Engine::Vector3 to, float time, CallBack callBack = {});
    void Move(Engine::Vector3 from, Engine::Vector3 to, float time, CallBack callBack = {});

    void Rescale(float time, CallBack callBack = {});
    void Rescale(Engine::Vector3 to, float time, CallBack callBack = {});
    void Rescale(Engine::Vector3 from, Engine::Vector3 to, float time, CallBack callBack = {});

    void Rotate(float time, CallBack callBack = {});
    void Rotate(Engine::Quaternion to, float time, CallBack callBack = {});
    void Rotate(Engine::Quaternion from, Engine::Quaternion to, float time, CallBack callBack = {});

    // Ends every animation of this component at once: no callback, nothing recorded.
    void Stop();

    // Cubic ease-out of moves and rescales: 1 - (1 - t)^3.
    static float EaseCubic(float t);
    // Quadratic ease-out of rotations: 1 - (1 - t)^2.
    static float EaseQuadratic(float t);
    // The two rotations blended component-wise at k and normalised. Where the
    // blend has no length (opposite rotations at the half-way point) the
    // result is `to`, so the object never receives an invalid rotation.
    static Engine::Quaternion BlendRotation(const Engine::Quaternion& from, const Engine::Quaternion& to, float k);

private:
    // One animated property of the transform; defined with the routine.
    template <typename Value>
    struct Channel;
    static const Channel<Engine::Vector3> positionChannel;
    static const Channel<Engine::Vector3> scaleChannel;
    static const Channel<Engine::Quaternion> rotationChannel;

    // Sets node and the recorded values once, at creation (or at the first
    // call when a caller reaches the component before its Awake).
    void EnsureInitialised();
    Engine::Transform* NodeTransform() const;

    // The time-only and `to` forms: from where the object stands now, skipped
    // when `to` is the recorded start.
    template <typename Value>
    void StartFromHere(const Channel<Value>& channel, Value to, float time, CallBack callBack);
    // The from-to form: skipped when the two are the same.
    template <typename Value>
    void StartBetween(const Channel<Value>& channel, Value from, Value to, float time, CallBack callBack);
    // The one routine of every animation: one frame time taken at once, a
    // write at every frame end, the callback after the last write, then the record.
    template <typename Value>
    Engine::Routine Tween(Channel<Value> channel, Value from, Value to, float time, CallBack method);

    bool initialised = false;
};

}  // namespace VantelMotion
