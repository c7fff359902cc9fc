/*
 * Keeps the game clock in file-wide variables that BeginFrame advances and the getters read; Reset
 * puts them back to their starting values.
 */
#include "engine/Time.h"

namespace Engine {

namespace {
float delta = 0;
double clock = 0;
std::uint64_t frames = 0;
bool inFrameEnd = false;
int stepsPerFrame = 1;
}  // namespace

float Time::DeltaTime() { return delta; }
double Time::TimeSinceStart() { return clock; }
std::uint64_t Time::FrameCount() { return frames; }
bool Time::InFrameEnd() { return inFrameEnd; }

void Time::BeginFrame(float deltaTime) {
    delta = deltaTime;
    // Summed in a double, so that small frame times still count after a long run.
    clock += deltaTime;
    ++frames;
    inFrameEnd = false;
}
void Time::SetInFrameEnd(bool value) { inFrameEnd = value; }
int Time::StepsPerFrame() { return stepsPerFrame; }
void Time::SetStepsPerFrame(int steps) { stepsPerFrame = steps < 1 ? 1 : steps; }
void Time::Reset() {
    delta = 0;
    clock = 0;
    frames = 0;
    inFrameEnd = false;
    stepsPerFrame = 1;
}

}  // namespace Engine
