/*
 * Keeps an object at an edge of the visible area by copying one coordinate from a corner marker.
 * Awake finds the markers' owner, Start leaves the first placement to a routine, and Update places
 * again only when a marker has left the position last used.
 */
#include "motion/TransformAnchor.h"

#include "engine/Scene.h"

namespace VantelMotion {

TransformAnchor::TransformAnchor(const TransformAnchor& other)
    : Engine::Component(other), anchor(other.anchor), correctionVector(other.correctionVector) {
    // A reference to the original's own object is not copied: it stays empty, and Awake points it
    // at the clone, which would otherwise move the original.
    if (other.transformPosition.Get() != &other.gameObject()) transformPosition = other.transformPosition;
}

void TransformAnchor::Awake() {
    gameInitialization = scene().FindObjectOfType<GameInitialization>();
    if (!transformPosition) transformPosition = &gameObject();
}

void TransformAnchor::Start() { StartRoutine(PlaceAfterFirstFrame()); }

Engine::Routine TransformAnchor::PlaceAfterFirstFrame() {
    co_await Engine::WaitForEndOfFrame{};
    Place();
}

void TransformAnchor::Update(float) {
    if (placed && CornersMoved()) Place();
}

bool TransformAnchor::CornersMoved() const {
    GameInitialization* init = gameInitialization.Get();
    if (!init) return false;
    init->RefreshAnchors();
    const Engine::GameObject* leftDown = init->PositionLeftDown.Get();
    const Engine::GameObject* rightTop = init->PositionRightTop.Get();
    if (!leftDown || !rightTop) return false;
    return !(leftDown->transform().position() == usedLeftDown && rightTop->transform().position() == usedRightTop);
}

void TransformAnchor::Place() {
    GameInitialization* init = gameInitialization.Get();
    if (!init) return;
    init->RefreshAnchors();
    const Engine::GameObject* leftDown = init->PositionLeftDown.Get();
    const Engine::GameObject* rightTop = init->PositionRightTop.Get();
    if (!leftDown || !rightTop) return;
    // Remembered even for SideAnchor::None, so that CornersMoved reports each change of the
    // corners once.
    usedLeftDown = leftDown->transform().position();
    usedRightTop = rightTop->transform().position();
    placed = true;
    switch (anchor) {
        case SideAnchor::Top: SetPosition(*rightTop, {0, 1}); break;
        case SideAnchor::Down: SetPosition(*leftDown, {0, 1}); break;
        case SideAnchor::Left: SetPosition(*leftDown, {1, 0}); break;
        case SideAnchor::Right: SetPosition(*rightTop, {1, 0}); break;
        case SideAnchor::None: break;
    }
}

void TransformAnchor::SetPosition(const Engine::GameObject& positionAnchor, Engine::Vector2 vector) {
    Engine::GameObject* target = transformPosition.Get();
    if (!target) return;
    const Engine::Vector3 marker = positionAnchor.transform().position();
    Engine::Vector3 world = target->transform().position();
    // The vector only selects axes, its size does not matter: {0, 1} with a marker at y 5 and a
    // correction of -0.5 gives y 4.5 and keeps x.
    if (vector.x != 0) world.x = marker.x + correctionVector.x;
    if (vector.y != 0) world.y = marker.y + correctionVector.y;
    target->transform().SetPosition(world);
}

}  // namespace VantelMotion
