/*
 * Slides a panel between two marker objects by handing a start and an end position to its
 * SmoothMovement. Show and Hide return early when the panel is already in the wanted state, then
 * fetch the mover and read both markers. The shown state is changed last, so a missing mover or
 * marker throws and leaves it as it was.
 */
#include "motion/ComponentMovement.h"

#include <stdexcept>
#include <string>

namespace VantelMotion {

void ComponentMovement::Initialization() { Smooth = GetComponent<SmoothMovement>(); }

SmoothMovement& ComponentMovement::Mover() {
    // Smooth is looked up on first use; a failed lookup is tried again on the next call, so a
    // SmoothMovement attached later is still found.
    if (!Smooth) Initialization();
    if (!Smooth)
        throw std::runtime_error("ComponentMovement on '" + gameObject().name +
                                 "': the panel has no SmoothMovement to slide it");
    return *Smooth;
}

Engine::Vector3 ComponentMovement::MarkerPosition(const Engine::Ref<Engine::GameObject>& marker,
                                                  const char* which) const {
    const Engine::GameObject* object = marker.Get();
    if (!object)
        throw std::runtime_error("ComponentMovement on '" + gameObject().name + "': the marker " + which +
                                 " is not set in the scene");
    // This is the position relative to the marker's own parent, not its world position.
    return object->transform().localPosition;
}

void ComponentMovement::Show(const Logic::Args&) {
    if (IsShow()) return;
    SmoothMovement& mover = Mover();
    mover.Move(MarkerPosition(positionHide, "positionHide"), MarkerPosition(positionShow, "positionShow"), timeoutMove);
    IsShow(true);
}

void ComponentMovement::Hide(const Logic::Args&) {
    if (!IsShow()) return;
    SmoothMovement& mover = Mover();
    mover.Move(MarkerPosition(positionShow, "positionShow"), MarkerPosition(positionHide, "positionHide"), timeoutMove);
    IsShow(false);
}

const VantelBridge::OperationTable& ComponentMovement::Operations() {
    // Built once, on the first call, and shared by all instances.
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<ComponentMovement>("ComponentMovement",
                                                            VantelBridge::GameComponent::Operations())
            .AddCollecting("Show", &ComponentMovement::Show)
            .AddCollecting("Hide", &ComponentMovement::Hide)
            .Add("Initialization", &ComponentMovement::Initialization);
    return table;
}

}  // namespace VantelMotion
