#pragma once
// SimpleSlider: a value from 0 to 1 set along a track. It sits on an object
// with a ZoltSimpleButton (whose collider covers the track, and which lets the
// keyboard focus reach it) and moves `knob` along the object's x axis from
// -width/2 (0) to +width/2 (1).
//
//   pointer   while the button is held by the pointer, the value follows the
//             pointer's x along the track, from the press on (a click on the
//             track sets the value there)
//   keys      Step(-1) / Step(+1) by `step`: the keyboard focus calls them
//             for Left and Right while the slider has the focus
// Every change of the value by the player raises OnValueChanged (args: [the
// new value (float)]) once; SetValue from code raises nothing.
//
// The scene sets: knob (optional), fill (optional: a sprite scaled along x
// with the value, its pivot at its left end), width, step.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "motion/SimpleButtonEventArgs.h"

namespace VantelMotion {

class SimpleSlider : public Engine::Component {
public:
    ENGINE_COMPONENT(SimpleSlider)

    SimpleSlider() = default;
    // A clone keeps the settings and the value, not the subscribers.
    SimpleSlider(const SimpleSlider& other)
        : Engine::Component(other),
          knob(other.knob),
          fill(other.fill),
          width(other.width),
          step(other.step),
          value(other.value) {}

    Engine::Ref<Engine::GameObject> knob;
    Engine::Ref<Engine::GameObject> fill;
    float width = 4.0f;  // local units of the track
    float step = 0.1f;

    ButtonEvent<SimpleSlider> OnValueChanged;

    float Value() const { return value; }
    // Clamps to 0..1 and places the knob; raises nothing.
    void SetValue(float newValue);
    // Moves by `direction` steps (kept on the steps' grid) and reports the change.
    void Step(int direction);

    void Start() override;
    void Update(float deltaTime) override;

private:
    void Change(float newValue);
    void Place();

    float value = 1.0f;
};

}  // namespace VantelMotion
