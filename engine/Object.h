#pragma once
// Identity of scene objects and components, and handles that outlive them.
//
// Every GameObject and Component is an Object and owns one slot of a
// process-wide table of {pointer, generation}. A Ref<T> keeps the slot index
// and the generation it saw; when the target is freed the slot's generation
// moves on, so every Ref to it reads as gone (Get() returns nullptr) instead
// of dangling. Freed slots are reused with a new generation.
//
// Lifetime rules (single-threaded, the engine's main thread only):
//  - Objects are freed only at the end of a frame (see Scene::Destroy), so a
//    raw pointer obtained during a frame stays valid until that frame ends.
//  - Keep a Ref<T> for anything that must be reached in a later frame.

#include <cstdint>
#include <type_traits>

namespace Engine {

class Object {
public:
    Object();
    // A copy is a new identity: it gets its own slot, not the original's.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint32_t SlotIndex() const { return slotIndex; }
    std::uint32_t SlotGeneration() const { return slotGeneration; }

private:
    std::uint32_t slotIndex;
    std::uint32_t slotGeneration;
};

namespace Detail {
// The live Object in `index` if its generation is still `generation`.
Object* ResolveSlot(std::uint32_t index, std::uint32_t generation);
// Number of slots in use (for tests and leak checks).
std::size_t LiveSlotCount();
}  // namespace Detail

// A handle to an Object of type T that reads as gone once T is freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit, so `Ref<Foo> r = foo;` reads naturally
        if (target) {
            const Object* o = target;
            index = o->SlotIndex();
            generation = o->SlotGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr when it was freed or the Ref is empty.
    T* Get() const {
        if (generation == 0) return nullptr;
        return static_cast<T*>(Detail::ResolveSlot(index, generation));
    }
    // True while the target is alive.
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // Access for code that has just checked the Ref. On a gone target: aborts
    // in debug builds, throws std::logic_error in release builds.
    T* operator->() const;
    T& operator*() const { return *operator->(); }

    // The target as U when it is one (dynamic cast), else nullptr.
    template <class U>
    U* As() const {
        return dynamic_cast<U*>(Get());
    }

    bool operator==(const Ref& o) const { return index == o.index && generation == o.generation; }
    void Reset() {
        index = 0;
        generation = 0;
    }

private:
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = empty; live slots never have generation 0
};

// Aborts (debug builds) or throws std::logic_error (release builds).
[[noreturn]] void FailGoneRef();

template <class T>
T* Ref<T>::operator->() const {
    T* p = Get();
    if (!p) FailGoneRef();
    return p;
}

}  // namespace Engine
