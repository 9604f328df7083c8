/*
 * Builds a prison at its marker. Init fetches the time saved under the prison's id, and
 * SpawnPrison fills the stats, builds the object, passes it the info, the marker and that time,
 * then lists it in the current stage.
 */
#include "game/stage/StagePrison.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/enemy/EnemyPrison.h"
#include "game/save/UserDataManager.h"
#include "game/stage/SpawnPointStats.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

namespace game {

void StagePrison::Awake() {
    // The marker's mesh is an editing aid only.
    if (auto* mr = GetComponent<engine::MeshRenderer>()) mr->SetEnabled(false);
}

void StagePrison::Init() {
    prisonId = prisonInfo.Id;
    prisonData = UserDataManager::instance()->GetPrisonData(prisonId);
    // The time is copied out before the pointer is dropped; a prison without a record starts from
    // 0.
    const int64_t time = prisonData ? prisonData->time : 0;
    prisonData = nullptr;  // the record may move once the save changes
    SpawnPrison(time);
}

void StagePrison::SpawnPrison(int64_t spawnTime) {
    // Has to run before InitPrison, which is handed the prisonInfo filled here.
    SetAbilityInfo();
    engine::GameObject* go = SpawnPointStats::BuildAt(*this, prisonInfo.prison, "StagePrison");
    if (!go) return;
    EnemyPrison* p = go->GetComponent<EnemyPrison>();
    if (!p) {
        engine::Log::Info("StagePrison EnemyPrison null !!! : {} ({})", gameObject()->name(), prisonInfo.prison.path);
        return;
    }
    p->InitPrison(prisonInfo, this, spawnTime);
    spawned.Reset(p);
    // With no current stage the prison still stands but is not listed.
    if (Stage* stage = StageManager::instance()->CurrentStage()) SpawnPointStats::AddOnce(stage->prisonList, p);
}

void StagePrison::SetAbilityInfo() {
    // Unlike a tank's, the drop box id is kept, in prisonInfo.
    enemyData = SpawnPointStats::Fill(EnemyType::Prison, prisonInfo.level, prisonInfo.abilityInfo, prisonInfo.dropItemInfos,
                                      prisonInfo.dropItemBoxId);
}

}  // namespace game
