#pragma once
// A stack of reusable objects that grows by a fixed batch when it runs dry.
#include <cstdint>
#include <functional>
#include <stack>
#include <vector>

namespace game {

template <class T>
class ObjectPool {
public:
    using Func = std::function<T()>;

    ObjectPool(int16_t count, Func fn) : count_(count), create_fn_(std::move(fn)) {
        std::vector<T> storage;
        storage.reserve(static_cast<size_t>(count_ > 0 ? count_ : 0));
        objects_ = std::stack<T, std::vector<T>>(std::move(storage));
        allocate();
    }

    void allocate() {
        for (int16_t i = 0; i < count_; ++i) objects_.push(create_fn_());
    }

    T pop() {
        if (objects_.empty()) allocate();
        if (objects_.empty()) return T{};  // a batch size of zero creates nothing
        T t = std::move(objects_.top());
        objects_.pop();
        return t;
    }

    // Takes the object back without any check (no bound, no duplicate test).
    void push(T obj) { objects_.push(std::move(obj)); }

    size_t size() const { return objects_.size(); }

private:
    int16_t count_;
    Func create_fn_;
    std::stack<T, std::vector<T>> objects_;
};

}  // namespace game
