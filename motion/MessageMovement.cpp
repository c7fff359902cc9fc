#include "motion/MessageMovement.h"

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
    // The mover's skip test compares with the start it recorded last. A hide
    // issued while the show slide runs would find that start (the hidden
    // place) equal to its target and be skipped, leaving the panel on screen
    // while it counts as hidden; so the start is taken from where the panel
    // stands now.
    if (Engine::Transform* node = mover.node ? &mover.node->transform() : nullptr)
        mover.PositionFrom = node->localPosition;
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

// Registering an operation without parameters trips an unused-variable
// warning inside the bridge's table template; kept quiet here only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
const OperationTable& MessageMovement::Operations() {
    static const OperationTable table = OperationTable::Of<MessageMovement>("MessageMovement", SimpleMovement::Operations())
                                            .AddCollecting("Show", &MessageMovement::Show)
                                            .AddCollecting("Hide", &MessageMovement::Hide)
                                            .Add("Initialization", &MessageMovement::Initialization);
    return table;
}
#pragma GCC diagnostic pop
