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

    // Used by the frame loop and by tests that drive a Scene by hand.
    static void BeginFrame(float deltaTime);
    static void SetInFrameEnd(bool value);
    static void Reset();
};

}  // namespace Engine
