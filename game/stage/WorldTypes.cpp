/*
 * Ties the component names used in templates to their C++ classes through the engine's shared type
 * registry. RegisterWorldTypes has to run before a template that names one of these components is
 * built.
 */
#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraSetting.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyAi.h"
#include "game/enemy/BossWeapon.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyFacility.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/stage/StageBoss.h"
#include "game/stage/StageEnemyFacility.h"
#include "game/stage/StagePrison.h"
#include "game/stage/StageVehicle.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/stage/Stage.h"
#include "game/stage/StageEnemy.h"
#include "game/stage/StageGroup.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWall.h"
#include "game/ui/UIManager.h"

namespace game {

// The components of the stage world, its enemies, the game camera and the UI root that
// templates may name.
void RegisterWorldTypes() {
    // One registry instance serves the whole program, so the entries made here are seen wherever
    // templates are built.
    auto& r = engine::TypeRegistry::Instance();
    // The string is the key, separate from the class name: changing it breaks templates that use
    // the old name, while renaming the class alone does not.
    r.Register<StageManager>("StageManager");
    r.Register<Stage>("Stage");
    r.Register<StageGroup>("StageGroup");
    r.Register<StageEnemy>("StageEnemy");
    r.Register<StageWall>("StageWall");
    r.Register<Enemy>("Enemy");
    r.Register<EnemyAi>("EnemyAi");
    r.Register<EnemyBoss>("EnemyBoss");
    r.Register<EnemyVehicle>("EnemyVehicle");
    r.Register<EnemyPrison>("EnemyPrison");
    r.Register<BossWeapon>("BossWeapon");
    r.Register<EnemyFacility>("EnemyFacility");
    // Has no fields and builds nothing, yet is registered so that a stage carrying the marker can
    // resolve its name.
    r.Register<StageEnemyFacility>("StageEnemyFacility");
    r.Register<StageBoss>("StageBoss");
    r.Register<StageVehicle>("StageVehicle");
    r.Register<StagePrison>("StagePrison");
    r.Register<UIEnemyInfo>("UIEnemyInfo");
    r.Register<CameraController>("CameraController");
    r.Register<CameraSetting>("CameraSetting");
    r.Register<UIManager>("UIManager");
}

}  // namespace game
