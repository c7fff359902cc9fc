#pragma once
// ComponentMovement: a panel that slides along the fixed path between its two
// markers: Show from the hidden to the shown place, Hide back, both in
// timeoutMove seconds, whatever the panel's position was before. The panel
// must carry its own SmoothMovement (none is added); without one Show and
// Hide fail with a message naming the panel.

#include "bridge/GameComponent.h"
#include "bridge/OperationTable.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "motion/SmoothMovement.h"

namespace VantelMotion {

class ComponentMovement : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(ComponentMovement)

    ComponentMovement() = default;
    // A clone keeps the markers and the duration and finds its own mover again.
    ComponentMovement(const ComponentMovement& other)
        : VantelBridge::GameComponent(other),
          positionHide(other.positionHide),
          positionShow(other.positionShow),
          timeoutMove(other.timeoutMove) {}

    Engine::Ref<Engine::GameObject> positionHide;
    Engine::Ref<Engine::GameObject> positionShow;
    float timeoutMove = 0.5f;
    Engine::Ref<SmoothMovement> Smooth;

    // Smooth := the panel's own SmoothMovement.
    void Initialization();
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    SmoothMovement& Mover();
    Engine::Vector3 MarkerPosition(const Engine::Ref<Engine::GameObject>& marker, const char* which) const;
};

}  // namespace VantelMotion
