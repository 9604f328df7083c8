#pragma once
// What a component learns about a collision it takes part in (OnCollisionEnter/Exit).
// Everything here describes the OTHER side; the pointers are valid during the callback
// only (keep Ref<T> handles if you need them later).
#include "engine/scene/MathTypes.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;     // the other collider
    GameObject* gameObject = nullptr; // the object holding the other collider
    Rigidbody* rigidbody = nullptr;   // the body the other collider belongs to (null: static)
    Vec3 point{0};                    // deepest contact point, world space
    Vec3 normal{0};                   // contact normal, pointing from the other side toward the receiver
    Vec3 relativeVelocity{0};         // other's velocity minus the receiver's, just before the step
};

}  // namespace engine
