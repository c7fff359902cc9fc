#pragma once
// GameUnitAssigner: timed and frame waits for the game states, and the
// device's back key. It serves no view and forwards no results: its route
// table, at the top of GameUnitAssigner.cpp, sends each of its events to a
// handler of its own.
//
//   "on_wait_pause" [seconds (float), callback name (text)?]
//       after `seconds` of game time (always on a later frame) sends
//       [callback name, seconds] to the active state; the name defaults to
//       "end_wait_pause"
//   "on_wait_frame" [frames (int), callback name (text)?]
//       after `frames` frame ends (the current one counting as the first;
//       0 or below: at once, inside the event's delivery) sends
//       [callback name, frames]; the name defaults to "end_wait_frame"
//   "on_pace" [pace (text)]
//       how fast the game's time passes on screen: "normal" draws every
//       step, "fast" runs FastSteps game steps per drawn frame, "instant"
//       up to InstantSteps (what would take seconds passes within a frame);
//       anything else is "normal". Only the drawing is left out: every step
//       runs as it would, in the same order, with the same frame time
// Several waits may run at once; each ends on its own. A wait dies with the
// assigner's object, and the pace returns to normal with it. Wrong element
// types fail the event at its raiser.
//
// Each frame in which the back key (escape) went down it sends
// ["button", "escape"] to the active state, once per press; the hint's key
// (H) ["button", "hint"]; a pointer press anywhere, Space or Enter
// ["button", "skip"] (the table states finish a robot's move or a deal with it).

#include "bridge/AssignerBase.h"
#include "engine/Routine.h"

#include <string>

namespace VantelBridge {

class GameUnitAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(GameUnitAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }

    void Update(float deltaTime) override;
    void OnDestroy() override;

    static constexpr int FastSteps = 3;
    static constexpr int InstantSteps = 1200;

private:
    void WaitPause(const Logic::LogicEventArgs& args);
    void WaitFrame(const Logic::LogicEventArgs& args);
    void Pace(const Logic::LogicEventArgs& args);
    Engine::Routine WaitSecond(float timeout, std::string callback);
    Engine::Routine WaitFrames(int count, std::string callback);
};

}  // namespace VantelBridge
