/*
 * Searches the stage for the things a quest refers to and returns them as plain pointers, or null
 * or an empty list when nothing fits. Distances are measured in a straight line from the `from`
 * point given by the caller. KillTarget covers prisons and vehicles itself and passes other goals
 * to Boss; nothing is remembered between calls.
 */
#include "game/quest/QuestTargets.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/EnumNames.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/quest/QuestRules.h"
#include "game/stage/Item_SupplyBox.h"
#include "game/stage/Stage.h"
#include "game/stage/StageBuild.h"

#include <algorithm>

namespace game::QuestTargets {

namespace {
float Dist(const engine::Transform* t, const engine::Vec3& from) { return glm::length(t->position() - from); }

// The `!best` test accepts the first living candidate whatever its distance, so bestD needs no
// large starting value. On equal distances the one found first stays.
template <class C>
engine::Transform* NearestAlive(Stage& stage, const engine::Vec3& from) {
    engine::Transform* best = nullptr;
    float bestD = 0;
    for (C* c : stage.gameObject()->GetComponentsInChildren<C>(false)) {
        if (c->IsDie()) continue;
        const float d = Dist(c->transform(), from);
        if (!best || d < bestD) {
            best = c->transform();
            bestD = d;
        }
    }
    return best;
}
}  // namespace

engine::Transform* Building(Stage& stage, BuildType type, const engine::Vec3& from) {
    StageBuild* b = nullptr;
    switch (type) {
        case BuildType::Market: b = stage.Build_Market(); break;
        case BuildType::Factory: b = stage.Build_Factory(); break;
        case BuildType::Radar: b = stage.Build_Radar(); break;
        // A stage can have several repair stations, so this case compares distances; the other
        // kinds have a single building and ignore `from`.
        case BuildType::Repair: {
            float bestD = 0;
            for (auto& r : stage.StageRepairBuildList()) {
                StageBuild* s = r.Get();
                if (!s) continue;
                const float d = Dist(s->transform(), from);
                if (!b || d < bestD) {
                    b = s;
                    bestD = d;
                }
            }
            break;
        }
        default: break;
    }
    return b ? b->transform() : nullptr;
}

EnemyBoss* Boss(Stage& stage, const QuestData& quest, const engine::Vec3& from, bool mustHaveAppeared) {
    if (quest.QuestType != QuestType::Kill || !QuestRules::IsBossGoal(quest.QuestGoalType)) return nullptr;
    // Sorting works on a copy, which leaves the order of the stage's own list alone. Because the
    // list is sorted first, the first boss to pass the filters below is the answer.
    std::vector<engine::Ref<EnemyBoss>> bosses = stage.EnemyBossList();
    std::stable_sort(bosses.begin(), bosses.end(), Stage::BossComparer{from});
    for (auto& r : bosses) {
        EnemyBoss* b = r.Get();
        if (!b || b->isDie || b->bossInfo.level < quest.GoalLevel) continue;
        if (mustHaveAppeared && !b->isBossAppear) continue;
        if (QuestRules::BossGoalMatches(quest.QuestGoalType, engine::EnumName(b->bossInfo.bossType))) return b;
    }
    return nullptr;
}

engine::Transform* KillTarget(Stage& stage, const QuestData& quest, const engine::Vec3& from, bool mustHaveAppeared) {
    if (quest.QuestType != QuestType::Kill) return nullptr;
    switch (quest.QuestGoalType) {
        // Prison and vehicle goals are chosen by distance alone; the quest's GoalLevel is not
        // compared.
        case QuestGoalType::Prison: return NearestAlive<EnemyPrison>(stage, from);
        case QuestGoalType::Vehicle: return NearestAlive<EnemyVehicle>(stage, from);
        default: {
            EnemyBoss* b = Boss(stage, quest, from, mustHaveAppeared);
            return b ? b->transform() : nullptr;
        }
    }
}

std::vector<Enemy*> Enemies(Stage& stage, const QuestData& quest, const engine::Vec3& from, size_t limit) {
    struct Entry {
        Enemy* e;
        float d;
    };
    // Distances are stored once per enemy so that the sort does not compute them again for each
    // comparison.
    std::vector<Entry> all;
    for (auto& r : stage.EnemyList())
        if (Enemy* e = r.Get()) all.push_back({e, Dist(e->transform(), from)});
    // Enemies given as distance/level 5/3, 5/1 and 2/9 come out as 2/9, 5/1, 5/3.
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        if (a.d != b.d) return a.d < b.d;
        return a.e->enemyInfo.level < b.e->enemyInfo.level;
    });
    std::vector<Enemy*> out;
    for (const Entry& x : all) {
        // The limit counts accepted enemies, not examined ones, so nearer enemies of the wrong
        // kind or level do not use up places.
        if (out.size() >= limit) break;
        const EnemyInfo& info = x.e->enemyInfo;
        // KillGoal may return an empty optional, which is unequal to any goal, so enemies without
        // a kill goal are skipped here too.
        if (QuestRules::KillGoal(info.enemyType) != quest.QuestGoalType) continue;
        if (info.enemyType == EnemyType::Tank && x.e->isDie) continue;
        if (info.level < quest.GoalLevel) continue;
        out.push_back(x.e);
    }
    return out;
}

std::vector<engine::Transform*> SupplyBoxes(Stage& stage, const engine::Vec3& from, size_t limit) {
    std::vector<engine::Transform*> all;
    for (auto& r : stage.SupplyBoxList())
        if (Item_SupplyBox* b = r.Get()) all.push_back(b->transform());
    std::stable_sort(all.begin(), all.end(), [&](auto* a, auto* b) { return Dist(a, from) < Dist(b, from); });
    // Shrinks only: resizing a shorter list up to the limit would fill it with null pointers.
    if (all.size() > limit) all.resize(limit);
    return all;
}

}  // namespace game::QuestTargets
