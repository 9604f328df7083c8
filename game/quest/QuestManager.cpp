/*
 * Points the player at whatever the current quest needs by putting marker components on objects in
 * the stage. SetQuestTarget reads the current quest, picks targets through QuestTargets according
 * to the quest kind, and records most of the markers in targetInticators. ResetQuestTarget trims
 * that list and tells the HUD. Enemy kill goals also switch on isEnemyCheckTime, which makes
 * LateUpdate run the whole pick again at an interval, because the nearest enemies change as the
 * player moves.
 */
#include "game/quest/QuestManager.h"

#include "engine/scene/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/time/Time.h"
#include "game/enemy/Enemy.h"
#include "game/play/Player.h"
#include "game/quest/QuestRules.h"
#include "game/quest/QuestTargets.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/AddTargetInticatorCanvas.h"
#include "game/ui/UIPlay.h"

#include <algorithm>

namespace game {

namespace {
Stage* CurrentStage() { return StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr; }

void QuestUI(bool on) {
    if (UIPlay* hud = UIPlay::instance()) hud->OnOffQuestUI(on);
}

// Puts the marker on the target's own object, so several calls for one target work on the same
// object. Callers must handle a null result.
AddTargetInticatorCanvas* Mark(engine::Transform* target) {
    auto* ind = target->gameObject()->AddComponent<AddTargetInticatorCanvas>();
    if (ind) ind->SetTarget();
    return ind;
}
}  // namespace

// Quest 3 of stage 12 gives key 1203. Only the last key is remembered, so repeats for the same
// quest stay silent while another quest's miss is logged and takes its place.
void QuestManager::ReportMissing(int stageNo, int questId, const char* what) {
    const int key = stageNo * 100 + questId;
    if (loggedMissing_ == key) return;
    loggedMissing_ = key;
    engine::Log::Info("quest target null !!! : stage {} quest {} ({})", stageNo, questId, what);
}

// Does nothing without a stage or a current quest. Kinds with one target leave the switch with
// `target` set and are marked at the end; the others return from inside their case.
void QuestManager::SetQuestTarget() {
    Stage* stage = CurrentStage();
    const QuestData* q = stage ? stage->CurrentQuest() : nullptr;
    if (!q) return;
    QuestUI(false);
    UserDataManager* ud = UserDataManager::instance();
    const QuestCompleteData* rec = ud->GetQuestCompleteData(q->StageNo, q->Id);
    if (QuestRules::IsClaimable(rec)) return;  // nothing to find until it is claimed
    checkTime = 0;
    // Must be cleared before the reset below: with the flag off the reset keeps no marker, so a
    // single-target quest starts from an empty list. The enemy branch turns it on again.
    isEnemyCheckTime = false;
    const engine::Vec3 from = stage->GetPlayer() ? stage->GetPlayer()->transform()->position() : engine::Vec3(0);
    // The panel asks again on every refresh: a single target must not gain a marker each time.
    if (!(q->QuestType == QuestType::Kill && QuestRules::IsEnemyKillGoal(q->QuestGoalType))) ResetQuestTarget();

    engine::Transform* target = nullptr;
    switch (q->QuestType) {
        case QuestType::Upgrade:
            // Only a Radar goal points at the radar; every other upgrade goal leads to the
            // factory.
            target = QuestTargets::Building(*stage, q->QuestGoalType == QuestGoalType::Radar ? BuildType::Radar : BuildType::Factory,
                                            from);
            if (!target) ReportMissing(q->StageNo, q->Id, "no such building");
            break;
        case QuestType::Kill:
            if (QuestRules::IsEnemyKillGoal(q->QuestGoalType)) {
                isEnemyCheckTime = true;
                for (Enemy* e : QuestTargets::Enemies(*stage, *q, from, kEnemyTargets)) {
                    AddTargetInticatorCanvas* ind = Mark(e->transform());
                    if (!ind) continue;
                    // A marker already in the list is not inserted again, otherwise it would take
                    // up two of the kept places. New ones go to the front because the trim that
                    // follows cuts from the back.
                    auto listed = std::find_if(targetInticators.begin(), targetInticators.end(),
                                               [ind](auto& r) { return r.Get() == ind; });
                    if (listed == targetInticators.end()) targetInticators.insert(targetInticators.begin(), engine::Ref(ind));
                }
                ResetQuestTarget();
                return;
            }
            // The last argument limits bosses to those that have appeared; it has no effect on
            // prisons and vehicles.
            target = QuestTargets::KillTarget(*stage, *q, from, true);
            if (!target) ReportMissing(q->StageNo, q->Id, "no boss, prison or vehicle to fight");
            break;
        case QuestType::GetItem:
            if (q->QuestGoalType == QuestGoalType::SupplyBox)
                for (engine::Transform* box : QuestTargets::SupplyBoxes(*stage, from, 2)) Mark(box);
            return;
        case QuestType::SellItem:
            if (q->QuestGoalType != QuestGoalType::Oil) return;
            target = QuestTargets::Building(*stage, BuildType::Market, from);
            if (!target) ReportMissing(q->StageNo, q->Id, "no market");
            break;
        case QuestType::Build: {
            const BuildType b = QuestRules::GoalBuilding(q->QuestGoalType);
            if (b == BuildType::None) return;
            target = QuestTargets::Building(*stage, b, from);
            if (!target) ReportMissing(q->StageNo, q->Id, "no such building");
            break;
        }
        case QuestType::LevelUp:
            // A soldier level-up has no object in the stage to mark, so the quest UI switched off
            // at the top is turned on instead.
            if (q->QuestGoalType == QuestGoalType::Soldier) QuestUI(true);
            return;
        default: return;
    }
    if (!target) return;
    if (AddTargetInticatorCanvas* ind = Mark(target)) targetInticators.emplace_back(ind);
}

void QuestManager::ResetQuestTarget() {
    // Empty refs go first, or they would count towards the kept places. With six live markers and
    // the enemy flag on, indexes 0 to 3 stay and 4 and 5 are destroyed; with the flag off all six
    // go.
    std::erase_if(targetInticators, [](auto& r) { return !r.Get(); });
    const size_t keep = isEnemyCheckTime ? std::min(kEnemyTargets, targetInticators.size()) : 0;
    for (size_t i = keep; i < targetInticators.size(); ++i) engine::Destroy(targetInticators[i].Get());
    targetInticators.resize(keep);
    QuestUI(false);
    if (UIPlay* hud = UIPlay::instance()) hud->ResetTargetIndicator(isEnemyCheckTime);
}

// Re-picking stops once the stage is cleared. Otherwise frame times add up until they pass the
// interval, and SetQuestTarget then rebuilds the enemy picks.
void QuestManager::LateUpdate() {
    if (StageManager::IsInstance() && StageManager::instance()->stageClear) return;
    if (!isEnemyCheckTime) return;
    checkTime += engine::Time::deltaTime();
    if (checkTime > kEnemyCheckInterval) {
        checkTime = 0;
        SetQuestTarget();
    }
}

}  // namespace game
