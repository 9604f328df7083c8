/*
 * Makes a curved shot from a chain of waypoints. SetPath moves the last one onto the target,
 * shifts those between, copies the positions to a separate route object and sets a bullet to
 * follow it. Route and builder are then both scheduled for destruction.
 */
#include "game/play/FirePath.h"

#include "engine/path/BezierPath.h"
#include "engine/path/PathFollower.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/play/Bullet.h"

namespace game {

namespace {
constexpr float kWobble = 0.5f;
constexpr float kPathLifetime = 5.f;
constexpr float kBuilderLifetime = 5.1f;
}  // namespace

engine::GameObject* FirePath::SetPath(const engine::Vec3& targetPos, const engine::TemplateRef& bullet,
                                      std::shared_ptr<DamageInfo> info) {
    std::vector<engine::Vec3> points;
    // With four waypoints, 0 stays as the start, 1 and 2 wobble and 3 takes the target position.
    // Missing ones add no point, and fewer than two points make no shot.
    for (size_t i = 0; i < waypoints.size(); ++i) {
        engine::Transform* w = waypoints[i].Get();
        if (!w) continue;
        if (i > 0) {
            if (i + 1 == waypoints.size()) {
                w->SetPosition(targetPos);
            } else {
                // A little wobble so two shots never fly the same arc.
                engine::Vec3 p = w->position();
                p.x += engine::Random::Range(-kWobble, kWobble);
                p.y += engine::Random::Range(-kWobble, kWobble);
                w->SetPosition(p);
            }
        }
        points.push_back(w->position());
    }
    engine::GameObject* result = nullptr;
    auto tpl = bullet.Get();
    if (points.size() >= 2 && tpl) {
        engine::GameObject* pathObj = scene()->CreateGameObject("FirePath_Route");
        auto* path = pathObj->AddComponent<engine::BezierPath>();
        path->useChildren = false;
        path->SetWorldPoints(points);
        engine::Transform* start = waypoints.front().Get();
        // If the first waypoint is gone, the bullet starts at the first one still present, with
        // the fallback rotation.
        result = engine::Instantiate(tpl, points.front(), start ? start->rotation() : engine::Quat(1, 0, 0, 0));
        if (result) {
            if (Bullet* b = result->GetComponent<Bullet>()) b->Init(info);
            auto* follower = result->GetOrAddComponent<engine::PathFollower>();
            follower->endOfPathMode = engine::EndOfPathMode::Stop;
            follower->SetPath(path);
        }
        // Also reached when no bullet could be built, so the route object does not stay behind.
        engine::Destroy(pathObj, kPathLifetime);
    }
    // Runs on every outcome, so a builder that made no shot is removed too.
    engine::Destroy(gameObject(), kBuilderLifetime);
    return result;
}

}  // namespace game
