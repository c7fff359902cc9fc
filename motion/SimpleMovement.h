#pragma once
// Show/hide movements: panels that stay in the scene and are moved between a
// hidden place (usually off screen) and their shown place instead of being
// switched off. The places are the local positions of two marker objects, in
// the panel's parent frame. Show and Hide ignore their argument list, act only
// when IsShow says they would change something, change IsShow at the moment of
// the call (not when a slide ends) and never switch drawing on or off.
//
//   SimpleMovement     jumps to the place at once
//   MessageMovement    slides there from wherever the panel is (own durations)
//   ComponentMovement  slides along the fixed path hidden -> shown and back
//
// None of them reports the end of a movement. A panel must start at its
// hidden place: IsShow starts false, so the first Hide does nothing.
// A marker that is not set (or gone) makes Show / Hide fail with a message
// naming the panel; IsShow is then left as it was.

#include <string>

#include "bridge/GameComponent.h"
#include "bridge/OperationTable.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "logic/Args.h"

namespace VantelMotion {

class SimpleMovement : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(SimpleMovement)

    SimpleMovement() = default;
    // A clone keeps the markers; its Initialization sets its own transform.
    SimpleMovement(const SimpleMovement& other)
        : VantelBridge::GameComponent(other), positionHide(other.positionHide), positionShow(other.positionShow) {}

    Engine::Ref<Engine::GameObject> positionHide;
    Engine::Ref<Engine::GameObject> positionShow;
    // The panel's own object; set by Initialization.
    Engine::Ref<Engine::GameObject> cacheTransform;

    virtual void Initialization();
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

protected:
    // The local position of `marker`, or a failure naming the panel and `which`.
    Engine::Vector3 MarkerPosition(const Engine::Ref<Engine::GameObject>& marker, const char* which) const;
};

}  // namespace VantelMotion
