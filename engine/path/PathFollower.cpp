#include "engine/path/PathFollower.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void PathFollower::SetPath(BezierPath* p) {
    Unsubscribe();
    path.Reset(p);
    distanceTravelled = 0;
    if (isActiveAndEnabled()) Subscribe();
    Apply();
}

bool PathFollower::reachedEnd() const {
    const BezierPath* p = path.Get();
    if (!p || endOfPathMode != EndOfPathMode::Stop) return false;
    const float len = p->length();
    return speed >= 0 ? distanceTravelled >= len : distanceTravelled <= 0;
}

void PathFollower::Apply() {
    const BezierPath* p = path.Get();
    if (!p || !transform()) return;
    bool backward = false;
    FoldPathDistance(distanceTravelled, p->length(), endOfPathMode, &backward);
    const Vec3 pos = p->GetPointAtDistance(distanceTravelled, endOfPathMode);
    if (!alignRotation) {
        transform()->SetPosition(pos);
        return;
    }
    Vec3 dir = p->GetDirectionAtDistance(distanceTravelled, endOfPathMode);
    if (faceTravelDirection && (backward != (speed < 0))) dir = -dir;
    transform()->SetPositionAndRotation(pos, math::LookRotation(dir, math::Up()));
}

void PathFollower::OnEnable() { Subscribe(); }
void PathFollower::OnDisable() { Unsubscribe(); }

void PathFollower::Update() {
    if (subscribed_ != path) {  // the path field was changed directly
        Unsubscribe();
        Subscribe();
    }
    const BezierPath* p = path.Get();
    if (!p) return;
    distanceTravelled += speed * Time::deltaTime();
    // Keep the number small under Stop so a long wait at the end does not have to be
    // driven back before the follower moves again.
    if (endOfPathMode == EndOfPathMode::Stop) distanceTravelled = std::clamp(distanceTravelled, 0.f, p->length());
    Apply();
}

void PathFollower::Subscribe() {
    BezierPath* p = path.Get();
    subscribed_.Reset(p);
    if (!p) return;
    // The handle, not `this`, is captured: the path may outlive the follower by a frame.
    Ref<PathFollower> self(this);
    listenerId_ = p->AddChangedListener([self] {
        if (PathFollower* f = self.Get()) f->OnPathChanged();
    });
}

void PathFollower::Unsubscribe() {
    if (BezierPath* p = subscribed_.Get()) p->RemoveChangedListener(listenerId_);
    subscribed_.Reset();
    listenerId_ = 0;
}

void PathFollower::OnPathChanged() {
    const BezierPath* p = path.Get();
    if (!p || !transform()) return;
    distanceTravelled = p->GetClosestDistanceAlongPath(transform()->position());
}

}  // namespace engine
