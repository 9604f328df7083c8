#include "app/AutopilotBoss.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/play/BulletSkill.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"

#include <cmath>

namespace app {

namespace {
engine::Vec3 FlatDir(const engine::Vec3& from, const engine::Vec3& to) {
    engine::Vec3 d = to - from;
    d.y = 0;
    const float l = glm::length(d);
    return l > 1e-4f ? d / l : engine::Vec3(1, 0, 0);
}
}  // namespace

std::optional<engine::Vec3> AutopilotBoss::Escape(const std::vector<Area>& areas, const engine::Vec3& pos, float margin) {
    for (const Area& a : areas) {
        engine::Vec3 d = pos - a.at;
        d.y = 0;
        if (glm::length(d) >= a.radius + margin) continue;
        // Straight out through the nearer edge: the area's middle hurts as much as its rim.
        return a.at + FlatDir(a.at, pos) * (a.radius + margin + 2.f);
    }
    return std::nullopt;
}

std::optional<engine::Vec3> AutopilotBoss::Goal(engine::Scene& scene, game::Player& player, const engine::Vec3& boss,
                                                float bossHealth, float dt) {
    const engine::Vec3 pos = player.transform()->position();
    const float fromBoss = glm::length(engine::Vec2(pos.x - boss.x, pos.z - boss.z));
    if (fromBoss >= retreatDistance && !retreating_) safe_ = pos;
    if (game::TankHealth* h = player.tankHealth.Get(); h && h->maxHp > 0) {
        const float share = h->m_CurrentHealth / h->maxHp;
        if (!retreating_ && fromBoss >= retreatDistance && fromBoss < approachDistance && share < engageHealth) {
            retreating_ = true;  // not yet in the fight: it is met whole
        } else if (!retreating_ && share < (bossHealth < finishHealth ? lastStand : lowHealth)) {
            retreating_ = true;
            ++retreats_;
        } else if (retreating_ && share >= healedHealth) {
            retreating_ = false;
        }
    }
    scanTimer_ -= dt;
    if (scanTimer_ <= 0) {
        scanTimer_ = scanInterval;
        areas_.clear();
        for (game::BulletSkill* s : scene.FindObjectsOfType<game::BulletSkill>())
            areas_.push_back({s->transform()->position(), s->m_ExplosionRadius});
    }
    if (auto out = Escape(areas_, pos, 1.5f)) return *out;
    if (retreating_) {
        if (fromBoss >= retreatDistance) return std::nullopt;  // out of reach: stand and mend
        return safe_ ? *safe_ : boss + FlatDir(boss, pos) * retreatDistance;
    }
    // A point a little ahead on the circle round the boss: steering for it drives the circle.
    // A circle that runs into a wall or scenery turns back, so the tank sweeps the open arc.
    checkTimer_ += dt;
    if (checkTimer_ >= stuckCheck) {
        if (glm::length(engine::Vec2(pos.x - checkPos_.x, pos.z - checkPos_.z)) < stuckMove) orbitSign_ = -orbitSign_;
        checkTimer_ = 0;
        checkPos_ = pos;
    }
    const engine::Vec3 out = FlatDir(boss, pos);
    float a = std::atan2(out.z, out.x) + orbitStep * orbitSign_;
    // The arc stays on the side the tank came in from: behind a boss may lie a closed area,
    // and driving into one sends the tank back to the start.
    if (safe_) {
        const engine::Vec3 home = FlatDir(boss, *safe_);
        const float base = std::atan2(home.z, home.x);
        const float off = std::remainder(a - base, 2.f * static_cast<float>(M_PI));
        if (std::abs(off) > orbitArc) {
            orbitSign_ = off > 0 ? -1.f : 1.f;
            a = base + std::copysign(orbitArc, off);
        }
    }
    return boss + engine::Vec3(std::cos(a), 0, std::sin(a)) * orbitRadius;
}

}  // namespace app
