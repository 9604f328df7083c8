#include "game/stage/StageGroup.h"

#include "engine/scene/GameObject.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageEnemy.h"
#include "game/stage/StageSupplyBox.h"

namespace game {

namespace {
int RadarLevel() { return UserDataManager::instance()->GetRadarData().level; }
}

void StageGroup::Init() {
    if (groupNo < RadarLevel() + 1 && groupWall) groupWall->SetActive(false);
    // Spawn points in kind order; vehicles, prisons and bosses follow the supply boxes,
    // and the group's repair buildings register with the stage, once those kinds exist.
    for (StageEnemy* e : gameObject()->GetComponentsInChildren<StageEnemy>()) e->Init();
    for (StageSupplyBox* b : gameObject()->GetComponentsInChildren<StageSupplyBox>()) b->Init();
}

void StageGroup::WallOff() {
    if (groupNo < RadarLevel() + 1 && groupWall) groupWall->SetActive(false);
}

}  // namespace game
