#pragma once
// Scene: the set of root objects the frame loop runs, and the scene registry.
//
// A scene is made by a builder: a function registered under a name that
// populates a fresh, empty Scene. Loading a scene by name (SceneManager::Load)
// takes effect at the end of the current frame: every object of the old scene
// is destroyed (OnDestroy runs), then the builder fills the new scene, then
// Awake runs for all its components in creation order. Start steps follow in
// the new scene's first frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace Engine {

class Camera;

class Scene {
public:
    explicit Scene(std::string name = "");
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object now (OnDestroy of awoken components runs).
    ~Scene();

    const std::string& name() const { return sceneName; }

    // A new empty, active object (root when parent is nullptr).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of `original` with all its components (Component::Clone) and
    // children, placed under `parent` (nullptr: root) with the original's
    // local transform and active flags. The copy's Awake steps run before this
    // returns (when it is active in the hierarchy); its Start steps run in the
    // next frame. The template may be inactive; it is not changed.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

    // Asks for the object (with its children and components) to be destroyed
    // at the end of the current frame. Until then it stays valid and found;
    // Refs to it read as gone afterwards. A second request is harmless.
    void Destroy(GameObject& object);
    // Destroys one component at the end of the frame.
    void Destroy(Component& component);

    // Root objects, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return rootObjects; }
    // First object with this name anywhere in the scene (depth first), or nullptr.
    GameObject* Find(std::string_view objectName) const;

    // Lookup by type over the whole scene, depth first in creation order.
    // By default only objects active in the hierarchy are searched.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // The camera drawing and ray-casting happen from: the first enabled Camera
    // with isMain set on an active object; nullptr when there is none.
    Camera* MainCamera() const;

    // --- Driven by the frame loop (Application); tests may call these directly.
    // Start pending components, then Update every active, enabled component.
    void RunUpdate(float deltaTime);
    // Resume routines whose wait is over, then free what was destroyed.
    void RunFrameEnd(std::uint64_t frame, double now);
    // Awake steps deferred during a build are run when the outermost
    // BuildScope ends (used by SceneManager and Instantiate).
    class BuildScope {
    public:
        explicit BuildScope(Scene& s);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene;
    };

    // Number of live objects (including inactive and pending ones).
    std::size_t ObjectCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    template <class F>
    void ForEachObject(F&& f, bool includeInactive) const;
    void OnComponentAttached(Component& c);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void RunAwake(Component& c);
    void AwakeSubtree(GameObject& object);
    void FlushAwake();
    void FreePending();
    void DestroyNow(GameObject& object);
    void CallOnDestroy(GameObject& object);
    std::unique_ptr<GameObject> CloneTree(const GameObject& original, GameObject* parent);
    std::vector<Component*> updateList;  // reused each frame

    std::string sceneName;
    std::vector<std::unique_ptr<GameObject>> rootObjects;
    std::vector<Ref<Component>> awakeQueue;     // created while building, awaiting Awake
    std::vector<Ref<Component>> startQueue;     // awoken, awaiting Start
    std::vector<Ref<Component>> routineOwners;  // components that started routines
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    int buildDepth = 0;
    bool tearingDown = false;
};

// Registered scene builders and the scene change request.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Registers (or replaces) the builder of scene `name`.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Loads the scene at the end of the current frame (or at once when no
    // frame runs yet). An unknown name throws std::invalid_argument and
    // leaves the current scene as it is.
    static void Load(const std::string& name);
    // The scene the frame loop runs now (nullptr before the first load).
    static Scene* Active();
    static std::string ActiveName();
};

template <class F>
void Scene::ForEachObject(F&& f, bool includeInactive) const {
    struct Walk {
        static bool Go(const GameObject& o, F& fn, bool all) {
            if (!all && !o.activeSelf()) return true;
            if (!fn(o)) return false;
            for (const auto& child : o.children())
                if (!Go(*child, fn, all)) return false;
            return true;
        }
    };
    for (const auto& root : rootObjects)
        if (!Walk::Go(*root, f, includeInactive)) return;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(
        [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

}  // namespace Engine
