#pragma once
// GameInitialization (one per scene): when created, puts two corner markers
// under the main camera, "Position Left Down" and "Position Right Top", that
// stay at the lower-left and upper-right corners of the camera's visible area.
// Their world positions are the world coordinates of those corners from the
// moment they are created (before the first frame ends), and they follow the
// camera when its visible extent changes (screen size, orthographic size).
//
// CameraAnchor is the component that keeps a marker at its corner.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace VantelMotion {

class CameraAnchor : public Engine::Component {
public:
    ENGINE_COMPONENT(CameraAnchor)

    enum class Corner { LowerLeft, UpperRight };

    Corner corner = Corner::LowerLeft;
    // The camera whose corner is kept; the scene's main camera when unset.
    Engine::Ref<Engine::Camera> anchorCamera;

    void Awake() override { Refresh(); }
    void Update(float) override { Refresh(); }
    // Puts the object's world x, y on the corner now (its z is kept). Does
    // nothing while the scene has no camera.
    void Refresh();
};

class GameInitialization : public Engine::Component {
public:
    ENGINE_COMPONENT(GameInitialization)

    GameInitialization() = default;
    // A clone makes its own markers when it awakes.
    GameInitialization(const GameInitialization& other) : Engine::Component(other) {}

    Engine::Ref<Engine::GameObject> PositionLeftDown;
    Engine::Ref<Engine::GameObject> PositionRightTop;

    void Awake() override { AddingAnchors(); }
    // Creates the two markers (under the main camera when there is one).
    void AddingAnchors();
    // Puts both markers on their corners now, whatever order the frame's
    // updates run in.
    void RefreshAnchors();
};

}  // namespace VantelMotion
