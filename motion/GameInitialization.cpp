/*
 * Creates two marker objects and keeps them on opposite corners of what the camera sees. Each
 * marker carries a CameraAnchor that compares its world position with the corner on every Refresh
 * and moves only when they differ.
 */
#include "motion/GameInitialization.h"

#include "engine/Scene.h"

namespace VantelMotion {

void CameraAnchor::Refresh() {
    if (!anchorCamera) anchorCamera = scene().MainCamera();
    const Engine::Camera* camera = anchorCamera.Get();
    if (!camera) return;
    const Engine::Vector2 corner2 =
        corner == Corner::LowerLeft ? camera->VisibleLowerLeft() : camera->VisibleUpperRight();
    Engine::Transform& t = transform();
    const Engine::Vector3 now = t.position();
    // x and y are compared exactly, so a marker already in place is not written again.
    if (now.x != corner2.x || now.y != corner2.y) t.SetPosition({corner2.x, corner2.y, now.z});
}

namespace {

Engine::GameObject& MakeMarker(Engine::Scene& scene, const char* name, CameraAnchor::Corner corner) {
    Engine::Camera* camera = scene.MainCamera();
    Engine::GameObject& marker = scene.CreateObject(name, camera ? &camera->gameObject() : nullptr);
    auto& anchor = marker.AddComponent<CameraAnchor>();
    anchor.corner = corner;
    anchor.anchorCamera = camera;
    // The corner and camera are set after AddComponent, so this call is what places the marker by
    // them before it is returned.
    anchor.Refresh();
    return marker;
}

}  // namespace

void GameInitialization::AddingAnchors() {
    PositionLeftDown = &MakeMarker(scene(), "Position Left Down", CameraAnchor::Corner::LowerLeft);
    PositionRightTop = &MakeMarker(scene(), "Position Right Top", CameraAnchor::Corner::UpperRight);
}

void GameInitialization::RefreshAnchors() {
    for (const auto& marker : {PositionLeftDown, PositionRightTop}) {
        // A marker that is unset or gone is skipped.
        if (Engine::GameObject* object = marker.Get())
            if (auto* anchor = object->GetComponent<CameraAnchor>()) anchor->Refresh();
    }
}

}  // namespace VantelMotion
