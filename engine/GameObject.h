#pragma once
// GameObject: a named node of the scene with a transform, an active flag,
// components and children. The scene owns root objects; each object owns its
// components and its children. Create objects through Scene::CreateObject or
// Scene::Instantiate, destroy them through Scene::Destroy (end of frame).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {

class Component;
class GameObject;
class Scene;

// Position, rotation and scale relative to the parent (local) and to the
// world. World values are computed on demand from the parent chain:
//   world position = parent rotation * (parent scale ⊙ local position) + parent position
//   world rotation = parent rotation * local rotation
//   world scale    = parent scale ⊙ local scale   (no shear)
class Transform {
public:
    explicit Transform(GameObject& object) : owner(&object) {}

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};

    // World position, rotation and scale in one walk up the parent chain.
    void GetWorld(Vector3& position, Quaternion& rotation, Vector3& scale) const;
    Vector3 position() const;         // world
    Quaternion rotation() const;      // world
    Vector3 lossyScale() const;       // world
    void SetPosition(Vector3 world);  // keeps the world position, changes local
    void SetRotation(Quaternion world);

    // Rotation about z in degrees, local or world.
    float localZDegrees() const { return localRotation.ZDegrees(); }
    void SetLocalZDegrees(float degrees) { localRotation = Quaternion::EulerZ(degrees); }

    // Points between this object's space and the world.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // The world box holding the rectangle of this object's plane z = 0 with
    // its lower-left corner at `corner` and of size `size` (local units).
    Bounds RectBounds(Vector2 corner, Vector2 size) const;

    GameObject& gameObject() const { return *owner; }
    Transform* parent() const;  // nullptr for a root object
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    // Moves this object under `newParent` (nullptr: to the scene root), as the
    // last child. With worldPositionStays the world position/rotation/scale
    // are kept, otherwise the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

private:
    GameObject* owner;
};

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    std::string name;
    Transform& transform() { return ownTransform; }
    const Transform& transform() const { return ownTransform; }
    Scene& scene() const { return *ownerScene; }

    // The own flag, and the effective one (this and every ancestor active).
    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    // Switching off stops the routines of every component in this subtree
    // that becomes inactive; switching on runs pending Awake steps.
    void SetActive(bool value);

    // Creates a component of type T on this object; Awake runs at once when
    // the object is active in the hierarchy (deferred while a scene builder or
    // a clone is being put together). The reference is valid until the
    // component is destroyed.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // The first component of type T (or derived from it), or nullptr.
    // Components awaiting destruction are still found until the frame ends.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return ownComponents; }

    // Calls OnMessage(name) on every component of this object; returns
    // whether any of them handled it.
    bool SendMessage(std::string_view name);

    // Children in order (owned).
    const std::vector<std::unique_ptr<GameObject>>& children() const { return ownChildren; }
    GameObject* parent() const { return parentObject; }
    // First child (direct) with this name, or nullptr.
    GameObject* FindChild(std::string_view childName) const;

    // True once Scene::Destroy was asked for this object or an ancestor.
    bool IsDestroyPending() const { return destroyPending; }

private:
    friend class Transform;
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);

    Scene* ownerScene;
    Transform ownTransform{*this};
    bool active = true;
    bool destroyPending = false;
    GameObject* parentObject = nullptr;  // non-owning, maintained by Transform::SetParent
    std::vector<std::unique_ptr<Component>> ownComponents;
    std::vector<std::unique_ptr<GameObject>> ownChildren;
};

}  // namespace Engine

#include "engine/Component.h"

namespace Engine {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : ownComponents)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : ownComponents)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : ownChildren)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : ownChildren)
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace Engine
