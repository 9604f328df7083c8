/*
 * Turns a quest into one live object to drive at. KindOf reduces the quest to a kind, and Pick
 * runs Nearest over the stage's list for that kind with a matching filter, then fills a Target.
 * Only a vehicle carries state from one call to the next: its speed comes from where it stood at
 * the last call, so Pick has to run once per frame with that frame's dt.
 */
#include "app/AutopilotTargets.h"

#include "engine/scene/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "game/data/QuestData.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/play/TankHealth.h"
#include "game/quest/QuestRules.h"
#include "game/stage/Item_SupplyBox.h"
#include "game/stage/Stage.h"

#include <algorithm>

namespace app {

namespace {
// Distance over the ground: height is left out, so a target on a slope is not ranked as farther
// away.
float Flat(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

// Classes without an IsDie() compile too and count as standing, which lets Nearest serve every
// list.
template <class C>
bool Down(const C& c) {
    if constexpr (requires { c.IsDie(); }) return c.IsDie();
    return false;
}

// The nearest entry of a registry that `fits`: live objects of the open areas only (a
// spawn point of a closed area has built nothing yet).
template <class C, class Fits>
C* Nearest(std::vector<engine::Ref<C>>& list, const engine::Vec3& from, Fits fits) {
    C* best = nullptr;
    float bestD = 0;
    for (auto& ref : list) {
        C* c = ref.Get();
        if (!c || Down(*c) || !c->gameObject()->activeInHierarchy() || !fits(*c)) continue;
        const float d = Flat(c->transform()->position(), from);
        // The strict comparison keeps the earlier entry when two are equally far. `best` is tested
        // for null first because bestD means nothing until an entry has been taken.
        if (!best || d < bestD) {
            best = c;
            bestD = d;
        }
    }
    return best;
}
}  // namespace

AutopilotTargets::Kind AutopilotTargets::KindOf(const game::QuestData* q) {
    // Supply boxes belong to GetItem quests, so they are tested before the next line turns away
    // everything but Kill quests.
    if (game::QuestRules::Is(q, game::QuestType::GetItem, game::QuestGoalType::SupplyBox)) return Kind::SupplyBox;
    if (!q || q->QuestType != game::QuestType::Kill) return Kind::None;
    if (game::QuestRules::IsEnemyKillGoal(q->QuestGoalType)) return Kind::Enemy;
    if (q->QuestGoalType == game::QuestGoalType::Vehicle) return Kind::Vehicle;
    if (q->QuestGoalType == game::QuestGoalType::Prison) return Kind::Prison;
    if (game::QuestRules::IsBossGoal(q->QuestGoalType)) return Kind::Boss;
    return Kind::None;
}

std::optional<AutopilotTargets::Target> AutopilotTargets::Pick(game::Stage& stage, const game::QuestData* q,
                                                                const engine::Vec3& from, float dt) {
    Target t;
    t.kind = KindOf(q);
    engine::Component* found = nullptr;
    switch (t.kind) {
        case Kind::Enemy:
            found = Nearest(stage.enemyList, from, [&](const game::Enemy& e) {
                return game::QuestRules::KillGoal(e.enemyInfo.enemyType) == q->QuestGoalType &&
                       e.enemyInfo.level >= q->GoalLevel;
            });
            break;
        case Kind::Vehicle: found = Nearest(stage.supplyVehicleList, from, [](const game::EnemyVehicle&) { return true; }); break;
        case Kind::Prison:
            if (game::EnemyPrison* p = Nearest(stage.prisonList, from, [](const game::EnemyPrison&) { return true; })) {
                found = p;
                t.inRange = p->isTarget;
            }
            break;
        case Kind::Boss:
            if (game::EnemyBoss* b = Nearest(stage.enemyBossList, from, [&](const game::EnemyBoss& b) {
                    return game::QuestRules::BossGoalMatches(q->QuestGoalType, engine::EnumName(b.bossInfo.bossType));
                })) {
                found = b;
                t.appeared = b->isBossAppear;
                t.inRange = b->isTarget;
                // Without a health component, or with a maxHp of 0, the share keeps its default of
                // 1 and nothing is divided by zero.
                if (game::TankHealth* h = b->tankHealth.Get(); h && h->maxHp > 0) t.health = h->m_CurrentHealth / h->maxHp;
            }
            break;
        case Kind::SupplyBox:
            // A box on its parachute or refilling cannot be taken yet.
            found = Nearest(stage.supplyBoxList, from, [](const game::Item_SupplyBox& b) {
                return !b.isGet && b.remainRespawnTime <= 0;
            });
            break;
        case Kind::None: break;
    }
    if (!found) {
        // With no target the followed truck is forgotten, so the next one found starts with no
        // speed.
        followed_.Reset();
        return std::nullopt;
    }
    t.transform = found->transform();
    t.position = t.meet = t.transform->position();
    // The measured speed only holds for the same truck and a dt above 0; otherwise lastPos_ may
    // belong to another truck, and the velocity restarts at zero. At dt 0.05 the newest speed gets
    // a weight of 0.2; from 0.25 s up it replaces the old one outright.
    if (t.kind == Kind::Vehicle) {
        // Its speed over the last frame, smoothed: the route's bends turn it gradually.
        if (followed_.Get() == found && dt > 0)
            velocity_ = glm::mix(velocity_, (t.position - lastPos_) / dt, std::min(1.f, dt * 4.f));
        else
            velocity_ = engine::Vec3(0);
        followed_.Reset(found);
        lastPos_ = t.position;
        // With the defaults, a truck 12 units away is led by 12 / 6 = 2 s, so at 3 units a second
        // it is met 6 units ahead. At 30 units the 5 s are cut to 4.
        const float lead = std::min(maxLead, Flat(t.position, from) / tankSpeed);
        t.meet = t.position + engine::Vec3(velocity_.x, 0, velocity_.z) * lead;
    } else {
        followed_.Reset();
    }
    return t;
}

}  // namespace app
