#include "motion/MessageMovement.h"

namespace VantelMotion {

void MessageMovement::Initialization() {
    SmoothMovement* own = GetComponent<SmoothMovement>();
    if (!own) own = &gameObject().AddComponent<SmoothMovement>();
    Smooth = own;
}

SmoothMovement& MessageMovement::Mover() {
    // A panel reached before its screen ran Initialization still slides.
    if (!Smooth) Initialization();
    return *Smooth;
}

void MessageMovement::SlideTo(Engine::Vector3 place, float time) {
    SmoothMovement& mover = Mover();
    // A slide still running goes the other way (Show and Hide act only when
    // IsShow flips). Left running it could finish after this one and leave
    // the panel on screen while it counts as hidden, covering the buttons
    // under it; so the new slide replaces it and starts where the panel
    // stands now. The mover's recorded start is brought to that place too,
    // or its skip test would compare with the start of the replaced slide.
    mover.Stop();
    if (Engine::GameObject* node = mover.node.Get()) mover.PositionFrom = node->transform().localPosition;
    mover.Move(place, time);
}

void MessageMovement::Show(const Logic::Args&) {
    if (IsShow()) return;
    SlideTo(MarkerPosition(positionShow, "positionShow"), timeoutShow);
    IsShow(true);
}

void MessageMovement::Hide(const Logic::Args&) {
    if (!IsShow()) return;
    SlideTo(MarkerPosition(positionHide, "positionHide"), timeoutHide);
    IsShow(false);
}

const VantelBridge::OperationTable& MessageMovement::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<MessageMovement>("MessageMovement", SimpleMovement::Operations())
            .AddCollecting("Show", &MessageMovement::Show)
            .AddCollecting("Hide", &MessageMovement::Hide)
            .Add("Initialization", &MessageMovement::Initialization);
    return table;
}

}  // namespace VantelMotion
