#include "engine/Object.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {
struct Slot {
    Object* ptr = nullptr;
    std::uint32_t generation = 1;
};
struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};
SlotTable& Table() {
    static SlotTable table;
    return table;
}
}  // namespace

static void Acquire(Object* self, std::uint32_t& index, std::uint32_t& generation) {
    SlotTable& t = Table();
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].ptr = self;
    generation = t.slots[index].generation;
    ++t.live;
}

Object::Object() { Acquire(this, slotIndex, slotGeneration); }
Object::Object(const Object&) { Acquire(this, slotIndex, slotGeneration); }

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[slotIndex];
    s.ptr = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 marks an empty Ref
    t.freeList.push_back(slotIndex);
    --t.live;
}

namespace Detail {
Object* ResolveSlot(std::uint32_t index, std::uint32_t generation) {
    const SlotTable& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.ptr : nullptr;
}
std::size_t LiveSlotCount() { return Table().live; }
}  // namespace Detail

void FailGoneRef() {
    static constexpr const char* message = "Engine::Ref: the object it refers to has been destroyed";
#ifndef NDEBUG
    // A programmer error: stop here, where the stack still shows who held the
    // stale handle, instead of a thrown error that a frame step logs and drops.
    std::fprintf(stderr, "%s\n", message);
    std::abort();
#else
    throw std::logic_error(message);
#endif
}

}  // namespace Engine
