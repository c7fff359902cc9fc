/*
 * Turns pointer presses on a collider into a pair of down and up events. Update tests the press
 * with the helpers shared with ZoltSimpleButton, and buttonPressed carries it to the release.
 */
#include "motion/ZoltEmptyButton.h"

#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "motion/ZoltSimpleButton.h"

namespace VantelMotion {

ZoltEmptyButton::ZoltEmptyButton(const ZoltEmptyButton& other)
    : Engine::Component(other), viewCamera(other.viewCamera), buttonEnable(other.buttonEnable), buttonPressed(false) {}

void ZoltEmptyButton::Start() {
    if (!viewCamera) viewCamera = scene().MainCamera();
    EnsureButtonCollider(gameObject());
}

void ZoltEmptyButton::Update(float) {
    if (!buttonEnable) return;
    if (!buttonPressed && Engine::Input::GetPointerDown()) {
        const Engine::Camera* camera = viewCamera.Get();
        const auto* own = GetComponent<Engine::BoxCollider>();
        if (camera && own && PressReachesCollider(*camera, *own, Engine::Input::PointerPosition())) Down();
    }
    // Not an else branch: a press and release reported in the same frame still raise both events.
    if (buttonPressed && Engine::Input::GetPointerUp()) Up();
}

void ZoltEmptyButton::Down() {
    Raise(OnClickDown);
    // Set after the event, so subscribers of OnClickDown still see false, while those of OnClickUp
    // see true.
    buttonPressed = true;
}

void ZoltEmptyButton::Up() {
    Raise(OnClickUp);
    buttonPressed = false;
}

void ZoltEmptyButton::SendPress() {
    Down();
    Up();
}

void ZoltEmptyButton::Raise(const ButtonEvent<ZoltEmptyButton>& event) {
    SimpleButtonEventArgs record(gameObject().name, Logic::Args{});
    event.Invoke(*this, record);
}

}  // namespace VantelMotion
