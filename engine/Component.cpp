/*
 * Gives components access to their owner's transform and scene, and starts their routines. A
 * routine still unfinished after its first step puts its component on the scene's list of routine
 * owners.
 */
#include "engine/Component.h"
#include "engine/Internal.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace Engine {

// Owner and running routines are not copied.
Component::Component(const Component& other) : Object(other), enabled(other.enabled) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }
Scene& Component::scene() const { return owner->scene(); }

bool Component::IsActiveAndEnabled() const { return enabled && owner && owner->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
    if (!owner || !owner->activeInHierarchy()) {
        Log::Warning(std::string(TypeName()) + ": a routine cannot start while its object '" +
                     (owner ? owner->name : std::string("?")) + "' is inactive");
        // Zero tells the caller that nothing was started.
        return 0;
    }
    RoutineId id = 0;
    {
        Detail::RoutineStepScope step(this);  // the first step runs now
        id = routines.Start(std::move(routine));
    }
    // A routine that ended in its first step needs no listing, and the flag prevents a second
    // entry for the same component.
    if (routines.Count() > 0 && !routinesListed) {
        routinesListed = true;
        owner->scene().routineOwners.push_back(this);
    }
    return id;
}

namespace Detail {
void LogFailure(const Component* c, const char* step, const char* what) {
    std::string who = c ? std::string(c->TypeName()) : std::string("?");
    if (c) who += " on '" + c->gameObject().name + "'";
    Log::Error(who + " failed in " + step + ": " + what);
}
}  // namespace Detail

}  // namespace Engine
