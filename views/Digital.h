#pragma once
// Digital: a number label that can count from one value to another in steps, with a tick at
// every step. A plain engine component (not a view component): the bank view calls it directly.
//
//   SetValue(v)                      the label shows v at once
//   SetValueTo(old, new, steps, t)   counts from old to new: steps - 1 intermediate values, each
//                                    held t / steps seconds, then new; a tick at every step when
//                                    music is on. old == new does nothing; t == 0 shows new at once
//                                    (the steps still run)
// A label shows one value: a new SetValue or SetValueTo ends a counting still running, so
// the label never falls back to an older count's numbers.

#include <cstdint>
#include <memory>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TextMesh.h"

namespace VantelViews {

class Digital : public Engine::Component {
public:
    ENGINE_COMPONENT(Digital)

    Digital() = default;
    Digital(const Digital& other) : Engine::Component(other), sound(other.sound) {}

    std::shared_ptr<Engine::AudioClip> sound;  // the tick; may be absent

    void Awake() override;

    void SetValue(int32_t newValue);
    void SetValueTo(int32_t oldValue, int32_t newValue, int32_t iteration, float time);

    // What the label shows, and how many ticks were asked for (ticks are asked for only while
    // music is on and a sound is set).
    const std::string& Text() const;
    int TicksPlayed() const { return ticksPlayed; }

private:
    Engine::Routine ValueTo(int32_t oldValue, int32_t newValue, int32_t iteration, float time);
    void Show(int32_t value);
    void Tick();

    Engine::Ref<Engine::TextMesh> mesh;
    Engine::Ref<Engine::AudioSource> source;
    Engine::RoutineId counting = 0;  // the counting running, 0 when none
    int ticksPlayed = 0;
};

}  // namespace VantelViews
