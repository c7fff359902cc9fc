#pragma once
// TransformAnchor: pushes an object (its own, or transformPosition) to one
// edge of the camera's visible area, given by the corner markers of the
// scene's GameInitialization, plus a correction:
//
//   Top    y := upper-right marker's world y + correctionVector.y
//   Down   y := lower-left  marker's world y + correctionVector.y
//   Left   x := lower-left  marker's world x + correctionVector.x
//   Right  x := upper-right marker's world x + correctionVector.x
//   None   nothing
//
// Only that one world coordinate changes; the others and z are kept. The
// first placement is made at the end of the anchor's first frame, once the
// markers stand on their corners. After that the object is placed again
// whenever the visible area changes (another screen size or camera size), so
// it keeps to its edge; between such changes the object is left alone.
// Without a GameInitialization in the scene nothing moves.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "motion/GameInitialization.h"
#include "motion/SideAnchor.h"

namespace VantelMotion {

class TransformAnchor : public Engine::Component {
public:
    ENGINE_COMPONENT(TransformAnchor)

    TransformAnchor() = default;
    // A clone moves another object only when the original was told to; by
    // default it moves itself, and it places itself anew.
    TransformAnchor(const TransformAnchor& other);

    SideAnchor anchor = SideAnchor::None;
    // The object that is moved; the anchor's own object when left unset.
    Engine::Ref<Engine::GameObject> transformPosition;
    Engine::Ref<GameInitialization> gameInitialization;
    Engine::Vector3 correctionVector;

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;

    // Replaces the world x (where vector.x != 0) and the world y (where
    // vector.y != 0) of the moved object by the marker's plus the correction.
    void SetPosition(const Engine::GameObject& positionAnchor, Engine::Vector2 vector);

private:
    Engine::Routine PlaceAfterFirstFrame();
    // Places the object by `anchor`; remembers the corners it used.
    void Place();
    bool CornersMoved() const;

    bool placed = false;
    Engine::Vector3 usedLeftDown;
    Engine::Vector3 usedRightTop;
};

}  // namespace VantelMotion
