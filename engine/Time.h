#pragma once
// The engine's clock, advanced once per frame by the frame loop.

#include <cstdint>

namespace Engine {

class Time {
public:
    // Seconds the current frame covers (the fixed frame time in test mode).
    static float DeltaTime();
    // Seconds of game time since the application started, as of this frame.
    static double TimeSinceStart();
    // Frames begun since start; the first frame is 1.
    static std::uint64_t FrameCount();
    // True while the frame loop runs its frame-end step (routines, frees).
    static bool InFrameEnd();

    // How many game steps the frame loop runs for each frame it draws (at
    // least 1). Every step is a whole frame (input, update, frame end) with
    // the same frame time; only the first of them is drawn. The game raises it
    // to let waits and animations pass quickly without changing their order.
    static int StepsPerFrame();
    static void SetStepsPerFrame(int steps);

    // Used by the frame loop and by tests that drive a Scene by hand.
    static void BeginFrame(float deltaTime);
    static void SetInFrameEnd(bool value);
    static void Reset();
};

}  // namespace Engine
