/*
 * Computes world transforms from the parent chain and keeps the tree of objects that own their
 * components and children. World values are not cached: a changed local value shows at the next
 * query, and a query costs a walk to the root. SetParent moves the owning pointer from one child
 * list to another. It and SetActive compare the effective active state before and after, and tell
 * the scene only when it differs.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/Internal.h"
#include "engine/Scene.h"

namespace Engine {

namespace {
struct TRS {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};

// World position, rotation and scale of a transform, in one pass up the chain.
TRS WorldOf(const Transform& t) {
    // Collected from the object upward but combined from the root downward, because a step needs
    // the finished world values of its parent. The chain must fit in 64 levels for the walk to
    // reach the root.
    const Transform* chain[64];
    int depth = 0;
    for (const Transform* p = &t; p && depth < 64; p = p->parent()) chain[depth++] = p;
    TRS w;
    for (int i = depth - 1; i >= 0; --i) {
        const Transform& c = *chain[i];
        // Position comes first, while w still holds the parent's rotation and scale. With a parent
        // at (10, 0) turned by 90 degrees and scaled by 2, local (1, 0) becomes (2, 0), then (0,
        // 2), then world (10, 2).
        w.position = w.position + w.rotation.Rotate(Vector3::Scale(w.scale, c.localPosition));
        w.rotation = w.rotation * c.localRotation;
        w.scale = Vector3::Scale(w.scale, c.localScale);
    }
    return w;
}

// An axis scaled to zero has no inverse; mapping it to 0 keeps infinities and NaN out of the local
// values.
float SafeInv(float v) { return v == 0.f ? 0.f : 1.f / v; }
Vector3 InvScale(Vector3 s) { return {SafeInv(s.x), SafeInv(s.y), SafeInv(s.z)}; }
}  // namespace

// ---- Transform

void Transform::GetWorld(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    const TRS w = WorldOf(*this);
    position = w.position;
    rotation = w.rotation;
    scale = w.scale;
}

Vector3 Transform::position() const { return WorldOf(*this).position; }
Quaternion Transform::rotation() const { return WorldOf(*this).rotation; }
Vector3 Transform::lossyScale() const { return WorldOf(*this).scale; }

void Transform::SetPosition(Vector3 world) {
    if (Transform* p = parent()) {
        const TRS pw = WorldOf(*p);
        // Undoes the parent's steps in reverse: translation, rotation, then scale. Under an
        // unturned parent at x = 10 with scale 2, world x = 14 becomes local 2.
        localPosition = Vector3::Scale(InvScale(pw.scale), pw.rotation.Inverse().Rotate(world - pw.position));
    } else {
        localPosition = world;
    }
}

// Under a parent the product is normalized, so rounding does not build up in the stored
// quaternion; a root stores the value as given.
void Transform::SetRotation(Quaternion world) {
    if (Transform* p = parent())
        localRotation = (p->rotation().Inverse() * world).Normalized();
    else
        localRotation = world;
}

Bounds Transform::RectBounds(Vector2 corner, Vector2 size) const {
    const float xs[2] = {corner.x, corner.x + size.x};
    const float ys[2] = {corner.y, corner.y + size.y};
    const float inf = std::numeric_limits<float>::max();
    Vector3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    // All four corners are needed, since a turn can make any of them the extreme one: a unit
    // square at 45 degrees needs a box about 1.41 wide.
    for (float x : xs)
        for (float y : ys) {
            const Vector3 w = TransformPoint({x, y, 0});
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    return {(lo + hi) * 0.5f, hi - lo};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const TRS w = WorldOf(*this);
    return w.position + w.rotation.Rotate(Vector3::Scale(w.scale, local));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const TRS w = WorldOf(*this);
    return Vector3::Scale(InvScale(w.scale), w.rotation.Inverse().Rotate(world - w.position));
}

Transform* Transform::parent() const { return owner->parentObject ? &owner->parentObject->transform() : nullptr; }
std::size_t Transform::childCount() const { return owner->ownChildren.size(); }
Transform& Transform::GetChild(std::size_t index) const {
    if (index >= owner->ownChildren.size())
        throw std::out_of_range("Transform::GetChild: index " + std::to_string(index) + " of " +
                                std::to_string(owner->ownChildren.size()) + " children");
    return owner->ownChildren[index]->transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *owner;
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    // Setting the same parent again changes nothing, not even the place among the siblings.
    if (target == self.parentObject) return;
    // The walk starts at the target itself, so an object cannot become its own parent either. Both
    // checks come before any change, and a throw leaves the tree as it was.
    for (GameObject* p = target; p; p = p->parentObject)
        if (p == &self)
            throw std::invalid_argument("Transform::SetParent: '" + self.name +
                                        "' cannot become a child of its own descendant");
    if (target && &target->scene() != &self.scene())
        throw std::invalid_argument("Transform::SetParent: objects of different scenes");

    // World values and active state depend on the old parent, so they must be read before the
    // move.
    const TRS world = WorldOf(*this);
    const bool wasActive = self.activeInHierarchy();
    Scene& scene = self.scene();

    auto& from = self.parentObject ? self.parentObject->ownChildren : scene.rootObjects;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &self; });
    // Ownership is taken out before the slot is erased; erasing a slot that still owned the object
    // would destroy it.
    std::unique_ptr<GameObject> moved = std::move(*it);
    from.erase(it);
    auto& to = target ? target->ownChildren : scene.rootObjects;
    to.push_back(std::move(moved));
    self.parentObject = target;

    if (worldPositionStays) {
        if (target) {
            const TRS pw = WorldOf(target->transform());
            localPosition =
                Vector3::Scale(InvScale(pw.scale), pw.rotation.Inverse().Rotate(world.position - pw.position));
            localRotation = (pw.rotation.Inverse() * world.rotation).Normalized();
            // A world scale of 3 under a parent scale of 2 gives local 1.5.
            localScale = Vector3::Scale(world.scale, InvScale(pw.scale));
        } else {
            localPosition = world.position;
            localRotation = world.rotation;
            localScale = world.scale;
        }
    }
    // Told last, when the tree and local values are settled, because the scene may run pending
    // Awake steps that look at them.
    const bool nowActive = self.activeInHierarchy();
    if (wasActive != nowActive) scene.OnActiveChanged(self, nowActive);
}

// ---- GameObject

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), ownerScene(&scene) {}

GameObject::~GameObject() {
    // Children go first. Then the routines of all components stop while those components still
    // exist, so that no routine outlives a sibling it may use.
    ownChildren.clear();
    for (auto& c : ownComponents) c->StopAllRoutines();
    ownComponents.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parentObject)
        if (!o->active) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (active == value) return;
    // Under an inactive ancestor both states are false: the own flag changes, but the scene hears
    // nothing.
    const bool before = activeInHierarchy();
    active = value;
    const bool after = activeInHierarchy();
    if (before != after) ownerScene->OnActiveChanged(*this, after);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set before the scene is told, since Awake may run in that call and use
    // gameObject().
    c.owner = this;
    ownComponents.push_back(std::move(component));
    ownerScene->OnComponentAttached(c);
}

bool GameObject::SendMessage(std::string_view message) {
    bool handled = false;
    // Components added by a handler are not called for this message.
    const std::size_t n = ownComponents.size();
    // Indexing survives a reallocation when a handler adds components, and the second test covers
    // a list that has shrunk.
    for (std::size_t i = 0; i < n && i < ownComponents.size(); ++i) {
        Component* c = ownComponents[i].get();
        // OnMessage stands left of ||, so it is called even when an earlier component has handled
        // the message.
        Detail::Guarded(c, "OnMessage", [&] { handled = c->OnMessage(message) || handled; });
    }
    return handled;
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (const auto& c : ownChildren)
        if (c->name == childName) return c.get();
    return nullptr;
}

}  // namespace Engine
