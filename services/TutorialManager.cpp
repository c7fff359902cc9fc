/*
 * Polls the pointer every frame and deactivates its own object once a press lands on a collider.
 */
#include "services/TutorialManager.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"

void TutorialManager::Update(float) {
    if (!isTouchEnable || !Engine::Input::GetPointer()) return;
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    const Engine::Vector3 world =
        camera->ScreenToWorldPoint({Engine::Input::PointerPosition().x, Engine::Input::PointerPosition().y, 0});
    // The hit test is two-dimensional; the point's z is dropped.
    if (Engine::Physics::OverlapPoint({world.x, world.y}) != nullptr) gameObject().SetActive(false);
}
