#pragma once
// Helpers on rigid bodies that the game adds to the engine's.
#include "engine/scene/MathTypes.h"

namespace engine {
class Rigidbody;
}

namespace game {

class RigidbodyExt {
public:
    // Pushes `body` away from `explosionPosition` (the parts of a tank's crew character
    // when it dies). The push is `explosionForce` at the centre, falling off linearly to
    // nothing at `explosionRadius`, and acts across the screen and upward only (x and y):
    // the parts never fly at the camera. A non-zero `upliftModifier` adds the upward
    // force explosionForce x (1 - upliftModifier / explosionRadius) on top. `explosion`
    // is kept for the callers and changes nothing.
    //
    // A body beyond the radius is left alone rather than pulled in, a body exactly at
    // the centre gets only the uplift (it has no direction away), and a radius that is
    // not positive pushes nothing.
    static void AddExplosionForce2(engine::Rigidbody* body, float explosionForce, const engine::Vec3& explosionPosition,
                                   float explosionRadius, float upliftModifier, bool explosion);
};

}  // namespace game
