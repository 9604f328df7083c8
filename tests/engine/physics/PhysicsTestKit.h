/*
 * Lets a test set up a contact in a few calls: make an object, give it a body if it needs one, add
 * a collider, then step the scene and read the log. The builders return the new component so that
 * a test can adjust it before the first step. The recorder keeps only a pointer to the test's
 * vector, so that vector has to outlive the objects writing to it.
 */
#pragma once
// Small builders and a contact recorder shared by the physics tests.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Writes "<object> <event> <other object>" lines into a shared log.
struct ContactLog : Component {
    // Must be set before the first contact event, because Note uses it unchecked. MakeObject does
    // so as it adds the component.
    std::vector<std::string>* log = nullptr;
    Collision lastCollision;
    // Gives lines such as "tank trigger+ wall". It reads the other object's name during the
    // callback, so that object must still exist even when it is the one leaving.
    void Note(const char* what, Collider* other) { log->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name()); }
    void OnTriggerEnter(Collider* o) override { Note("trigger+", o); }
    void OnTriggerExit(Collider* o) override { Note("trigger-", o); }
    void OnCollisionEnter(const Collision& c) override {
        // Kept so that a test can look at the contact's details afterwards. An exit does not
        // overwrite it.
        lastCollision = c;
        Note("collision+", c.collider);
    }
    void OnCollisionExit(const Collision& c) override { Note("collision-", c.collider); }
};

enum class Kind { Static, Kinematic, Dynamic };

inline GameObject* MakeObject(Scene& s, const std::string& name, const Vec3& pos, std::vector<std::string>* log,
                              Transform* parent = nullptr) {
    GameObject* go = s.CreateGameObject(name, parent);
    go->transform()->SetPosition(pos);
    // With a null log no recorder is added, and the object's events go unrecorded.
    if (log) go->AddComponent<ContactLog>()->log = log;
    return go;
}

inline Rigidbody* AddBody(GameObject* go, Kind kind, bool gravity = false) {
    // A static object is one without a rigidbody, so there is nothing to return and callers must
    // not use the result.
    if (kind == Kind::Static) return nullptr;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = kind == Kind::Kinematic;
    rb->useGravity = gravity;
    return rb;
}

inline BoxCollider* AddBox(GameObject* go, const Vec3& size, bool trigger = false) {
    auto* b = go->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
}

inline SphereCollider* AddSphere(GameObject* go, float radius, bool trigger = false) {
    auto* c = go->AddComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
}

// Each step is a full scene tick of 0.02 seconds, so objects waiting to be destroyed also go
// during these steps.
inline void Steps(Scene& s, int n) {
    for (int i = 0; i < n; ++i) s.Tick(0.02f);
}

inline int Count(const std::vector<std::string>& log, const std::string& line) {
    // Counts exact matches of the whole line, each comparison adding 0 or 1.
    int n = 0;
    for (auto& l : log) n += l == line;
    return n;
}

}  // namespace physics_test
