/*
 * Carries a live stage from opening to clearing. Init wires the player, camera, groups and
 * buildings, then restores saved pickups and scans the navigation graph, in that order because
 * later steps rely on what earlier ones opened. Afterwards the stage reacts to events: a radar
 * upgrade opens one more group, a purchase re-initialises the buildings, and death or clearing
 * starts a coroutine paced in game time. The saved radar level decides throughout which groups are
 * open.
 */
#include "game/stage/Stage.h"

#include "engine/nav/NavMeshGraph.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraController.h"
#include "game/core/StartupError.h"
#include "game/core/TimeManager.h"
#include "game/data/TableDataManager.h"
#include "game/fx/ShaderControl.h"
#include "game/play/Player.h"
#include "game/play/TankTurret.h"
#include "game/quest/QuestManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/PickupRestore.h"
#include "game/stage/StageBuild.h"
#include "game/stage/StageGroup.h"
#include "game/services/RvManager.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPopup_Revival.h"
#include "game/ui/UI_StageClear.h"
#include "game/quest/UI_QuestInfo.h"

#include <cmath>
#include <filesystem>

namespace game {

namespace {
int RadarLevel() { return UserDataManager::instance()->GetRadarData().level; }
}  // namespace

void Stage::Init() {
    StageManager::instance()->stageClear = false;
    CheckSoldierAbilityInfo();
    ConnectQuestReports();

    navGraph.Reset(gameObject()->GetComponentInChildren<engine::NavMeshGraph>(true));
    if (!navGraph) engine::Log::Info("navigation graph null !!!");

    if (Player* p = gameObject()->GetComponentInChildren<Player>(true)) {
        player.Reset(p);
        p->Init();
        if (CameraController* cam = CameraController::instance()) {
            cam->SetTarget(p->transform());
            cam->SetCameraType(CameraType::Stop);
        }
        // A tank whose turret has no bullet to fire cannot play the stage.
        for (TankTurret* t : p->gameObject()->GetComponentsInChildren<TankTurret>(true)) {
            // With an error code the file test reports an unreadable path as false instead of
            // throwing, so it ends in the same startup error as a missing template.
            std::error_code ec;
            if (t->bullet.empty() || !std::filesystem::is_regular_file(engine::Resources::Resolve(t->bullet.path, ".json"), ec))
                StartupError::Report("the player's turret names no bullet template (\"" + t->bullet.path + "\")");
        }
    } else {
        engine::Log::Info("player null !!!");
        StartupError::Report("the stage " + gameObject()->name() + " holds no player tank");
    }

    stageGroups.clear();
    for (StageGroup* g : gameObject()->GetComponentsInChildren<StageGroup>(true)) stageGroups.emplace_back(g);
    // Groups run one ahead of the radar: level 0 opens groups up to 1, level 2 opens groups up to
    // 3. Higher ones are listed but left alone until OnRadarUpgrade reaches them.
    const int r = RadarLevel();
    for (auto& ref : stageGroups) {
        StageGroup* g = ref.Get();
        if (!g || g->groupNo > r + 1) continue;
        g->gameObject()->SetActive(true);
        g->Init();
    }
    // Repair stations are registered by their groups; the others are found here.
    stageBuilds.clear();
    for (StageBuild* b : gameObject()->GetComponentsInChildren<StageBuild>(false)) {
        // Should two buildings share a type, the last one found keeps the named reference, while
        // both are still listed and initialised.
        switch (b->GetBuildType()) {
            case BuildType::Factory: build_Factory.Reset(b); break;
            case BuildType::Market: build_Market.Reset(b); break;
            case BuildType::Radar: build_Radar.Reset(b); break;
            default: break;
        }
        if (b->GetBuildType() == BuildType::None || b->GetBuildType() == BuildType::Repair) continue;
        stageBuilds.emplace_back(b);
        // False means the building takes its saved state without the construction sequence, which
        // belongs to a purchase made during play.
        b->Init(false);
    }
    shaderControl.Reset(gameObject()->GetComponentInChildren<ShaderControl>(true));
    if (ShaderControl* sc = shaderControl.Get()) sc->SetRadarLevel();
    PickupRestore::RestoreDrops(*this);
    PickupRestore::RestoreDropBoxes(*this);

    TimeManager::instance()->SetStartPlayTime();
    // Scanned once the groups are open and the buildings show their saved form, so the graph is
    // made from the stage as it will be played.
    if (engine::NavMeshGraph* g = navGraph.Get()) g->Scan();
    StartCoroutine(FirstUpgradeCheck());
    if (RvManager* rv = RvManager::instance()) rv->OnInplayRv();
}

// Looks for a single factory branch above level 0, which is enough to prove an earlier upgrade.
// The check can clear the flag but does not set it, so a save without upgrades keeps the default
// of true.
engine::Routine Stage::FirstUpgradeCheck() {
    co_await engine::WaitGameTime{3.f};
    for (FactoryUpgradeType t : {FactoryUpgradeType::Hp, FactoryUpgradeType::Damage, FactoryUpgradeType::FireSpeed,
                                 FactoryUpgradeType::Cargo, FactoryUpgradeType::Speed}) {
        if (UserDataManager::instance()->GetFactoryDataLevel(t) > 0) {
            isFirstUpgrade = false;
            break;
        }
    }
}

void Stage::StartPlay() {
    if (UIGlobal* bar = UIGlobal::instance()) bar->SetCargoMaxCount();
}

// Rebuilds the sums from zero, so calling it again after the equipped soldiers change does not
// count anyone twice. Each listed ability gets an entry even when no soldier grants it. A row
// whose two abilities are the same adds both values: 5 and 3 give 8.
void Stage::CheckSoldierAbilityInfo() {
    hasSoldierAbilityInfo = true;
    soldierAbilityInfo.clear();
    for (SoldierAbilityType t : {SoldierAbilityType::Speed, SoldierAbilityType::Hp, SoldierAbilityType::Attack,
                                 SoldierAbilityType::AttackSpeed, SoldierAbilityType::Recovery, SoldierAbilityType::Cargo})
        soldierAbilityInfo[t] = 0;
    for (const SoldierTableData* row : TableDataManager::instance()->GetEquipSoldiers()) {
        if (!row || row->SoldierType == SoldierType::SubSoldier) continue;
        soldierAbilityInfo[row->AbilityTypeA] += row->AbilityTypeA_Value;
        soldierAbilityInfo[row->AbilityTypeB] += row->AbilityTypeB_Value;
    }
}

// Answers false while the sums or the player's info are not there yet. The soldiers' bonus loses
// its fraction before it counts: cargo 10 with a bonus of 2.9 makes a limit of 12, so 11 oil is
// not full and 12 is.
bool Stage::IsCargoFull() const {
    if (!hasSoldierAbilityInfo) return false;
    auto it = soldierAbilityInfo.find(SoldierAbilityType::Cargo);
    if (it == soldierAbilityInfo.end()) return false;
    const Player* p = player.Get();
    if (!p || !p->playerInfo) return false;
    return UserDataManager::instance()->Oil() >= p->playerInfo->abilityInfo.cargo + static_cast<int>(std::trunc(it->second));
}

// Expects the raised level to be in the save already, and one call per level gained, since just
// the group at level + 1 is opened. At level 2 group 3 is activated and initialised, groups 1 and
// 2 lower their walls without a second Init, and group 4 stays as it is.
void Stage::OnRadarUpgrade() {
    const int r = RadarLevel();
    for (auto& ref : stageGroups) {
        StageGroup* g = ref.Get();
        if (!g) continue;
        if (g->groupNo == r + 1) {
            g->gameObject()->SetActive(true);
            g->Init();
        } else if (g->groupNo < r + 1) {
            g->WallOff();
        }
    }
    // The lowered walls and the new area's scenery change where enemies can drive; the
    // tiles they touch are baked again over the next few frames.
    if (engine::NavMeshGraph* graph = navGraph.Get()) graph->Rescan();
}

void Stage::OnRadarUpgradeShader() {
    if (ShaderControl* sc = shaderControl.Get()) sc->SetRadarLevel();
}

// Passing true to buildings that already stand is harmless, because each remembers that it is
// built and animates just once. The player's repair zone is looked at last, when a newly bought
// station is already up.
void Stage::OnBuild() {
    for (auto& b : stageBuilds)
        if (b) b->Init(true);
    for (auto& b : stageRepairBuildList)
        if (b) b->Init(true);
    if (Player* p = player.Get()) p->OnRepairZone();
}

void Stage::PlayerDieShowRevivalPopup() { StartCoroutine(RevivalPopupRoutine()); }

engine::Routine Stage::RevivalPopupRoutine() {
    co_await engine::WaitGameTime{1.5f};
    UIPopup_Revival::SetActive(true);
    // A revival screen that does not load must not leave the tank wrecked for good.
    if (!UIPopup_Revival::GetInst()) PlayerRevival();
}

void Stage::PlayerRevival() { StartCoroutine(RevivalRoutine()); }

engine::Routine Stage::RevivalRoutine() {
    Player* p = player.Get();
    if (!p) co_return;
    p->Revival();
    co_await engine::WaitGameTime{1.f};
    if (!player) co_return;
    player->gameObject()->SetActive(true);
    if (CameraController* cam = CameraController::instance()) cam->SetCameraType(CameraType::Stop);
    co_await engine::WaitGameTime{0.5f};
    if (player) player->SetPlayerInfoUI();
}

void Stage::OnClear() {
    StageManager* sm = StageManager::instance();
    sm->stageClear = true;
    // Decided before the save moves on and handed to the routine, which therefore does not depend
    // on the stage number a second later. On stage 3 of 3 the test is 4 <= 3, so there is no next
    // stage.
    const bool hasNext = sm->currentStageNo + 1 <= sm->GetStageCount();
    if (hasNext) {
        UserDataManager* ud = UserDataManager::instance();
        ud->SaveStage(sm->currentStageNo + 1);
        ud->LoadStageData();
    }
    // After the last stage nothing is saved or reset.
    if (UIPopup_Revival::GetActive()) UIPopup_Revival::SetActive(false);
    if (Player* p = player.Get()) p->OnStageClear();
    StartCoroutine(ClearRoutine(hasNext));
}

// Spreads the change over two seconds: the play screen is reset, or the bar hidden after the last
// stage, at one second, and the clear screen comes up at two.
engine::Routine Stage::ClearRoutine(bool hasNextStage) {
    co_await engine::WaitGameTime{1.f};
    UIGlobal* bar = UIGlobal::instance();
    if (!hasNextStage) {
        if (bar) bar->gameObject()->SetActive(false);
    } else {
        UI_QuestInfo::SetActive(false);
        if (UIPlay* play = UIPlay::instance()) play->InitUI();
        if (bar) bar->InitUI(true);
    }
    QuestManager::instance()->ResetQuestTarget();
    co_await engine::WaitGameTime{1.f};
    UI_StageClear::SetActive(true);
}

// Measures in all three axes, so height counts too. Distances of 3 and 5 give -1, and equal ones
// give 0, which keeps a "less than 0" test strict for sorting.
int Stage::ComparerDistance(const engine::Transform* left, const engine::Transform* right, const engine::Vec3& target) {
    if (!left || !right) return 0;
    float a = glm::length(left->position() - target);
    float b = glm::length(right->position() - target);
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace game
