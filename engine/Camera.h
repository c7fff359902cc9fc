#pragma once
// Orthographic camera. It looks along +z from its object's world position
// (its rotation is ignored); the visible area is centred on its x, y, is
// 2 * orthographicSize world units high and as wide as the screen's aspect.

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    ENGINE_COMPONENT(Camera)

    float orthographicSize = 5;  // half the visible height, world units
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
    bool isMain = true;  // candidate for Scene::MainCamera

    // The scene's main camera (Scene::MainCamera of the active scene).
    static Camera* Main();

    // Screen pixels (origin top-left, y down) to a world point at the
    // camera's plane plus screen.z along the view direction.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    // The ray through a screen point, starting at the camera's z.
    Ray ScreenPointToRay(Vector2 screen) const;
    // World-space x/y of the visible lower-left and upper-right corners.
    Vector2 VisibleLowerLeft() const;
    Vector2 VisibleUpperRight() const;
    // Logical screen pixels per world unit.
    float PixelsPerUnit() const;
};

}  // namespace Engine
