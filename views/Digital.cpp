/*
 * Shows a number and counts it up or down through a routine. SetValue and SetValueTo stop the
 * counting in progress before they write, which keeps at most one routine on the label, and
 * counting holds its id. The label is looked up in Awake; without one, Show writes nothing and
 * Text gives an empty string.
 */
#include "views/Digital.h"
#include "views/TableSound.h"

#include <cmath>
#include <string>

#include "account/MainSettings.h"
#include "engine/GameObject.h"

namespace VantelViews {

void Digital::Awake() {
    mesh = GetComponent<Engine::TextMesh>();
    if (sound) {
        auto& added = gameObject().AddComponent<Engine::AudioSource>();
        added.playOnAwake = false;
        added.clip = sound;
        source = &added;
    }
}

const std::string& Digital::Text() const {
    static const std::string none;
    Engine::TextMesh* label = mesh.Get();
    return label ? label->text : none;
}

void Digital::Show(int32_t value) {
    if (Engine::TextMesh* label = mesh.Get()) label->text = std::to_string(value);
}

void Digital::Tick() {
    if (!VantelAccount::MainSettings::Music() || !sound) return;
    ++ticksPlayed;
    PlayTableSound(source.Get());
}

void Digital::SetValue(int32_t newValue) {
    StopRoutine(counting);
    counting = 0;
    Show(newValue);
}

void Digital::SetValueTo(int32_t oldValue, int32_t newValue, int32_t iteration, float time) {
    if (oldValue == newValue) return;
    StopRoutine(counting);
    if (time == 0) Show(newValue);
    counting = StartRoutine(ValueTo(oldValue, newValue, iteration, time));
}

// From 10 to 25 in 4 steps over 2 s, delta is 3.75 and each wait 0.5 s: temp goes 13.75, 17.5,
// 21.25, shown as 14, 18, 21, and then comes 25.
Engine::Routine Digital::ValueTo(int32_t oldValue, int32_t newValue, int32_t iteration, float time) {
    float temp = float(oldValue);
    // A count of steps of 1 or less writes the final value at once (and divides by nothing).
    const float delta = iteration > 0 ? (float(newValue) - float(oldValue)) / float(iteration) : 0.0f;
    const float timeout = iteration > 0 ? time / float(iteration) : 0.0f;
    if (iteration <= 1) {
        Tick();
        Show(newValue);
        co_return;
    }
    for (;;) {
        --iteration;
        if (iteration <= 0) {
            Tick();
            // Writes newValue itself, not temp, so summed float error never reaches the last
            // number.
            Show(newValue);
            co_return;
        }
        temp += delta;
        // Halves go to the even neighbour (the default rounding mode).
        Show(int32_t(std::nearbyint(temp)));
        Tick();
        co_await Engine::WaitSeconds{timeout};
    }
}

}  // namespace VantelViews
