/*
 * Owns a tree of objects and takes their components through Awake, Start, Update and OnDestroy. A
 * new component awakes at once, or is queued while a BuildScope is open; RunAwake then feeds the
 * start queue, which RunUpdate drains before updating. Destroy only marks and queues, and
 * RunFrameEnd frees the queued items after stepping routines. The queues hold Refs, so an entry
 * that died meanwhile reads as null. The registry keeps the builders, the active scene and the
 * name of a requested one, which LoadSceneNow swaps in.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Internal.h"
#include "engine/Log.h"

namespace Engine {

Scene::Scene(std::string name) : sceneName(std::move(name)) {}

Scene::~Scene() {
    // Set first, so that Destroy calls made by OnDestroy steps are ignored: the whole tree is
    // going anyway. The steps run for the whole tree before the first object is freed.
    tearingDown = true;
    for (const auto& root : rootObjects) CallOnDestroy(*root);
    rootObjects.clear();
}

GameObject& Scene::CreateObject(std::string objectName, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(objectName));
    GameObject& ref = *obj;
    if (parent) {
        if (&parent->scene() != this)
            throw std::invalid_argument("Scene::CreateObject: parent belongs to another scene");
        ref.parentObject = parent;
        parent->ownChildren.push_back(std::move(obj));
    } else {
        rootObjects.push_back(std::move(obj));
    }
    return ref;
}

// Copies depth first and leaves out components and children already marked for destruction. The
// copy knows its parent, but the parent doesn't list it yet: the caller must insert the result.
std::unique_ptr<GameObject> Scene::CloneTree(const GameObject& original, GameObject* parent) {
    auto copy = std::make_unique<GameObject>(*this, original.name);
    copy->parentObject = parent;
    copy->active = original.active;
    copy->ownTransform.localPosition = original.ownTransform.localPosition;
    copy->ownTransform.localRotation = original.ownTransform.localRotation;
    copy->ownTransform.localScale = original.ownTransform.localScale;
    for (const auto& c : original.ownComponents) {
        if (c->destroyPending) continue;
        copy->Attach(c->Clone());
    }
    for (const auto& child : original.ownChildren) {
        if (child->destroyPending) continue;
        copy->ownChildren.push_back(CloneTree(*child, copy.get()));
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    if (parent && &parent->scene() != this)
        throw std::invalid_argument("Scene::Instantiate: parent belongs to another scene");
    GameObject* made = nullptr;
    {
        // Holds back Awake until the finished copy hangs in the tree. Inside a scene builder the
        // depth goes from 1 to 2 and back to 1, so the copy's Awake steps then wait for the
        // builder's scope to end.
        BuildScope scope(*this);
        auto copy = CloneTree(original, parent);
        made = copy.get();
        if (parent)
            parent->ownChildren.push_back(std::move(copy));
        else
            rootObjects.push_back(std::move(copy));
    }  // Awake steps of the whole copy run here
    return *made;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyPending || tearingDown) return;
    object.destroyPending = true;
    destroyObjects.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyPending || tearingDown) return;
    component.destroyPending = true;
    destroyComponents.push_back(&component);
}

GameObject* Scene::Find(std::string_view objectName) const {
    const GameObject* found = nullptr;
    ForEachObject(
        [&](const GameObject& o) {
            // Returning false ends the walk, so the first match in depth-first order wins, even if
            // it is inactive or pending destruction.
            if (o.name == objectName) found = &o;
            return found == nullptr;
        },
        true);
    return const_cast<GameObject*>(found);
}

Camera* Scene::MainCamera() const {
    Camera* found = nullptr;
    ForEachObject(
        [&](const GameObject& o) {
            for (Camera* c : o.GetComponents<Camera>())
                if (c->isMain && c->enabled) {
                    found = c;
                    return false;
                }
            return true;
        },
        false);
    return found;
}

std::size_t Scene::ObjectCount() const {
    std::size_t n = 0;
    ForEachObject(
        [&](const GameObject&) {
            ++n;
            return true;
        },
        true);
    return n;
}

// ---- lifecycle

Scene::BuildScope::BuildScope(Scene& s) : scene(s) { ++scene.buildDepth; }
Scene::BuildScope::~BuildScope() {
    // The depth is already 0 when the flush runs, so components added by an Awake step awake
    // directly instead of being queued.
    if (--scene.buildDepth == 0) scene.FlushAwake();
}

void Scene::OnComponentAttached(Component& c) {
    if (buildDepth > 0) {
        awakeQueue.push_back(&c);
        return;
    }
    // On an inactive object the component is neither awoken nor queued; AwakeSubtree finds it once
    // the object is switched on.
    if (c.owner->activeInHierarchy()) RunAwake(c);
}

void Scene::RunAwake(Component& c) {
    if (c.awoken) return;
    // Flag and start queue entry come before the call. A nested RunAwake for the same component
    // returns early, and if A's Awake adds B, A still precedes B in the start queue.
    c.awoken = true;
    startQueue.push_back(&c);
    Detail::Guarded(&c, "Awake", [&] { c.Awake(); });
}

void Scene::FlushAwake() {
    // Awake may add components (awoken at once now that no build runs) or
    // start another build (queued and flushed by it).
    std::vector<Ref<Component>> queue;
    queue.swap(awakeQueue);
    for (const Ref<Component>& r : queue) {
        Component* c = r.Get();
        // Checked again here because an earlier Awake in this loop may have awoken the component
        // or switched its object off. This also drops duplicates, as when AwakeSubtree queues a
        // component a second time during a build.
        if (c && !c->awoken && c->owner->activeInHierarchy()) RunAwake(*c);
    }
}

void Scene::AwakeSubtree(GameObject& object) {
    // A child that is itself switched off keeps its whole branch asleep until it is activated.
    if (!object.active) return;
    // Index loops: Awake may add components or children.
    for (std::size_t i = 0; i < object.ownComponents.size(); ++i) {
        Component* c = object.ownComponents[i].get();
        if (!c->awoken) {
            if (buildDepth > 0)
                awakeQueue.push_back(c);
            else
                RunAwake(*c);
        }
    }
    for (std::size_t i = 0; i < object.ownChildren.size(); ++i) AwakeSubtree(*object.ownChildren[i]);
}

namespace {
void StopRoutinesIn(GameObject& object) {
    for (const auto& c : object.components()) c->StopAllRoutines();
    for (const auto& child : object.children()) StopRoutinesIn(*child);
}
}  // namespace

// Switching off only stops routines. The awoken flags stay set, so switching on again awakes just
// the components that never ran Awake.
void Scene::OnActiveChanged(GameObject& object, bool nowActive) {
    if (nowActive)
        AwakeSubtree(object);
    else
        StopRoutinesIn(object);
}

void Scene::RunUpdate(float deltaTime) {
    // Start steps: components awoken before this frame's update, in order.
    if (!startQueue.empty()) {
        std::vector<Ref<Component>> queue;
        // With the member emptied first, components awoken by a Start step, and those put back
        // below, wait in the new queue for the next frame.
        queue.swap(startQueue);
        for (const Ref<Component>& r : queue) {
            Component* c = r.Get();
            if (!c || c->started) continue;
            if (!c->IsActiveAndEnabled()) {
                startQueue.push_back(c);  // starts when first enabled and active
                continue;
            }
            c->started = true;
            Detail::Guarded(c, "Start", [&] { c->Start(); });
        }
    }
    // Update steps over a snapshot: components created during the update wait
    // for their Start in the next frame.
    updateList.clear();
    // Collected before any Update runs, since an Update may add objects or components and so
    // change the vectors being walked. Plain pointers are enough because Destroy frees nothing
    // before the frame end.
    ForEachObject(
        [&](const GameObject& o) {
            for (const auto& c : o.ownComponents)
                if (c->started && c->enabled) updateList.push_back(c.get());
            return true;
        },
        false);
    for (Component* c : updateList) {
        if (!c->IsActiveAndEnabled()) continue;  // switched off earlier in this frame
        Detail::Guarded(c, "Update", [&] { c->Update(deltaTime); });
    }
}

namespace {
// Asked to be destroyed, itself or through its object or an ancestor.
bool GoingAway(const Component& c) {
    if (c.IsDestroyPending()) return true;
    // Destroy marks just the object it is given. If a root is marked, a component on its
    // grandchild has no mark of its own and is found only by climbing the parents.
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o->IsDestroyPending()) return true;
    return false;
}
}  // namespace

void Scene::RunFrameEnd(std::uint64_t frame, double now) {
    if (!routineOwners.empty()) {
        // The count is fixed up front: owners added while routines step wait for the next frame
        // end, and indexing survives a reallocation.
        const std::size_t n = routineOwners.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = routineOwners[i].Get();
            // Routines of what is being destroyed never run again.
            if (c && !GoingAway(*c)) {
                Detail::RoutineStepScope step(c);
                c->routines.StepFrameEnd(frame, now);
            }
        }
        // Drop owners that are gone or have nothing running.
        routineOwners.erase(std::remove_if(routineOwners.begin(), routineOwners.end(),
                                           [](const Ref<Component>& r) {
                                               Component* c = r.Get();
                                               if (!c) return true;
                                               if (c->routines.Count() == 0) {
                                                   // Keeps the flag in step with the list, as this
                                                   // entry is about to be removed.
                                                   c->routinesListed = false;
                                                   return true;
                                               }
                                               return false;
                                           }),
                            routineOwners.end());
    }
    // Comes last, so that what a routine step asked to destroy is freed in this same frame.
    FreePending();
}

// Works from parent to children. A component that never awoke gets no OnDestroy, but its routines
// are stopped all the same.
void Scene::CallOnDestroy(GameObject& object) {
    for (std::size_t i = 0; i < object.ownComponents.size(); ++i) {
        Component* c = object.ownComponents[i].get();
        if (c->awoken) {
            c->awoken = false;  // once only
            Detail::Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
        c->StopAllRoutines();
    }
    for (std::size_t i = 0; i < object.ownChildren.size(); ++i) CallOnDestroy(*object.ownChildren[i]);
}

void Scene::DestroyNow(GameObject& object) {
    CallOnDestroy(object);
    auto& list = object.parentObject ? object.parentObject->ownChildren : rootObjects;
    // Searched only after the OnDestroy steps, which may have changed the list and moved its
    // entries.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return;
    // Taken out of the list before it is deleted, so destructors don't run in the middle of the
    // erase.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    list.erase(it);
    doomed.reset();
}

void Scene::FreePending() {
    // OnDestroy steps may ask for more destruction: loop until none is left.
    while (!destroyComponents.empty() || !destroyObjects.empty()) {
        std::vector<Ref<Component>> comps;
        // Requests made by OnDestroy steps land in the emptied member and are handled in the next
        // pass.
        comps.swap(destroyComponents);
        for (const Ref<Component>& r : comps) {
            Component* c = r.Get();
            if (!c) continue;
            GameObject& o = *c->owner;
            if (c->awoken) {
                c->awoken = false;
                Detail::Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
            }
            c->StopAllRoutines();
            auto it = std::find_if(o.ownComponents.begin(), o.ownComponents.end(),
                                   [&](const auto& p) { return p.get() == c; });
            if (it != o.ownComponents.end()) {
                std::unique_ptr<Component> doomed = std::move(*it);
                o.ownComponents.erase(it);
            }
        }
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyObjects);
        // If a parent and its child are both queued, either order works: with the parent first,
        // the child's Ref reads null; with the child first, it has already left the parent's list.
        for (const Ref<GameObject>& r : objs)
            if (GameObject* o = r.Get()) DestroyNow(*o);
    }
}

// ---- SceneManager

namespace {
struct SceneRegistry {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    // Empty means that no scene change is waiting.
    std::string pending;
};
SceneRegistry& Registry() {
    // Built on first use, so Register may be called from static initialisers in other source
    // files, whatever their order.
    static SceneRegistry r;
    return r;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    Registry().builders[name] = std::move(builder);
}
bool SceneManager::IsRegistered(const std::string& name) { return Registry().builders.count(name) > 0; }

// The name is checked before anything changes. Of several requests in one frame the last wins. A
// builder that calls Load gets a pending request, because its own scene is already active.
void SceneManager::Load(const std::string& name) {
    if (!IsRegistered(name))
        throw std::invalid_argument("SceneManager::Load: no scene is registered under the name '" + name + "'");
    if (!Registry().active)
        Detail::LoadSceneNow(name);
    else
        Registry().pending = name;
}

Scene* SceneManager::Active() { return Registry().active.get(); }
std::string SceneManager::ActiveName() { return Registry().active ? Registry().active->name() : std::string(); }

namespace Detail {
void LoadSceneNow(const std::string& name) {
    SceneRegistry& r = Registry();
    auto it = r.builders.find(name);
    if (it == r.builders.end())
        throw std::invalid_argument("SceneManager: no scene is registered under the name '" + name + "'");
    SceneManager::Builder builder = it->second;  // a builder may re-register scenes
    r.pending.clear();
    r.active.reset();  // the old scene's OnDestroy steps run here
    r.active = std::make_unique<Scene>(name);
    Scene& scene = *r.active;
    // Opened outside the try block, so the Awake steps run on leaving the function, even after the
    // builder threw a std::exception: what it had built by then stays and is awoken.
    Scene::BuildScope scope(scene);
    try {
        builder(scene);
    } catch (const std::exception& e) {
        Log::Error("scene '" + name + "' failed while being built: " + e.what());
    }
}
void ProcessPendingSceneLoad() {
    SceneRegistry& r = Registry();
    if (r.pending.empty()) return;
    // Must be a copy: LoadSceneNow clears pending and still uses the name afterwards, so a
    // reference would turn empty.
    const std::string name = r.pending;
    LoadSceneNow(name);
}
void UnloadActiveScene() {
    Registry().pending.clear();
    Registry().active.reset();
}
}  // namespace Detail

}  // namespace Engine
