#pragma once
// Which pairs of colliders touch, step to step, and the enter/exit callbacks that follow.
// The physics world reports every touching pair after a step; the tracker compares with
// the pairs open before and calls the components of both sides: exits first, then
// enters, each in a fixed order (by the colliders' instance ids), so runs repeat exactly.
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Component;
class GameObject;

class ContactTracker {
public:
    // One touching pair seen this step. `normal` points from b toward a.
    void Report(Collider* a, Collider* b, bool trigger, const Vec3& point, const Vec3& normal, float depth,
                const Vec3& velocityA, const Vec3& velocityB);
    // Compares this step's pairs with the open ones and sends the callbacks.
    void Dispatch();
    // A collider is going away: its open pairs end now and the other side of each is told.
    void ColliderGone(Collider* c);
    // Drops everything without callbacks (the world is being torn down).
    void Clear() { open_.clear(); current_.clear(); }
    size_t OpenCount() const { return open_.size(); }
    // Open pairs not reported since the last Dispatch, with their kind.
    struct OpenPair {
        Collider* a;
        Collider* b;
        bool trigger;
    };
    std::vector<OpenPair> Unreported() const;
    bool IsOpen(const Collider* a, const Collider* b) const;

private:
    using Key = std::pair<int, int>;  // instance ids, smaller first
    struct Pair {
        Ref<Collider> a, b;  // a has the smaller id
        bool trigger = false;
        bool delivered = false;  // its enter has been sent
        Vec3 point{0}, normal{0}, velocityA{0}, velocityB{0};
        float depth = 1e30f;
    };
    struct Event {
        bool enter;
        Key key;
        Pair pair;
    };
    void Send(const Event& e, bool toA, bool toB);

    std::map<Key, Pair> open_;
    std::map<Key, Pair> current_;
};

}  // namespace engine
