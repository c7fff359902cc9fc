#pragma once
// Engine-internal hooks between the frame loop, the scene manager and the
// platform layer. Not for game code.

#include <string>

#include "engine/Component.h"

namespace Engine::Detail {

// Runs a lifecycle step, logging and dropping any exception with the
// component's type name and the step's name.
template <class F>
void Guarded(const Component* c, const char* step, F&& f);
void LogFailure(const Component* c, const char* step, const char* what);
// The component whose routine is taking a step now (none outside a step): a
// failing routine names it in its log line.
extern const Component* routineStepOwner;
// Sets routineStepOwner for one routine step.
class RoutineStepScope {
public:
    explicit RoutineStepScope(const Component* owner) : previous(routineStepOwner) { routineStepOwner = owner; }
    ~RoutineStepScope() { routineStepOwner = previous; }
    RoutineStepScope(const RoutineStepScope&) = delete;
    RoutineStepScope& operator=(const RoutineStepScope&) = delete;

private:
    const Component* previous;
};

// The scene manager's side of the frame loop.
void LoadSceneNow(const std::string& name);
// Performs a load requested during the frame (called at the frame end).
void ProcessPendingSceneLoad();
// Destroys the active scene (at shutdown).
void UnloadActiveScene();

template <class F>
void Guarded(const Component* c, const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogFailure(c, step, e.what());
    } catch (...) {
        LogFailure(c, step, "unknown exception");
    }
}

}  // namespace Engine::Detail
