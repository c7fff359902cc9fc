#pragma once
// MessageMovement: a SimpleMovement whose panel slides (SmoothMovement, from
// wherever it stands) to the shown place in timeoutShow seconds and to the
// hidden place in timeoutHide seconds. No slide runs when the panel already
// stands on the target. A Hide during the show slide (or a Show during the
// hide slide) ends that slide and goes back from where the panel stands, so
// the panel always ends where the last call sent it.

#include "engine/Object.h"
#include "motion/SimpleMovement.h"
#include "motion/SmoothMovement.h"

namespace VantelMotion {

class MessageMovement : public SimpleMovement {
public:
    ENGINE_COMPONENT(MessageMovement)

    MessageMovement() = default;
    // A clone (a panel made from a template) finds its own mover again.
    MessageMovement(const MessageMovement& other)
        : SimpleMovement(other), timeoutShow(other.timeoutShow), timeoutHide(other.timeoutHide) {}

    float timeoutShow = 1;
    float timeoutHide = 1;
    // The panel's mover; Initialization finds it or adds one.
    Engine::Ref<SmoothMovement> Smooth;

    // Smooth := the panel's own SmoothMovement, added when there is none.
    // Leaves cacheTransform unset.
    void Initialization() override;
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    SmoothMovement& Mover();
    void SlideTo(Engine::Vector3 place, float time);
};

}  // namespace VantelMotion
