/*
 * Turns an explosion into at most two forces on one body: a radial push that fades with distance,
 * and a separate upward one.
 */
#include "game/core/RigidbodyExt.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace game {

void RigidbodyExt::AddExplosionForce2(engine::Rigidbody* body, float explosionForce, const engine::Vec3& explosionPosition,
                                      float explosionRadius, float upliftModifier, bool /*explosion*/) {
    if (!body || !(explosionRadius > 0) || !std::isfinite(explosionRadius)) return;
    const engine::Vec3 away = body->transform()->position() - explosionPosition;
    const float distance = glm::length(away);
    if (distance > 1e-6f) {
        // The length includes z, so a body offset in depth gets a weaker push in x and y.
        const engine::Vec3 n = away / distance;
        // With a radius of 4, a body 3 away gets 1 - 3/4 = 0.25 of the force.
        const float falloff = std::max(0.f, 1 - distance / explosionRadius);
        const float push = explosionForce * falloff;
        if (push != 0) body->AddForce(engine::Vec3(n.x * push, n.y * push, 0));
    }
    if (upliftModifier != 0) body->AddForce(engine::Vec3(0, explosionForce * (1 - upliftModifier / explosionRadius), 0));
}

}  // namespace game
