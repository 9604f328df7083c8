/*
 * Enters the component classes of a play session in the engine's shared type registry, pairing
 * each class with a string that templates can use to ask for it. The registration has to run
 * before a template naming one of these components is built, because the registry could not
 * resolve the name until then.
 */
#include "game/GameTypes.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/play/AniEvent.h"
#include "game/play/Bullet.h"
#include "game/play/BulletSkill.h"
#include "game/play/CharacterFace.h"
#include "game/play/FirePath.h"
#include "game/play/GamePlayInput.h"
#include "game/play/GamePlayManager.h"
#include "game/play/HitFlash.h"
#include "game/play/Player.h"
#include "game/play/PlayerDrone.h"
#include "game/play/PlayerCheckRange.h"
#include "game/play/TankCharacter.h"
#include "game/play/TankHealth.h"
#include "game/play/TankMovement.h"
#include "game/play/TankRange.h"
#include "game/play/TankTargetArrow.h"
#include "game/play/TankTurret.h"
#include "game/ui/UIDamageInfo.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPlayerInfo.h"
#include "game/ui/UIRecoveryInfo.h"

namespace game {

// The components of game/play/ and of the play screen that templates may name.
void RegisterPlayTypes() {
    // The string is the key and the class in angle brackets is what it stands for. If a class is
    // renamed, its string has to stay as it is, or templates that use the old name no longer
    // match.
    auto& r = engine::TypeRegistry::Instance();
    r.Register<GamePlayManager>("GamePlayManager");
    r.Register<GamePlayInput>("GamePlayInput");
    r.Register<Player>("Player");
    r.Register<PlayerDrone>("PlayerDrone");
    r.Register<PlayerCheckRange>("PlayerCheckRange");
    r.Register<TankMovement>("TankMovement");
    r.Register<TankTurret>("TankTurret");
    r.Register<TankHealth>("TankHealth");
    r.Register<HitFlash>("HitFlash");
    r.Register<TankRange>("TankRange");
    r.Register<TankTargetArrow>("TankTargetArrow");
    r.Register<TankCharacter>("TankCharacter");
    r.Register<CharacterFace>("CharacterFace");
    r.Register<AniEvent>("AniEvent");
    r.Register<BtnAniEvent>("BtnAniEvent");
    r.Register<Bullet>("Bullet");
    r.Register<BulletSkill>("BulletSkill");
    // Another component for templates needs a line like this one and its header among the includes
    // above.
    r.Register<FirePath>("FirePath");
    r.Register<UIPlay>("UIPlay");
    r.Register<UIPlayerInfo>("UIPlayerInfo");
    r.Register<UIDamageInfo>("UIDamageInfo");
    r.Register<UIRecoveryInfo>("UIRecoveryInfo");
}

}  // namespace game
