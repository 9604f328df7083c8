#include "engine/physics/ContactTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Active all the way up: during a deactivation the scene clears the root first, so the
// children of an object going away are not told of contacts ending with their parent.
bool ReallyActive(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        if (!g->activeInHierarchy() || g->isDestroyed()) return false;
    }
    return true;
}

// The objects whose components hear about `c`: its own and its body's.
int Receivers(Collider* c, GameObject* out[2]) {
    int n = 0;
    GameObject* go = c->gameObject();
    if (go && ReallyActive(go)) out[n++] = go;
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != go && ReallyActive(rb->gameObject()))
        out[n++] = rb->gameObject();
    return n;
}

template <class F>
void ForComponents(GameObject* go, F&& f) {
    // Callbacks may add or remove components: walk over handles taken beforehand.
    std::vector<Ref<Component>> comps;
    comps.reserve(go->components().size());
    for (auto& c : go->components()) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get(); c && c->isActiveAndEnabled()) f(c);
}

// Tells side `self` about contact with `other`.
// `leaving`: `other` is on its way out and its handle may read empty already; its memory
// stays valid until the end of the frame.
void Tell(Collider* self, Collider* other, bool enter, bool trigger, const Vec3& point, const Vec3& normalTowardSelf,
          const Vec3& relativeVelocity, bool leaving = false) {
    GameObject* receivers[2];
    int n = Receivers(self, receivers);
    Ref<Collider> otherRef(other);
    for (int i = 0; i < n; ++i) {
        ForComponents(receivers[i], [&](Component* c) {
            Collider* o = leaving ? other : otherRef.Get();
            if (!o) return;  // destroyed by an earlier callback
            if (trigger) {
                if (enter) c->OnTriggerEnter(o);
                else c->OnTriggerExit(o);
                return;
            }
            Collision col;
            col.collider = o;
            col.gameObject = o->gameObject();
            col.rigidbody = o->attachedRigidbody();
            col.point = point;
            col.normal = normalTowardSelf;
            col.relativeVelocity = relativeVelocity;
            if (enter) c->OnCollisionEnter(col);
            else c->OnCollisionExit(col);
        });
    }
}
}  // namespace

void ContactTracker::Report(Collider* a, Collider* b, bool trigger, const Vec3& point, const Vec3& normal, float depth,
                            const Vec3& velocityA, const Vec3& velocityB) {
    if (a == b) return;
    Vec3 n = normal, va = velocityA, vb = velocityB;
    if (a->GetInstanceID() > b->GetInstanceID()) {
        std::swap(a, b);
        std::swap(va, vb);
        n = -n;
    }
    Key key{a->GetInstanceID(), b->GetInstanceID()};
    Pair& p = current_[key];
    if (!p.a.WasSet()) {
        p.a.Reset(a);
        p.b.Reset(b);
        p.trigger = trigger;
    }
    if (depth < p.depth) {  // keep the deepest point of the pair
        p.depth = depth;
        p.point = point;
        p.normal = n;
        p.velocityA = va;
        p.velocityB = vb;
    }
}

std::vector<ContactTracker::OpenPair> ContactTracker::Unreported() const {
    std::vector<OpenPair> out;
    for (auto& [key, p] : open_) {
        if (current_.count(key)) continue;
        Collider* a = p.a.Get();
        Collider* b = p.b.Get();
        if (a && b) out.push_back({a, b, p.trigger});
    }
    return out;
}

bool ContactTracker::IsOpen(const Collider* a, const Collider* b) const {
    int ia = a->GetInstanceID(), ib = b->GetInstanceID();
    if (ia > ib) std::swap(ia, ib);
    return open_.count({ia, ib}) != 0;
}

void ContactTracker::Dispatch() {
    std::vector<Event> exits, enters;
    for (auto& [key, p] : open_) {
        auto it = current_.find(key);
        if (it == current_.end() || it->second.trigger != p.trigger) {
            if (p.delivered) exits.push_back({false, key, p});
        } else {
            it->second.delivered = p.delivered;  // still touching: carry the state over
        }
    }
    for (auto& [key, p] : current_) {
        auto it = open_.find(key);
        if (it == open_.end() || it->second.trigger != p.trigger) enters.push_back({true, key, p});
    }
    open_.swap(current_);
    current_.clear();

    for (const Event& e : exits) Send(e, true, true);
    for (const Event& e : enters) {
        // An earlier callback may have ended this pair (a collider disabled or destroyed).
        auto it = open_.find(e.key);
        if (it == open_.end() || it->second.delivered || it->second.trigger != e.pair.trigger) continue;
        it->second.delivered = true;
        Send(e, true, true);
    }
}

void ContactTracker::Send(const Event& e, bool toA, bool toB) {
    const Pair& p = e.pair;
    Collider* a = p.a.Get();
    Collider* b = p.b.Get();
    if (!a || !b) return;
    if (toA) Tell(a, b, e.enter, p.trigger, p.point, p.normal, p.velocityB - p.velocityA);
    // The first side's callbacks may have destroyed the second.
    a = p.a.Get();
    b = p.b.Get();
    if (toB && a && b) Tell(b, a, e.enter, p.trigger, p.point, -p.normal, p.velocityA - p.velocityB);
}

void ContactTracker::ColliderGone(Collider* c) {
    const int id = c->GetInstanceID();
    std::vector<Event> exits;
    for (auto it = open_.begin(); it != open_.end();) {
        if (it->first.first == id || it->first.second == id) {
            if (it->second.delivered) exits.push_back({false, it->first, it->second});
            it = open_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = current_.begin(); it != current_.end();)
        it = (it->first.first == id || it->first.second == id) ? current_.erase(it) : std::next(it);
    // Only the side that stays hears of it. The leaving collider's handle may already read
    // empty (its object is being destroyed), so pass the pointer we were given.
    for (const Event& e : exits) {
        const Pair& p = e.pair;
        bool leavingIsA = e.key.first == id;
        Collider* stay = leavingIsA ? p.b.Get() : p.a.Get();
        if (!stay) continue;
        if (leavingIsA) Tell(stay, c, false, p.trigger, p.point, -p.normal, p.velocityA - p.velocityB, true);
        else Tell(stay, c, false, p.trigger, p.point, p.normal, p.velocityB - p.velocityA, true);
    }
}

}  // namespace engine
