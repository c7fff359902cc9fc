/*
 * Moves a panel by writing its local position once per change of state. Show and Hide share one
 * pattern: test IsShow, fetch the marker's position through MarkerPosition, write it, then flip
 * IsShow. Operations publishes both by name on top of the GameComponent table.
 */
#include "motion/SimpleMovement.h"

#include <stdexcept>

namespace VantelMotion {

void SimpleMovement::Initialization() { cacheTransform = &gameObject(); }

void SimpleMovement::Show(const Logic::Args&) {
    if (IsShow()) return;
    // The lookup throws before the position or IsShow is touched, so a later Show tries again
    // instead of returning early.
    transform().localPosition = MarkerPosition(positionShow, "positionShow");
    IsShow(true);
}

void SimpleMovement::Hide(const Logic::Args&) {
    if (!IsShow()) return;
    transform().localPosition = MarkerPosition(positionHide, "positionHide");
    IsShow(false);
}

Engine::Vector3 SimpleMovement::MarkerPosition(const Engine::Ref<Engine::GameObject>& marker, const char* which) const {
    const Engine::GameObject* object = marker.Get();
    if (!object)
        throw std::runtime_error(std::string(TypeName()) + " on '" + gameObject().name + "': the marker " + which +
                                 " is not set in the scene");
    return object->transform().localPosition;
}

const VantelBridge::OperationTable& SimpleMovement::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<SimpleMovement>("SimpleMovement", VantelBridge::GameComponent::Operations())
            .AddCollecting("Show", &SimpleMovement::Show)
            .AddCollecting("Hide", &SimpleMovement::Hide)
            .Add("Initialization", &SimpleMovement::Initialization);
    return table;
}

}  // namespace VantelMotion
