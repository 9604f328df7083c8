#pragma once
// Base of everything that lives in a scene (game objects and components), and the weak
// handle `Ref<T>` that the game keeps instead of raw pointers.
//
// Every object owns a slot in a global handle table; a handle stores (slot, generation).
// When the object is deleted the slot's generation moves on, so every handle to it reads
// empty from then on, and a reused slot never revives an old handle.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run, never reused (the game compares ids of objects it has seen).
    int GetInstanceID() const { return instanceId_; }
    uint32_t HandleSlot() const { return slot_; }
    uint32_t HandleGeneration() const;
    // Makes every handle to this object read empty now, although its memory stays
    // valid until the scene frees it at the end of the frame.
    void RetireHandle();

private:
    uint32_t slot_;
    int instanceId_;
};

namespace detail {
struct HandleSlot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
};
// A view of the handle table's slots, refreshed whenever the table grows. Plain values
// that start out zero, so a handle read before any object exists reads empty; read
// inline because every Ref::Get goes through here.
extern constinit HandleSlot* gHandleSlots;
extern constinit uint32_t gHandleSlotCount;

inline Object* LookupHandle(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= gHandleSlotCount) return nullptr;
    const HandleSlot& s = gHandleSlots[slot];
    return s.generation == generation ? s.ptr : nullptr;
}
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) { Reset(o.Get()); }

    void Reset(T* p = nullptr) {
        if (p) {
            slot_ = static_cast<const Object*>(p)->HandleSlot();
            gen_ = static_cast<const Object*>(p)->HandleGeneration();
            // Remember the exact subobject: T may sit at an offset inside the Object.
            ptr_ = p;
        } else {
            slot_ = 0;
            gen_ = 0;
            ptr_ = nullptr;
        }
    }
    T* Get() const { return (ptr_ && detail::LookupHandle(slot_, gen_)) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    // True when this handle was ever set, even if its target is gone now.
    bool WasSet() const { return ptr_ != nullptr; }

private:
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
    T* ptr_ = nullptr;
};

}  // namespace engine
