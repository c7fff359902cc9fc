#pragma once
// Component: behaviour attached to a GameObject.
//
// Lifecycle, each step called by the engine on its main thread:
//   Awake()      once, when the component is created on an object that is
//                active in the hierarchy (or later, when it first becomes
//                active). For objects made by a scene builder or cloned from a
//                template, Awake runs after the whole scene/clone exists, in
//                creation order, so Awake may look up sibling components.
//   Start()      once, before the component's first Update, in the frame after
//                creation (for a scene: during its first frame, after every
//                Awake of the scene). Runs only while enabled and active.
//   Update(dt)   every frame while enabled and active in hierarchy; dt is the
//                frame time in seconds (fixed in offscreen mode when set).
//   OnDestroy()  once, when the component or its object is destroyed at the
//                end of a frame, or when the scene is unloaded or the
//                application shuts down. Only for components that were awoken.
// An exception thrown from any step (or a routine) is logged with the
// component's type name and dropped; the frame goes on.
//
// Every concrete component type must be clonable (templates are copied):
// put ENGINE_COMPONENT(TypeName) in its class body. That defines Clone() by the
// copy constructor and TypeName(). A copy keeps plain fields (including Refs,
// which still point at the originals: look up siblings again in Awake) and
// starts with no routines.

#include <memory>
#include <string_view>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // Lifecycle steps; the defaults do nothing.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float deltaTime) {}
    virtual void OnDestroy() {}

    // A call by name (GameObject::SendMessage). Return true if handled.
    virtual bool OnMessage(std::string_view name) { return false; }

    virtual std::unique_ptr<Component> Clone() const = 0;
    // The class name without namespace, e.g. "SpriteRenderer".
    virtual std::string_view TypeName() const = 0;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Scene& scene() const;

    // Update runs only while enabled. Switching off keeps routines running.
    bool enabled = true;
    // enabled and the object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Routines owned by this component (see Routine.h). Starting a routine on
    // an object that is not active in the hierarchy logs a warning and does
    // not run it (returns 0).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id) { routines.Stop(id); }
    void StopAllRoutines() { routines.StopAll(); }
    std::size_t RoutineCount() const { return routines.Count(); }

    // True once Scene::Destroy was asked for this component.
    bool IsDestroyPending() const { return destroyPending; }

    // Convenience lookups on the own object (nullptr when absent).
    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;  // non-owning; set when attached, never changes
    RoutineRunner routines;
    bool awoken = false;
    bool started = false;
    bool destroyPending = false;
    bool routinesListed = false;  // in the scene's list of routine owners
};

}  // namespace Engine

// Put in the public part of every concrete component class.
#define ENGINE_COMPONENT(Type)                                                                            \
    std::unique_ptr<::Engine::Component> Clone() const override { return std::make_unique<Type>(*this); } \
    std::string_view TypeName() const override { return #Type; }

#include "engine/GameObject.h"

template <class T>
T* Engine::Component::GetComponent() const {
    return owner->GetComponent<T>();
}
