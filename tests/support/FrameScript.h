#pragma once
// Runs a queued action inside the next frame's update step, where the game's
// own calls happen (states, views and routines run inside frames; a failure
// there is logged and dropped as it would be in the game).

#include <functional>
#include <utility>

#include "engine/Component.h"

namespace TestSupport {

class FrameScript : public Engine::Component {
public:
    ENGINE_COMPONENT(FrameScript)
    std::function<void()> next;
    void Update(float) override {
        if (!next) return;
        auto action = std::move(next);
        next = nullptr;
        action();
    }
};

}  // namespace TestSupport
