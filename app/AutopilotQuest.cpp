#include "app/AutopilotQuest.h"

#include "engine/scene/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/camera/CameraController.h"
#include "game/data/BuildData.h"
#include "game/data/FactoryUpgradeData.h"
#include "game/data/RadarUpgradeData.h"
#include "game/data/TableDataManager.h"
#include "game/play/Player.h"
#include "game/play/PlayerInfo.h"
#include "game/progression/UIPopup_Factory.h"
#include "game/progression/UIPopup_Radar.h"
#include "game/quest/QuestRules.h"
#include "game/quest/QuestTargets.h"
#include "game/quest/UIPopup_QuestInfo.h"
#include "game/quest/UI_QuestInfo.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageBuild.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIPopup_Market.h"
#include "game/ui/UIPopup_Repair.h"

#include <cmath>

namespace app {

namespace {
constexpr float kTapGap = 0.4f;     // a screen settles (its open clip) before the next tap
constexpr float kPoorWait = 25.f;   // fight for gold this long after a purchase could not be made

template <class P>
engine::GameObject* Open() {
    return P::GetActive() ? P::GetInst()->gameObject() : nullptr;
}

const char* FactoryRow(game::QuestGoalType goal) {
    switch (goal) {
        case game::QuestGoalType::Hp: return "UIListItem_Factory_Hp/btn_Upgrade";
        case game::QuestGoalType::Damage: return "UIListItem_Factory_Damage/btn_Upgrade";
        case game::QuestGoalType::Speed: return "UIListItem_Factory_Speed/btn_Upgrade";
        case game::QuestGoalType::Cargo: return "UIListItem_Factory_Cargo/btn_Upgrade";
        default: return nullptr;
    }
}
// Whether the oil aboard pays for building `type` (a stage without the row has nothing to buy).
bool CanBuild(game::BuildType type) {
    const game::BuildData* row = game::TableDataManager::instance()->GetBuildData(
        game::StageManager::instance()->currentStageNo, type);
    return row && game::UserDataManager::instance()->Oil() >= row->Price;
}

// The oil the tank can carry: the tank's cargo and the crew's share.
int CargoCapacity(const game::Stage& stage) {
    const game::Player* p = stage.GetPlayer();
    if (!p || !p->playerInfo) return 0;
    int cap = p->playerInfo->abilityInfo.cargo;
    if (auto it = stage.soldierAbilityInfo.find(game::SoldierAbilityType::Cargo); it != stage.soldierAbilityInfo.end())
        cap += static_cast<int>(std::trunc(it->second));
    return cap;
}

// The gold price of the next level of `type`, or none at the top.
std::optional<int> NextPrice(game::FactoryUpgradeType type) {
    const int level = game::UserDataManager::instance()->GetFactoryDataLevel(type);
    const game::TableDataManager* tables = game::TableDataManager::instance();
    if (tables->IsMaxLevel(type, level)) return std::nullopt;
    const game::FactoryUpgradeData* next = tables->GetFactoryUpgradeData(type, level + 1);
    return next ? std::optional<int>(next->Price) : std::nullopt;
}

bool CanUpgradeCargo() {
    const auto price = NextPrice(game::FactoryUpgradeType::Cargo);
    return price && game::UserDataManager::instance()->Gold() >= *price;
}

const char* RowOf(game::FactoryUpgradeType type) {
    switch (type) {
        case game::FactoryUpgradeType::Hp: return "UIListItem_Factory_Hp/btn_Upgrade";
        case game::FactoryUpgradeType::Damage: return "UIListItem_Factory_Damage/btn_Upgrade";
        case game::FactoryUpgradeType::FireSpeed: return "UIListItem_Factory_FireSpeed/btn_Upgrade";
        default: return nullptr;
    }
}

}  // namespace

std::optional<game::FactoryUpgradeType> AutopilotQuest::SpareUpgrade() {
    std::optional<game::FactoryUpgradeType> best;
    int bestPrice = 0;
    for (game::FactoryUpgradeType t : {game::FactoryUpgradeType::Damage, game::FactoryUpgradeType::FireSpeed,
                                       game::FactoryUpgradeType::Hp}) {
        const auto price = NextPrice(t);
        if (price && (!best || *price < bestPrice)) {
            best = t;
            bestPrice = *price;
        }
    }
    if (!best || game::UserDataManager::instance()->Gold() < bestPrice) return std::nullopt;
    return best;
}

bool AutopilotQuest::SpareTrip(const game::Stage& stage) const {
    if (!game::UserDataManager::instance()->IsBuildingData("Factory")) return false;
    const auto t = SpareUpgrade();
    if (!t) return false;
    // The drive is made for a few levels at once, not back and forth after every kill.
    (void)stage;
    return game::UserDataManager::instance()->Gold() >= spareTrips * *NextPrice(*t);
}

AutopilotQuest::RadarStep AutopilotQuest::Radar(game::Stage& stage) const {
    game::UserDataManager* ud = game::UserDataManager::instance();
    const game::QuestData* q = stage.questCurrentData;
    const bool questAsks = game::QuestRules::Is(q, game::QuestType::Upgrade, game::QuestGoalType::Radar) &&
                           !ud->IsCompleteQuest(q->StageNo, q->Id);
    if (!(questAsks || starved_) || !ud->IsBuildingData("Radar")) return RadarStep::None;
    const game::RadarUpgradeData* next = game::TableDataManager::instance()->GetRadarUpgradeData(
        game::StageManager::instance()->currentStageNo, ud->GetRadarData().level + 1);
    if (!next) return RadarStep::None;
    if (ud->Oil() >= next->Price) return RadarStep::Buy;
    if (next->Price > CargoCapacity(stage) && ud->IsBuildingData("Factory") && CanUpgradeCargo()) return RadarStep::Cargo;
    return RadarStep::Farm;
}

// Pressed only when the building can be paid for: a press without the oil only brings up the
// notice, and the page would be pressed again and again.
bool AutopilotQuest::TapBuild(engine::GameObject* popup, game::BuildType type) {
    return CanBuild(type) && Tap(popup, "build/btn_Build");
}

bool AutopilotQuest::Tap(engine::GameObject* root, const char* path) {
    engine::GameObject* b = PointerPress::Shown(root, path);
    if (!press_.BeginIfReachable(b)) return false;
    cooldown_ = kTapGap;
    return true;
}

bool AutopilotQuest::HandleQuestScreens() {
    if (engine::GameObject* popup = Open<game::UIPopup_QuestInfo>())
        return Tap(popup, "start/btn_Start") || Tap(popup, "complete/btn_RewardGet") || true;
    if (game::UI_QuestInfo* panel = game::UI_QuestInfo::GetInst())
        if (Tap(panel->gameObject(), "rewardInfo/btn_GetReward")) return true;
    return false;
}

bool AutopilotQuest::HandleBuildingScreens(const game::QuestData* q) {
    using game::QuestType;
    const bool done = q && game::UserDataManager::instance()->IsCompleteQuest(q->StageNo, q->Id);
    // Nothing more to press: leave, and fight a while before coming back (whatever could
    // not be bought wants gold; a tank parked in the zone would never see the screen again).
    auto finish = [&](engine::GameObject* popup) {
        poorTimer_ = kPoorWait;
        return Tap(popup, "btn_Close") || true;
    };
    if (engine::GameObject* m = Open<game::UIPopup_Market>()) {
        if (TapBuild(m, game::BuildType::Market) || Tap(m, "market/btn_Sell_All")) return true;
        return finish(m);
    }
    if (engine::GameObject* f = Open<game::UIPopup_Factory>()) {
        if (TapBuild(f, game::BuildType::Factory)) return true;
        if (radarStep_ == RadarStep::Cargo && CanUpgradeCargo() && Tap(f, FactoryRow(game::QuestGoalType::Cargo))) return true;
        // One level at a time, and none once the quest's level is there.
        const char* row = q && !done && q->QuestType == QuestType::Upgrade ? FactoryRow(q->QuestGoalType) : nullptr;
        if (row && Tap(f, row)) return true;
        if (auto spare = SpareUpgrade(); spare && Tap(f, RowOf(*spare))) return true;
        return finish(f);
    }
    if (engine::GameObject* r = Open<game::UIPopup_Radar>()) {
        if (TapBuild(r, game::BuildType::Radar)) return true;
        if (radarStep_ == RadarStep::Buy && Tap(r, "radar/btn_Upgrade")) return true;
        return finish(r);
    }
    if (engine::GameObject* rep = Open<game::UIPopup_Repair>()) {
        if (TapBuild(rep, game::BuildType::Repair)) return true;
        return finish(rep);
    }
    return false;
}

void AutopilotQuest::WatchClaims(double seconds, bool record) {
    const int stageNo = game::StageManager::instance()->currentStageNo;
    for (const game::QuestCompleteData& r : game::UserDataManager::instance()->questData.QuestCompleteDatas) {
        if (r.stage != stageNo || !r.isGetReward) continue;
        if (seen_.insert({r.stage, r.id}).second && record) claimed_.push_back({r.stage, r.id, seconds});
    }
}

bool AutopilotQuest::Step(game::Stage& stage, double seconds) {
    // Quests claimed before this run are not this run's.
    WatchClaims(seconds, seeded_);
    seeded_ = true;
    const float dt = engine::Time::deltaTime();
    if (poorTimer_ > 0) poorTimer_ -= dt;
    if (press_.busy()) {
        press_.Step();
        return true;
    }
    if (cooldown_ > 0) {
        cooldown_ -= dt;
        return true;
    }
    if (HandleQuestScreens()) return true;
    const game::QuestData* q = stage.CurrentQuest();
    radarStep_ = Radar(stage);
    return HandleBuildingScreens(q);
}

std::optional<engine::Vec3> AutopilotQuest::Goal(game::Stage& stage) const {
    using game::BuildType;
    using game::QuestType;
    game::UserDataManager* ud = game::UserDataManager::instance();
    auto at = [](game::StageBuild* b) -> std::optional<engine::Vec3> {
        if (!b) return std::nullopt;
        // The zone lies in front of the door: driving at the building itself can leave the
        // tank pressed against a wall beside it.
        if (engine::Transform* zone = b->range.Get()) return zone->position();
        return b->transform()->position();
    };
    const game::QuestData* q = stage.questCurrentData;
    // A full cargo is sold before anything else, once there is a market to sell at, unless the
    // oil aboard is what the quest's building costs (a price equal to the cargo would never
    // be paid otherwise).
    const bool buildingPaid = q && q->QuestType == QuestType::Build && CanBuild(game::QuestRules::GoalBuilding(q->QuestGoalType));
    // The radar's price is kept the same way, and is bought before anything else is done.
    const RadarStep radar = Radar(stage);
    if (radar == RadarStep::Buy) return at(stage.Build_Radar());
    if (stage.IsCargoFull() && ud->IsBuildingData("Market") && !buildingPaid) return at(stage.Build_Market());
    if (radar == RadarStep::Cargo && poorTimer_ <= 0) return at(stage.Build_Factory());
    if (poorTimer_ > 0) return std::nullopt;
    if (SpareTrip(stage)) return at(stage.Build_Factory());
    if (!q) return std::nullopt;
    const game::QuestCompleteData* rec = ud->GetQuestCompleteData(q->StageNo, q->Id);
    if (rec && rec->isComplete) return std::nullopt;
    switch (q->QuestType) {
        case QuestType::Build:
            // Oil for the price first: the fight brings it.
            if (!buildingPaid) return std::nullopt;
            switch (game::QuestRules::GoalBuilding(q->QuestGoalType)) {
                case BuildType::Market: return at(stage.Build_Market());
                case BuildType::Factory: return at(stage.Build_Factory());
                case BuildType::Radar: return at(stage.Build_Radar());
                case BuildType::Repair: {
                    // The station nearest the tank: a stage has one per open area.
                    const game::Player* p = stage.GetPlayer();
                    engine::Transform* t = game::QuestTargets::Building(
                        stage, BuildType::Repair, p ? p->transform()->position() : engine::Vec3(0));
                    return at(t ? t->gameObject()->GetComponent<game::StageBuild>() : nullptr);
                }
                default: return std::nullopt;
            }
        case QuestType::SellItem:
            // Worth the drive only with the quest's oil (or a full tank) aboard.
            if (ud->Oil() >= std::max(1, q->GoalAmount - (rec ? rec->completeGoalAmount : 0)) || stage.IsCargoFull())
                return at(stage.Build_Market());
            return std::nullopt;
        case QuestType::Upgrade:
            // A radar level is the radar plan's (above): until its oil is aboard, fight.
            if (q->QuestGoalType == game::QuestGoalType::Radar) return std::nullopt;
            return at(stage.Build_Factory());
        default: return std::nullopt;
    }
}

}  // namespace app
