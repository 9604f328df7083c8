/*
 * Keeps what a NavAgent was last told to do, as a mode plus a target node or a fixed point. These
 * calls plan no path: they raise pending flags and NavMeshWorld, a friend, reads them. Enabling
 * registers the agent with that world and disabling removes it.
 */
#include "engine/nav/NavAgent.h"

#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

void NavAgent::SetTarget(Transform* node) {
    target.Reset(node);
    // Kept equal to target, so that lastTarget_ differs only after a direct write to the field.
    lastTarget_ = target;
    mode_ = node ? Dest::Node : Dest::None;
    requestPending_ = node != nullptr;
}

void NavAgent::SetDestination(const Vec3& point) {
    target.Reset();
    lastTarget_.Reset();
    point_ = point;
    mode_ = Dest::Point;
    requestPending_ = true;
}

void NavAgent::ClearDestination() {
    target.Reset();
    lastTarget_.Reset();
    mode_ = Dest::None;
    requestPending_ = false;
    reachedEnd_ = false;
    remaining_ = 0;
}

bool NavAgent::hasDestination() const {
    if (mode_ == Dest::Node) return static_cast<bool>(target);
    if (mode_ == Dest::None && target) return true;  // set in the template, not yet seen
    return mode_ == Dest::Point;
}

Vec3 NavAgent::destination() const {
    if (Transform* t = target.Get()) return t->position();
    return mode_ == Dest::Point ? point_ : (transform() ? transform()->position() : Vec3(0));
}

void NavAgent::SearchPath() {
    if (hasDestination()) requestPending_ = true;
}

void NavAgent::Warp(const Vec3& position) {
    warpTo_ = position;
    warpPending_ = true;
    if (transform()) {
        transform()->SetPosition(position);
        lastWritten_ = transform()->position();
    }
}

bool NavAgent::reachedDestination() const {
    if (!hasDestination() || !transform()) return false;
    const Vec3 here = transform()->position(), there = destination();
    const float flat = glm::length(Vec2(here.x - there.x, here.z - there.z));
    // Height is checked apart from ground distance: with height 2, a destination 3 units straight
    // above gives a flat distance of 0 but does not count as reached.
    return flat <= endReachedDistance + 1e-3f && std::abs(here.y - there.y) <= height;
}

void NavAgent::OnEnable() {
    if (Scene* s = scene()) s->GetSystem<NavMeshWorld>().Register(this);
}

void NavAgent::OnDisable() {
    if (Scene* s = scene())
        if (NavMeshWorld* w = s->FindSystem<NavMeshWorld>()) w->Unregister(this);
}

}  // namespace engine
