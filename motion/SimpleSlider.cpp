/*
 * Turns pointer drags and key steps into one value and draws it. Update and Step both go through
 * Change, which calls SetValue and then raises the event if the clamped value differs. SetValue
 * hands over to Place, which writes the knob and the fill.
 */
#include "motion/SimpleSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "motion/ZoltSimpleButton.h"

namespace VantelMotion {

void SimpleSlider::SetValue(float newValue) {
    value = std::clamp(newValue, 0.0f, 1.0f);
    Place();
}

void SimpleSlider::Step(int direction) {
    if (step <= 0) return;
    // Snaps to the grid before stepping: with step 0.1, a value of 0.34 and direction +1 give
    // round(3.4) + 1 = 4, so 0.4.
    const float steps = std::round(value / step) + float(direction);
    Change(steps * step);
}

void SimpleSlider::Change(float newValue) {
    const float before = value;
    SetValue(newValue);
    // Compared after clamping, so pushing past an end raises nothing.
    if (value == before) return;
    SimpleButtonEventArgs args("", {value});
    OnValueChanged.Invoke(*this, args);
}

void SimpleSlider::Place() {
    if (Engine::GameObject* k = knob.Get()) {
        Engine::Vector3 at = k->transform().localPosition;
        at.x = (value - 0.5f) * width;
        k->transform().localPosition = at;
    }
    if (Engine::GameObject* f = fill.Get()) {
        Engine::Vector3 scale = f->transform().localScale;
        scale.x = std::max(value, 0.001f);
        f->transform().localScale = scale;
    }
}

void SimpleSlider::Start() { Place(); }

void SimpleSlider::Update(float) {
    auto* button = GetComponent<ZoltSimpleButton>();
    if (button == nullptr || !button->buttonPressed || !Engine::Input::GetPointer()) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr || width <= 0) return;
    const Engine::Vector2 screen = Engine::Input::PointerPosition();
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Engine::Vector3 local = transform().InverseTransformPoint(world);
    // The inverse of Place: with width 4, a local x of 1 gives 0.75.
    Change(local.x / width + 0.5f);
}

}  // namespace VantelMotion
