/*
 * Opens one numbered area of a stage: the wall drops if the radar level allows it, then the child
 * spawn points build their objects and the repair stations join the stage's list. WallOff repeats
 * the wall test alone, so the wall can follow a later radar level without spawning again.
 */
#include "game/stage/StageGroup.h"

#include "engine/scene/GameObject.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageBoss.h"
#include "game/stage/StageBuild.h"
#include "game/stage/StageEnemy.h"
#include "game/stage/StagePrison.h"
#include "game/stage/StageSupplyBox.h"
#include "game/stage/StageVehicle.h"

#include <algorithm>

namespace game {

namespace {
int RadarLevel() { return UserDataManager::instance()->GetRadarData().level; }
}

void StageGroup::Init() {
    // Same as groupNo <= radar level: at level 2, groups 1 and 2 lose their walls and group 3
    // keeps its own.
    if (groupNo < RadarLevel() + 1 && groupWall) groupWall->SetActive(false);
    // Spawn points in kind order.
    for (StageEnemy* e : gameObject()->GetComponentsInChildren<StageEnemy>()) e->Init();
    for (StageSupplyBox* b : gameObject()->GetComponentsInChildren<StageSupplyBox>()) b->Init();
    for (StageVehicle* v : gameObject()->GetComponentsInChildren<StageVehicle>()) v->Init();
    for (StagePrison* p : gameObject()->GetComponentsInChildren<StagePrison>()) p->Init();
    for (StageBoss* b : gameObject()->GetComponentsInChildren<StageBoss>()) b->Init();
    // The group's repair stations register with the stage, each once.
    Stage* stage = GetComponentInParent<Stage>();
    for (StageBuild* b : gameObject()->GetComponentsInChildren<StageBuild>()) {
        if (b->GetBuildType() != BuildType::Repair) continue;
        if (stage) {
            auto& list = stage->stageRepairBuildList;
            // Compares by object, so a station already in the list is not added a second time.
            if (std::none_of(list.begin(), list.end(), [b](auto& r) { return r.Get() == b; })) list.emplace_back(b);
        }
        // Runs for a station already listed too, and when no parent Stage was found.
        b->Init(false);
    }
}

void StageGroup::WallOff() {
    if (groupNo < RadarLevel() + 1 && groupWall) groupWall->SetActive(false);
}

}  // namespace game
