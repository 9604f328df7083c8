#include "engine/scene/Object.h"

namespace engine {
namespace detail {
constinit HandleSlot* gHandleSlots = nullptr;
constinit uint32_t gHandleSlotCount = 0;
}  // namespace detail

namespace {
using Slot = detail::HandleSlot;
struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
};
HandleTable& Table() {
    // Never torn down: handles may still be read while other statics are destroyed, and
    // the inline lookup keeps a pointer into the slots.
    static HandleTable& t = *new HandleTable;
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
        detail::gHandleSlots = t.slots.data();
        detail::gHandleSlotCount = static_cast<uint32_t>(t.slots.size());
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

}  // namespace engine
