#include "engine/scene/Object.h"

namespace engine {
namespace {
struct Slot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
};
struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
};
HandleTable& Table() {
    static HandleTable t;
    return t;
}
}  // namespace

Object::Object() {
    auto& t = Table();
    if (!t.freeSlots.empty()) {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot_].ptr = this;
    instanceId_ = t.nextInstanceId++;
}

Object::~Object() { RetireHandle(); }

void Object::RetireHandle() {
    if (slot_ == 0) return;
    auto& t = Table();
    t.slots[slot_].ptr = nullptr;
    ++t.slots[slot_].generation;
    t.freeSlots.push_back(slot_);
    slot_ = 0;
}

uint32_t Object::HandleGeneration() const { return slot_ ? Table().slots[slot_].generation : 0; }

namespace detail {
Object* LookupHandle(uint32_t slot, uint32_t generation) {
    auto& t = Table();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.ptr : nullptr;
}
}  // namespace detail

}  // namespace engine
