/*
 * Runs the player's tank from set-up to death and revival. Init puts the level's model under the
 * player, and SetUpRoutine, spread over several frames, finds the model's parts and hands out the
 * ability values. From then on Update picks a near target and heals while there is none, and
 * LateUpdate places the health bar and switches the arrow. The Add and Remove methods feed the
 * target lists, which share the flag isTarget. Ability values are sums of upgrade, soldier and
 * item parts, and speed and health are passed on when an item bonus changes them.
 */
#include "game/play/Player.h"
#include "game/play/PlayerDrone.h"

#include "engine/anim/Animation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "game/camera/CameraController.h"
#include "game/data/TableDataManager.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/play/AniEvent.h"
#include "game/play/CharacterFace.h"
#include "game/play/GamePlayManager.h"
#include "game/play/TankCharacter.h"
#include "game/play/TankHealth.h"
#include "game/play/TankRange.h"
#include "game/play/TankTargetArrow.h"
#include "game/play/TankTurret.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Item_Drop.h"
#include "game/stage/PickupCommon.h"
#include "game/stage/Stage.h"
#include "game/stage/StageBuild.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPlayerInfo.h"
#include "game/progression/UIPopup_Factory.h"
#include "game/ui/UIPopup_Market.h"
#include "game/ui/UIPopup_Noti.h"
#include "game/progression/UIPopup_Radar.h"
#include "game/ui/UIPopup_Repair.h"
#include "game/ui/UI_TankAbilityInfo.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {
// EnsureItemAbilityEntries and ResetAllAbilityInfo walk this list, so a type left out of it would
// keep its bonus through death and stage clear.
constexpr TankAbilityType kItemAbilityTypes[] = {TankAbilityType::Damage, TankAbilityType::Speed,
                                                 TankAbilityType::Hp,     TankAbilityType::AttackSpeed,
                                                 TankAbilityType::Recovery, TankAbilityType::Cargo};

Stage* CurrentStage() {
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    return sm ? sm->CurrentStage() : nullptr;
}
bool StageCleared() { return StageManager::IsInstance() && StageManager::instance()->stageClear; }
int CurrentStageNo() { return StageManager::IsInstance() ? StageManager::instance()->currentStageNo : 1; }

void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

template <class T>
void AppendOnce(std::vector<engine::Ref<T>>& list, T* item) {
    for (auto& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}
template <class T>
bool RemoveFrom(std::vector<engine::Ref<T>>& list, T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Height is left out: offsets of 3 in x and 4 in z give 5, whatever the difference in y.
float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// One list's choice: the nearest live entry on the ground plane, ties keeping the earlier.
template <class T, class Qualifies>
void ChooseNearest(const std::vector<engine::Ref<T>>& list, engine::Ref<T>& chosen, bool& isTarget,
                   const engine::Vec3& from, Qualifies qualifies) {
    if (list.empty()) {
        chosen.Reset();
        return;
    }
    // The flag is shared by the four calls in CheckNearTargets. While it is set, a list with
    // entries keeps its earlier choice, so the aim does not jump to whatever comes closer. The
    // Remove methods and CheckRecovery clear it.
    if (isTarget) return;
    // Chosen anew: an entry that no longer qualifies (a dead enemy) is not kept.
    chosen.Reset();
    float best = 100000.f;
    for (const auto& r : list) {
        T* e = r.Get();
        if (!e || !qualifies(*e)) continue;
        const float d = GroundDistance(e->transform()->position(), from);
        if (d < best) {
            best = d;
            chosen.Reset(e);
            isTarget = true;
        }
    }
}
}  // namespace

void Player::Reflect(engine::Fields<Player>& f) {
    f("hpRecovery", &Player::hpRecovery)("hpRecoveryTimeA", &Player::hpRecoveryTimeA)(
        "hpRecoveryTimeB", &Player::hpRecoveryTimeB)("levelUpEffect", &Player::levelUpEffect)(
        "buffEffect", &Player::buffEffect);
}

// ---------------------------------------------------------------- live values

float Player::Item(TankAbilityType t) const {
    auto it = itemAbilityInfos.find(t);
    return it == itemAbilityInfos.end() ? 0.f : it->second;
}

float Player::Soldier(SoldierAbilityType t) const {
    const Stage* stage = CurrentStage();
    if (!stage) return 0.f;
    auto it = stage->soldierAbilityInfo.find(t);
    return it == stage->soldierAbilityInfo.end() ? 0.f : it->second;
}

// Built anew on each call from the factory upgrade stored by SetPlayerInfo plus two bonuses: 100
// from the upgrade, 20 from soldiers and 30 from items give 150. Damage and Speed add up the same
// way.
float Player::MaxHp() const {
    if (!playerInfo) return 0;
    return playerInfo->abilityInfo.maxHp + Soldier(SoldierAbilityType::Hp) + Item(TankAbilityType::Hp);
}

float Player::Damage() const {
    if (!playerInfo) return 0;
    return playerInfo->abilityInfo.damage + Soldier(SoldierAbilityType::Attack) + Item(TankAbilityType::Damage);
}

float Player::Speed() const {
    if (!playerInfo) return 0;
    return playerInfo->abilityInfo.speed + Soldier(SoldierAbilityType::Speed) + Item(TankAbilityType::Speed);
}

// Here the bonuses are subtracted, so a larger bonus gives a smaller value. The sum is done in
// double and rounded at the end: 1.5 less 0.25 less 0.125 is 1.125, which becomes 1.12.
float Player::FireSpeed() const {
    if (!playerInfo) return 0;
    const double v = static_cast<double>(playerInfo->abilityInfo.fireSpeed) -
                     static_cast<double>(Soldier(SoldierAbilityType::AttackSpeed)) -
                     static_cast<double>(Item(TankAbilityType::AttackSpeed));
    // Two decimals, a half going to the even neighbour (0.125 -> 0.12, 0.375 -> 0.38).
    return static_cast<float>(std::nearbyint(v * 100.0) / 100.0);
}

// The base is this component's own value, not a factory upgrade. SetPlayerInfo stores the sum in
// abilityInfo.hpRecovery, and CheckRecovery heals by that stored number.
float Player::HpRecovery() const {
    if (!playerInfo) return 0;
    return hpRecovery + Soldier(SoldierAbilityType::Recovery) + Item(TankAbilityType::Recovery);
}

// The soldier part loses its fraction before it is added: 10 from the upgrade and 2.9 from
// soldiers give 12.
int Player::CargoCapacity() const {
    if (!playerInfo) return 0;
    return playerInfo->abilityInfo.cargo + static_cast<int>(std::trunc(Soldier(SoldierAbilityType::Cargo)));
}

// ---------------------------------------------------------------- set-up

void Player::Init() {
    // The marker is made once and kept over level-ups. It hangs under the tank's parent instead of
    // the tank, so it does not ride along, and it stays hidden until CheckRecovery finds a target
    // near.
    if (!targeting) {
        if (ResourcesManager* res = ResourcesManager::instance(); res && !res->targeting.empty()) {
            if (engine::GameObject* marker =
                    engine::Instantiate(res->targeting, engine::InstantiateOptions::Under(transform()->parent()))) {
                marker->transform()->SetLocalPositionAndRotation(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
                marker->SetActive(false);
                targeting.Reset(marker);
            }
        }
    }
    SetShown(levelUpEffect, false);
    OnOffBuffEffect(false);

    TableDataManager* tables = TableDataManager::instance();
    UserDataManager* ud = UserDataManager::instance();
    // The saved experience selects the level row. With tables but no row, the last level is taken;
    // with no tables the level stays as it was.
    const TankLevelData* row = (tables && ud) ? tables->GetTankLevelData(ud->tankData.exp) : nullptr;
    if (row) {
        if (row->Level > tankLevel) levelUp = true;
        tankLevel = row->Level;
    } else if (tables) {
        tankLevel = tables->GetTankLastLevel();
    }
    if (ResourcesManager* res = ResourcesManager::instance()) tankRes = res->GetTankRes(tankLevel);

    if (!droneTarget)
        if (engine::GameObject* d = scene()->FindWithTag("Drone")) droneTarget.Reset(d->transform());

    // Cleared first, so that after a failed load no model is set and Update, PlayAni and LevelUp
    // do nothing. LevelUp has already moved the old model to prevTank, so this reset does not lose
    // it.
    tank.Reset();
    if (tankRes.tank.empty()) {
        engine::Log::Info("tankRes null !!! : {}", tankLevel);
    } else if (engine::GameObject* model = engine::Instantiate(tankRes.tank, engine::InstantiateOptions::Under(transform()))) {
        model->transform()->SetLocalPositionAndRotation(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
        model->transform()->SetLocalScale(engine::Vec3(1));
        tank.Reset(model);
    }
    EnsureItemAbilityEntries();
    // An earlier set-up may still be waiting between frames. It is stopped so that two routines do
    // not bind parts and swap capsules on the same player at once.
    StopCoroutine(setUpCo);
    setUpCo = StartCoroutine(SetUpRoutine());
}

// Finishes what Init began. A first set-up waits 0.05 seconds; after a level-up the old model is
// then destroyed and 1.5 seconds more pass before the parts are bound, 1.55 in all. playerInfo
// must be set by then, as it is used without a test. Parts are bound before SetPlayerInfo runs,
// because that call hands the values to them.
engine::Routine Player::SetUpRoutine() {
    co_await engine::WaitGameTime{0.05f};
    SetShown(levelUpEffect, isInit && levelUp);
    if (engine::GameObject* old = prevTank.Get()) {
        engine::Destroy(old);
        prevTank.Reset();
        co_await engine::WaitGameTime{1.5f};
    }

    // Reset to defaults, so that a value whose upgrade row is missing in SetPlayerInfo does not
    // carry over from the previous level.
    playerInfo->abilityInfo = AbilityInfo{};
    engine::GameObject* model = tank.Get();
    // The model belongs to this player only: search it, not the whole object, so a model
    // still being torn down never answers.
    auto inModel = [model]<class T>(T*) -> T* { return model ? model->GetComponentInChildren<T>(true) : nullptr; };
    tankTurret.Reset(inModel(static_cast<TankTurret*>(nullptr)));
    tankHealth.Reset(GetComponent<TankHealth>());
    tankTargetArrow.Reset(inModel(static_cast<TankTargetArrow*>(nullptr)));
    if (TankTargetArrow* arrow = tankTargetArrow.Get()) arrow->ShowArrow(false);
    animation.Reset(inModel(static_cast<engine::Animation*>(nullptr)));
    aniEvent.Reset(inModel(static_cast<AniEvent*>(nullptr)));
    if (AniEvent* ev = aniEvent.Get()) ev->SetPlayerTank(this);
    if (auto* own = GetComponent<engine::CapsuleCollider>()) engine::DestroyImmediate(own);
    co_await engine::EndOfFrame{};

    engine::CapsuleCollider* modelCapsule = nullptr;
    if (engine::Animation* ani = animation.Get()) modelCapsule = ani->GetComponent<engine::CapsuleCollider>();
    if (!modelCapsule && model) modelCapsule = model->GetComponentInChildren<engine::CapsuleCollider>(true);
    auto* capsule = gameObject()->AddComponent<engine::CapsuleCollider>();
    if (modelCapsule) {
        capsule->center = modelCapsule->center;
        capsule->radius = modelCapsule->radius;
        capsule->height = modelCapsule->height;
        capsule->direction = modelCapsule->direction;
    }
    co_await engine::EndOfFrame{};

    // Its shape has been copied, so the model's capsule goes and the player keeps one body. The
    // comparison protects the capsule just added.
    if (modelCapsule && modelCapsule->gameObject() != gameObject()) engine::DestroyImmediate(modelCapsule);
    gameObject()->SetTag("Player");
    // Read again because frames have passed since the pointer was taken, and the model may have
    // changed or gone.
    model = tank.Get();
    TankRange* rangeMarker = model ? model->GetComponentInChildren<TankRange>(true) : nullptr;
    if (!rangeMarker) rangeMarker = gameObject()->GetComponentInChildren<TankRange>(true);
    range.Reset(rangeMarker ? rangeMarker->gameObject() : nullptr);
    animationRange.Reset(rangeMarker ? rangeMarker->GetComponent<engine::Animation>() : nullptr);
    if (rangeMarker) rangeMarker->gameObject()->SetActive(false);
    // Must agree with the ring hidden above. Were it still true from the last model,
    // RangeOnOff(true) would return early and the new ring would stay hidden.
    prevRangeOnOff = false;

    tankCharacter.Reset(model ? model->GetComponentInChildren<TankCharacter>(true) : nullptr);
    if (TankCharacter* rider = tankCharacter.Get()) rider->Init();
    characterFace.Reset(model ? model->GetComponentInChildren<CharacterFace>(true) : nullptr);
    playerCheckCol.Reset();
    for (engine::Transform* t : transform()->children())
        if (t->gameObject()->CompareTag("PlayerCheckCol")) playerCheckCol.Reset(t->gameObject());

    // On a first set-up the bar is not known yet and is skipped in here, which is why
    // SetPlayerInfoUI follows once the bar has been fetched.
    SetPlayerInfo();
    if (UIPlay* hud = UIPlay::instance()) uiPlayerInfo.Reset(hud->GetPlayerInfoUI());
    SetPlayerInfoUI();
    recoveryStartWaitTime = 2;
    recoveryWaitTime = hpRecoveryTimeA;
    SetFace(FaceType::Idle);
    if (auto* rb = GetComponent<engine::Rigidbody>()) rb->isKinematic = false;
    isInit = true;
}

// Swaps in the model for the level the saved experience now gives. The old model has to be kept in
// prevTank before Init clears tank; SetUpRoutine destroys it later. Without a model the call does
// nothing.
void Player::LevelUp() {
    if (!tank) return;
    // A model still waiting to be replaced by an earlier level-up goes now: only one
    // previous model is remembered, and a forgotten one would stay on the tank for good.
    if (engine::GameObject* pending = prevTank.Get()) engine::Destroy(pending);
    prevTank = tank;
    Init();
}

// Copies the factory upgrades into abilityInfo, then passes the results on; used in set-up and
// again at revival. Speed() and MaxHp() read abilityInfo, so the loop has to come first. A missing
// row leaves its value as it was, and parts not bound yet are skipped.
void Player::SetPlayerInfo() {
    TableDataManager* tables = TableDataManager::instance();
    UserDataManager* ud = UserDataManager::instance();
    AbilityInfo& a = playerInfo->abilityInfo;
    if (tables && ud) {
        for (FactoryUpgradeType t : {FactoryUpgradeType::Hp, FactoryUpgradeType::Damage, FactoryUpgradeType::FireSpeed,
                                     FactoryUpgradeType::Cargo, FactoryUpgradeType::Speed}) {
            const FactoryUpgradeData* row = tables->GetFactoryUpgradeData(t, ud->GetFactoryDataLevel(t));
            if (!row) {
                engine::Log::Info("factoryUpgradeData null !!! : {}", static_cast<int>(t));
                continue;
            }
            switch (t) {
                case FactoryUpgradeType::Hp: a.maxHp = row->Ability; break;
                case FactoryUpgradeType::Damage: a.damage = row->Ability; break;
                case FactoryUpgradeType::FireSpeed: a.fireSpeed = row->Ability; break;
                case FactoryUpgradeType::Cargo: a.cargo = static_cast<int>(row->Ability); break;
                case FactoryUpgradeType::Speed: a.speed = row->Ability; break;
                default: break;
            }
        }
    }
    a.hpRecovery = HpRecovery();
    // The manager holds its own copy of the speed, so a change has to be written there too. The
    // item ability methods repeat this line for the same reason.
    if (GamePlayManager* gm = GamePlayManager::instance()) gm->tankMoveSpeed = Speed();
    if (TankTurret* turret = tankTurret.Get()) turret->InitPlayer();
    if (TankHealth* health = tankHealth.Get()) health->InitAbilityInfo_Player(this);
    if (UIPlayerInfo* bar = uiPlayerInfo.Get()) bar->InitInfo(this);
    if (UIGlobal* bar = UIGlobal::instance()) bar->SetCargoMaxCount();
    if (droneTarget) LaodDrone();
}

void Player::SetPlayerInfoUI() {
    UIPlayerInfo* bar = uiPlayerInfo.Get();
    if (!bar) return;
    bar->InitInfo(this);
    bar->gameObject()->SetActive(true);
}

// ---------------------------------------------------------------- item abilities

void Player::EnsureItemAbilityEntries() {
    // try_emplace leaves existing entries alone, so item bonuses still running survive a level-up.
    for (TankAbilityType t : kItemAbilityTypes) itemAbilityInfos.try_emplace(t, 0.f);
}

void Player::RefreshHealthFromAbility() {
    if (TankHealth* health = tankHealth.Get()) health->InitAbilityInfo_Player(this);
    if (UIPlayerInfo* bar = uiPlayerInfo.Get()) bar->InitInfo(this);
}

void Player::SetBoxAbility(const DropItemBoxTableData* data) {
    if (!data) {
        engine::Log::Info("_data is Null !!!");
        return;
    }
    if (data->TankAbilityType == TankAbilityType::None) {
        engine::Log::Info("_data TankAbilityType None !!! : {}", data->Id);
        return;
    }
    OnOffBuffEffect(true);
    // The play screen's ability list starts the ability now and ends it after its time.
    if (UI_TankAbilityInfo* list = UI_TankAbilityInfo::Inst()) list->AddAbility(data);
}

// Bonuses of one type pile up in one sum: 10 and then 5 give 15. Speed and Hp have to be passed
// on, while Damage() and FireSpeed() pick up a change on their next call.
void Player::AddItemAbilityInfo(TankAbilityType type, float value) {
    itemAbilityInfos[type] += value;
    if (type == TankAbilityType::Hp) {
        RefreshHealthFromAbility();
    } else if (type == TankAbilityType::Speed) {
        if (GamePlayManager* gm = GamePlayManager::instance()) gm->tankMoveSpeed = Speed();
    }
}

// The value must be the amount that was added, since the entry is a plain sum: taking 10 from 15
// leaves the 5 of the other bonus.
void Player::RemoveItemAbilityInfo(TankAbilityType type, float value) {
    auto it = itemAbilityInfos.find(type);
    if (it != itemAbilityInfos.end()) it->second -= value;
    if (type == TankAbilityType::Hp) {
        RefreshHealthFromAbility();
    } else if (type == TankAbilityType::Speed) {
        if (GamePlayManager* gm = GamePlayManager::instance()) gm->tankMoveSpeed = Speed();
    }
}

void Player::ResetAllAbilityInfo() {
    for (TankAbilityType t : kItemAbilityTypes) {
        auto it = itemAbilityInfos.find(t);
        if (it == itemAbilityInfos.end()) continue;
        it->second = 0;
        if (t == TankAbilityType::Speed && !StageCleared()) {
            if (GamePlayManager* gm = GamePlayManager::instance()) gm->tankMoveSpeed = Speed();
        } else if (t == TankAbilityType::Hp) {
            RefreshHealthFromAbility();
        }
    }
    // The ability list drops its icons and switches the buff off; without the list, only the buff.
    if (UI_TankAbilityInfo* list = UI_TankAbilityInfo::GetInst())
        list->ResetAbility();
    else
        OnOffBuffEffect(false);
}

void Player::OnOffBuffEffect(bool on) { SetShown(buffEffect, on); }

// ---------------------------------------------------------------- zones

// Trigger callbacks of the tank's range and pickup sensors reach this component too: a zone
// counts only where it reaches the tank's own body, the solid capsule of the level model
// (the rider's capsules are switched off).
bool Player::TouchesBody(const engine::Collider* other) const {
    const engine::CapsuleCollider* body = GetComponent<engine::CapsuleCollider>();
    if (!body)
        for (const engine::CapsuleCollider* c : gameObject()->GetComponentsInChildren<engine::CapsuleCollider>(false))
            if (c->enabled() && !c->isTrigger) {
                body = c;
                break;
            }
    // Compares bounds, not exact shapes. With no body yet, as can happen during set-up, or no
    // collider to test, the zone counts as touched.
    return !body || !other || body->bounds().Intersects(other->bounds());
}

void Player::RefreshTargetIndicators() {
    if (UIPlay* hud = UIPlay::instance()) hud->SetOnOffTargetIndicator();
}

// Starts what the zone offers, and OnTriggerExit undoes it. Only entry tests the body: on exit the
// body may already be outside, and such a test would leave the screen open.
void Player::OnTriggerEnter(engine::Collider* other) {
    if (!other || !TouchesBody(other)) return;
    CameraController* cam = CameraController::instance();
    if (other->CompareTag("Market")) {
        UIPopup_Market::SetActive(true);
        RefreshTargetIndicators();
        if (cam) cam->OnEnterBuild(true);
    } else if (other->CompareTag("Factory")) {
        if (cam) cam->OnEnterBuild(true);
        // Every axis frozen and then rotation only: what stays is the rotation lock (the
        // vertical position is free while the screen is up), so the tank can still drive
        // back out of the zone once the screen is closed.
        if (auto* rb = GetComponent<engine::Rigidbody>()) rb->constraints = engine::FreezeRotation;
        UIPopup_Factory::SetActive(true);
        RefreshTargetIndicators();
    } else if (other->CompareTag("Radar")) {
        UIPopup_Radar::SetActive(true);
        RefreshTargetIndicators();
    } else if (other->CompareTag("Repair")) {
        recoveryStartWaitTime = 0.1f;
        recoveryWaitTime = hpRecoveryTimeB;
    } else if (other->CompareTag("RepairZone")) {
        engine::Transform* parent = other->transform()->parent();
        stageBuildRepair.Reset(parent ? parent->gameObject()->GetComponent<StageBuild>() : nullptr);
        const UserDataManager* ud = UserDataManager::instance();
        isEnterRepair = ud->IsBuildingData(engine::EnumName(BuildType::Repair));
        if (!isEnterRepair) UIPopup_Repair::SetActive(true);
        OnRepairZone();
    }
}

void Player::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    CameraController* cam = CameraController::instance();
    if (other->CompareTag("Market")) {
        if (cam) cam->OnEnterBuild(false);
        UIPopup_Market::SetActive(false);
        RefreshTargetIndicators();
    } else if (other->CompareTag("Factory")) {
        if (cam) cam->OnEnterBuild(false);
        if (auto* rb = GetComponent<engine::Rigidbody>())
            rb->constraints = engine::FreezePositionY | engine::FreezeRotation;
        UIPopup_Factory::SetActive(false);
        RefreshTargetIndicators();
    } else if (other->CompareTag("Radar")) {
        UIPopup_Radar::SetActive(false);
        RefreshTargetIndicators();
    } else if (other->CompareTag("Repair")) {
        recoveryStartWaitTime = 2;
        recoveryWaitTime = hpRecoveryTimeA;
    } else if (other->CompareTag("RepairZone")) {
        isEnterRepair = false;
        if (UserDataManager::instance()->IsBuildingData(engine::EnumName(BuildType::Repair))) {
            engine::Transform* parent = other->transform()->parent();
            StageBuild* station = parent ? parent->gameObject()->GetComponent<StageBuild>() : nullptr;
            if (station && station->GetBuildType() == BuildType::Repair) station->StopRepairAni();
        } else {
            UIPopup_Repair::SetActive(false);
        }
        // Has to be empty before OnRepairZone runs. With the station still set and the building in
        // the save, that call would switch isEnterRepair back on and the repair times would stay
        // in force outside the zone.
        stageBuildRepair.Reset();
        OnRepairZone();
    }
}

// Sets the recovery times from the present state. The save is read again here, so a station built
// while the tank stands in the zone counts from the next call. This method can turn isEnterRepair
// on but not off; leaving the zone does that.
void Player::OnRepairZone() {
    if (UserDataManager::instance()->IsBuildingData(engine::EnumName(BuildType::Repair)) && stageBuildRepair) isEnterRepair = true;
    if (isEnterRepair) {
        recoveryStartWaitTime = 0.1f;
        recoveryWaitTime = hpRecoveryTimeB;
        StageBuild* station = stageBuildRepair.Get();
        if (station && station->GetBuildType() == BuildType::Repair) station->PlayRepairAni();
    } else {
        recoveryStartWaitTime = 2;
        recoveryWaitTime = hpRecoveryTimeA;
    }
}

// Stage walls keep out of areas the radar has not opened; bumping into one says so, but
// not again within 3 seconds.
void Player::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Wall")) return;
    const bool open = UIPopup_Noti::GetActive();
    // Opening the notice does not restart the timer; leaving the wall does. With the timer at 7 a
    // bump opens the notice, the exit sets 0, and a bump 2 seconds later opens nothing.
    if (!open && upgradeRadarShowTime > 3) {
        UIPopup_Noti::SetActive(true, NotiType::UpgradeRadar);
    } else if (open && upgradeRadarShowTime >= 3) {
        upgradeRadarShowTime = 0;
    }
}

void Player::OnCollisionExit(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Wall")) return;
    if (upgradeRadarShowTime >= 3) upgradeRadarShowTime = 0;
}

// ---------------------------------------------------------------- pickups

void Player::AddDropItem(Item_Drop* item) {
    if (!item) return;
    // Queues the drop once and starts the collector if none is running. The tally oilCount is
    // taken from the save at that moment and then kept by the collector, not read again for each
    // drop.
    AppendOnce(dropItems, item);
    if (!dropItems.empty() && !checkItemDropCo.IsRunning()) {
        oilCount = UserDataManager::instance()->Oil();
        checkItemDropCo = StartCoroutine(CheckItemDrop());
    }
}

engine::Routine Player::CheckItemDrop() {
    for (;;) {
        co_await engine::WaitGameTime{0.15f};
        Item_Drop* head = dropItems.empty() ? nullptr : dropItems.front().Get();
        if (!head) break;
        dropItems.erase(dropItems.begin());
        const int amount = head->GetDropItemInfo().DropAmount;
        if (head->GetDropItemInfo().ItemType == ItemType::Oil) {
            const int capacity = CargoCapacity();
            if (oilCount < capacity) {
                // Takes no more than fits: with a capacity of 10, a tally of 8 and a drop of 5, n
                // is 2 and the tally reaches 10. The next oil drop then leaves the queue
                // uncollected, with the cargo-full message.
                const int n = std::min(amount, capacity - oilCount);
                head->GetDropItem(n);
                oilCount = std::min(oilCount + n, capacity);
            } else {
                PickupCommon::ShowCargoFull();
            }
        } else {
            head->GetDropItem(amount);
        }
    }
    // The list ran out, or its head vanished: collection ends; drops still touched are
    // queued again when the sensor enters them again.
    oilCount = 0;
    dropItems.clear();
    checkItemDropCo = {};
}

// ---------------------------------------------------------------- model, face, range

std::string Player::ClipName(TankAniType type) const {
    // Stage and level are part of the name: stage 2 and level 3 give Tank_2_3LV_Attack for firing.
    // The clips of the model must be named the same way to be found.
    switch (type) {
        case TankAniType::Fire: return fmt::format("Tank_{}_{}LV_Attack", CurrentStageNo(), tankLevel);
        case TankAniType::Move: return fmt::format("Tank_{}_{}LV_Move", CurrentStageNo(), tankLevel);
        default: return std::string();
    }
}

void Player::PlayAni(TankAniType type) {
    engine::Animation* ani = animation.Get();
    if (!tank || !ani) return;
    ani->Blend(ClipName(type));
}

void Player::StopAni(TankAniType type) {
    engine::Animation* ani = animation.Get();
    if (!tank || !ani) return;
    ani->Stop(ClipName(type));
}

float Player::FrieAniTime() const {
    engine::Animation* ani = animation.Get();
    return ani ? ani->Length(ClipName(TankAniType::Fire)) : 0.f;
}

bool Player::IsPlayFireAni() const {
    engine::Animation* ani = animation.Get();
    return ani && ani->IsPlaying(ClipName(TankAniType::Fire));
}

void Player::SetFace(FaceType type) {
    if (CharacterFace* face = characterFace.Get()) face->SetFace(type);
    // The damage face is a passing one, replaced after 0.5 seconds. FaceResetRoutine tests isDie
    // again after its wait, because the player may have died meanwhile and the dead face must
    // stay.
    if (type == FaceType::Damage && !isDie) StartCoroutine(FaceResetRoutine());
}

engine::Routine Player::FaceResetRoutine() {
    co_await engine::WaitGameTime{0.5f};
    if (isDie) co_return;
    const bool noTarget = !nearEnemy && !nearVehicle && !nearPrison;
    if (CharacterFace* face = characterFace.Get()) face->SetFace(noTarget ? FaceType::Idle : FaceType::LookTarget);
}

void Player::RangeOnOff(bool isOn) {
    // CheckRecovery calls this on each of its runs, so without this test the clip and the face
    // would be started anew frame after frame.
    if (isOn == prevRangeOnOff) return;
    // Made active in both directions, because the clip that folds the ring away needs a live
    // object to play on.
    if (engine::GameObject* r = range.Get()) r->SetActive(true);
    prevRangeOnOff = isOn;
    if (!isDie) SetFace(isOn ? FaceType::LookTarget : FaceType::Idle);
    // The clip named "Off" opens the ring and "On" folds it away.
    if (engine::Animation* ani = animationRange.Get()) ani->Play(isOn ? "Tank_Range_Off_01" : "Tank_Range_On_01");
}

// ---------------------------------------------------------------- targets

void Player::AddEnemy(Enemy* e) {
    if (!e) return;
    e->SetTargetPlayer(true);
    AppendOnce(nearEnemyList, e);
}

void Player::AddBoss(EnemyBoss* b) {
    if (!b) return;
    b->SetTargetPlayer(true);
    AppendOnce(nearEnemyBossList, b);
}

void Player::AddVehicle(EnemyVehicle* v) {
    if (!v) return;
    v->isTarget = true;
    AppendOnce(nearVehicleList, v);
}

void Player::AddPrison(EnemyPrison* p) {
    if (!p) return;
    p->isTarget = true;
    AppendOnce(nearPrisonList, p);
}

void Player::RemoveEnemy(Enemy* e) {
    if (!e) return;
    e->SetTargetPlayer(false);
    RemoveFrom(nearEnemyList, e);
    // Cleared even if another enemy was the chosen one, so the next CheckNearTargets compares
    // again over what is left. The other three Remove methods do the same.
    isTarget = false;
}

void Player::RemoveBoss(EnemyBoss* b) {
    if (!b) return;
    b->SetTargetPlayer(false);
    RemoveFrom(nearEnemyBossList, b);
    isTarget = false;
}

void Player::RemoveVehicle(EnemyVehicle* v) {
    if (!v) return;
    v->isTarget = false;
    RemoveFrom(nearVehicleList, v);
    isTarget = false;
}

void Player::RemovePrison(EnemyPrison* p) {
    if (!p) return;
    p->isTarget = false;
    RemoveFrom(nearPrisonList, p);
    isTarget = false;
}

void Player::CheckNearTargets() {
    // The order of the calls is the priority: enemies, vehicles, prisons, bosses. With no target
    // yet, a live enemy at distance 8 wins over a vehicle at 3, because the first choice sets
    // isTarget and later lists with entries return early. A boss can be chosen only after it has
    // appeared.
    const engine::Vec3 from = transform()->position();
    ChooseNearest(nearEnemyList, nearEnemy, isTarget, from, [](const Enemy& e) { return !e.isDie; });
    ChooseNearest(nearVehicleList, nearVehicle, isTarget, from, [](const EnemyVehicle& v) { return !v.isDie; });
    ChooseNearest(nearPrisonList, nearPrison, isTarget, from, [](const EnemyPrison& p) { return !p.isDie; });
    ChooseNearest(nearEnemyBossList, nearBoss, isTarget, from,
                  [](const EnemyBoss& b) { return !b.isDie && b.isBossAppear; });
}

void Player::AttackDrone(engine::Transform* target) {
    if (PlayerDrone* d = playerDrone.Get()) d->Attack(target);
}

// ---------------------------------------------------------------- per frame

void Player::Update() {
    // Without a model, or while dead, targeting, healing and the radar notice timer stand still.
    // Targets are chosen first, so that CheckRecovery works with this frame's choice.
    if (!tank || isDie) return;
    const float dt = engine::Time::deltaTime();
    CheckNearTargets();
    CheckRecovery(dt);
    upgradeRadarShowTime += dt;
}

// Healing runs on two timers: recoveryStartTime measures the time without a target, and once it
// passes recoveryStartWaitTime, recoveryTime measures the gap between heals. With waits of 2 and 1
// and steps of 0.5, the first timer passes 2 at 2.5, the second then starts counting and passes 1
// at 3.5, where the first heal comes. A target resets the first timer only, so a part of a gap is
// kept.
void Player::CheckRecovery(float dt) {
    if (HasNoNearTarget()) {
        isTarget = false;
        SetShown(targeting, false);
        RangeOnOff(false);
        recoveryStartTime += dt;
        if (recoveryStartWaitTime < recoveryStartTime) {
            recoveryTime += dt;
            if (recoveryWaitTime < recoveryTime) {
                recoveryTime = 0;
                if (TankHealth* health = tankHealth.Get()) health->RecoveryHp(playerInfo->abilityInfo.hpRecovery);
            }
        }
    } else {
        SetShown(targeting, true);
        RangeOnOff(true);
        recoveryStartTime = 0;
    }
}

void Player::LateUpdate() {
    const bool cleared = StageCleared();
    // CheckRecovery may have shown the marker earlier in this frame, so hiding it here has the
    // last word.
    if (cleared) SetShown(targeting, false);
    if (isDie) return;
    if (UIPlayerInfo* bar = uiPlayerInfo.Get()) {
        engine::GameObject* barObj = bar->gameObject();
        if (barObj->activeSelf()) {
            PlaceHpBar(*bar);
            if (cleared) {
                SetShown(targeting, false);
                barObj->SetActive(false);
            }
        } else if (!cleared) {
            // Also brings the bar back after a revival: OnDie hid it, and this point is reached
            // only while the player is alive.
            barObj->SetActive(true);
        }
    }
    if (TankTargetArrow* arrow = tankTargetArrow.Get()) {
        const Stage* stage = CurrentStage();
        const bool show = stage && stage->IsMarketOpen() && stage->IsCargoFull() &&
                          !StageManager::IsScreenOpen("UIPopup_Market");
        arrow->ShowArrow(show);
    }
}

// The bar floats over the tank: the screen point of the tank raised by the model's bar
// height, which is the bar's world point on the screen canvas.
void Player::PlaceHpBar(UIPlayerInfo& bar) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vec3 s = cam->WorldToScreenPoint(transform()->position() + engine::Vec3(0, tankRes.uiYpos, 0));
    bar.transform()->SetPosition(engine::Vec3(s.x, s.y, 0));
}

// ---------------------------------------------------------------- death and revival

void Player::ReleaseEnemyTargets() {
    // The flags go before the list is cleared, because afterwards these enemies can no longer be
    // reached through it.
    for (auto& r : nearEnemyList)
        if (Enemy* e = r.Get()) e->SetTargetPlayer(false);
    nearEnemyList.clear();
    isTarget = false;
}

void Player::OnDie() {
    // Set first, so that Update and LateUpdate stop their work and a waiting FaceResetRoutine
    // leaves the face alone.
    isDie = true;
    SetShown(targeting, false);
    OnOffBuffEffect(false);
    isTarget = false;
    AttackDrone(nullptr);
    if (Stage* stage = CurrentStage()) stage->SendPlayerDieEvent();
    ResetAllAbilityInfo();
    SetShown(levelUpEffect, false);
    if (UIPlayerInfo* bar = uiPlayerInfo.Get()) bar->gameObject()->SetActive(false);
    SetShown(range, false);
    // Matches the ring hidden above, so that after revival RangeOnOff(true) counts as a change and
    // opens it again.
    prevRangeOnOff = false;

    ReleaseEnemyTargets();
    for (auto& r : nearEnemyBossList)
        if (EnemyBoss* b = r.Get()) b->SetTargetPlayer(false);
    for (auto& r : nearVehicleList)
        if (EnemyVehicle* v = r.Get()) v->isTarget = false;
    for (auto& r : nearPrisonList)
        if (EnemyPrison* p = r.Get()) p->isTarget = false;
    nearEnemyBossList.clear();
    nearVehicleList.clear();
    nearPrisonList.clear();
    nearEnemy.Reset();
    nearVehicle.Reset();
    nearPrison.Reset();
    nearBoss.Reset();

    // Ends a press still held at death as if the finger had been lifted, so that it does not last
    // into the revival.
    if (UIPlay* hud = UIPlay::instance())
        if (engine::ui::Joystick* stick = hud->Joystick()) stick->OnPointerUp();
}

void Player::OnCharacterDie() {
    if (TankCharacter* rider = tankCharacter.Get()) rider->Die();
    SetFace(FaceType::Dead);
}

// Keeps the present model and its parts instead of running Init again. The values are reloaded,
// clearing isDie lets the frame methods resume, and the tank returns to its parent's origin.
void Player::Revival() {
    SetShown(levelUpEffect, false);
    EnsureItemAbilityEntries();
    SetPlayerInfo();
    isDie = false;
    isInit = false;
    ReleaseEnemyTargets();
    nearEnemy.Reset();
    transform()->SetLocalPosition(engine::Vec3(0));
    if (TankCharacter* rider = tankCharacter.Get()) rider->Init();
    SetFace(FaceType::Idle);
}

void Player::OnStageClear() {
    if (TankTargetArrow* arrow = tankTargetArrow.Get()) arrow->ShowArrow(false);
    // Item bonuses do not outlast the stage. If stageClear is already set, the entries are zeroed
    // but the manager keeps the speed it has.
    ResetAllAbilityInfo();
}

}  // namespace game
