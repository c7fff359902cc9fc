/*
 * Converts between screen pixels and world units for an orthographic camera. Every conversion goes
 * through PixelsPerUnit and measures from the screen's centre, which lies at the camera's x and y.
 */
#include "engine/Camera.h"

#include "engine/Device.h"
#include "engine/Scene.h"

namespace Engine {

Camera* Camera::Main() {
    Scene* s = SceneManager::Active();
    return s ? s->MainCamera() : nullptr;
}

float Camera::PixelsPerUnit() const {
    // The floor prevents a division by zero. At height 720 and size 5 the result is 72 pixels per
    // unit.
    const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(Screen::Height()) / (2.f * size);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 cam = transform().position();
    const float ppu = PixelsPerUnit();
    // Screen y grows downward and world y upward, hence the minus.
    return {cam.x + (screen.x - Screen::Width() * 0.5f) / ppu, cam.y - (screen.y - Screen::Height() * 0.5f) / ppu,
            cam.z + screen.z};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 cam = transform().position();
    const float ppu = PixelsPerUnit();
    return {Screen::Width() * 0.5f + (world.x - cam.x) * ppu, Screen::Height() * 0.5f - (world.y - cam.y) * ppu};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return Ray{ScreenToWorldPoint(Vector3(screen, 0)), Vector3{0, 0, 1}};
}

Vector2 Camera::VisibleLowerLeft() const {
    // The bottom edge is at y = height, not 0.
    return ScreenToWorldPoint(Vector3(0, static_cast<float>(Screen::Height()), 0)).xy();
}

Vector2 Camera::VisibleUpperRight() const {
    return ScreenToWorldPoint(Vector3(static_cast<float>(Screen::Width()), 0, 0)).xy();
}

}  // namespace Engine
