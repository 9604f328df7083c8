#include "app/AutopilotCrew.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/crew/UIPopup_SoldierUpgrade.h"
#include "game/crew/UIPopup_SoldierUpgradeResult.h"
#include "game/crew/UIPopup_SoliderInfo.h"
#include "game/crew/UIPopup_Tank.h"
#include "game/data/QuestData.h"
#include "game/data/SoldierTableData.h"
#include "game/data/TableDataManager.h"
#include "game/quest/QuestRules.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/ui/UIPlay.h"

#include <algorithm>

namespace app {

namespace {

constexpr float kSettle = 0.35f;     // seconds between taps: screens open and fill first
constexpr float kGiveUpAfter = 8.f;  // a quest the crew cannot serve is left to play on
constexpr float kRetryAfter = 30.f;  // and tried again this much later: a screen that failed to open may open now

bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }

engine::GameObject* Child(engine::Component* root, const char* path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

}  // namespace

int AutopilotCrew::SoldiersOwned() {
    if (!game::UserDataManager::IsInstance()) return 0;
    return static_cast<int>(game::UserDataManager::instance()->soldierData.SoldierDatas.size());
}

int AutopilotCrew::SoldiersEquipped() {
    if (!game::UserDataManager::IsInstance()) return 0;
    const auto& list = game::UserDataManager::instance()->soldierData.SoldierDatas;
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const game::SoldierData& s) { return s.equip; }));
}

AutopilotCrew::Want AutopilotCrew::Wanted(game::Stage& stage) const {
    const game::QuestData* q = stage.CurrentQuest();
    using game::QuestGoalType;
    using game::QuestType;
    // A quest that has reached its goal waits for its claim, not for more crew work.
    if (q && game::UserDataManager::instance()->IsCompleteQuest(q->StageNo, q->Id)) return Want::None;
    if (game::QuestRules::Is(q, QuestType::Equip, QuestGoalType::Soldier) ||
        game::QuestRules::Is(q, QuestType::GetItem, QuestGoalType::TutoSoldierBox))
        return owned_ > equipped_ ? Want::Equip : Want::None;
    if (game::QuestRules::Is(q, QuestType::LevelUp, QuestGoalType::Soldier)) return owned_ > 0 ? Want::LevelUp : Want::None;
    return Want::None;
}

bool AutopilotCrew::Press(engine::GameObject* go) {
    if (!press_.BeginIfReachable(go)) return false;
    cooldown_ = kSettle;
    return true;
}

bool AutopilotCrew::CloseScreens() {
    using namespace game;
    if (UIPopup_SoldierUpgradeResult::GetActive()) return Press(UIPopup_SoldierUpgradeResult::GetInst()->btn_Ok.Get());
    if (UIPopup_SoldierUpgrade::GetActive()) return Press(UIPopup_SoldierUpgrade::GetInst()->btn_Close.Get());
    if (UIPopup_SoliderInfo::GetActive()) return Press(UIPopup_SoliderInfo::GetInst()->btn_Close.Get());
    if (UIPopup_Tank::GetActive()) return Press(UIPopup_Tank::GetInst()->btn_Close.Get());
    return false;
}

bool AutopilotCrew::Step(game::Stage& stage, float dt) {
    using namespace game;
    owned_ = SoldiersOwned();
    equipped_ = SoldiersEquipped();
    const bool up = UIPopup_Tank::GetActive() || UIPopup_SoliderInfo::GetActive() || UIPopup_SoldierUpgrade::GetActive() ||
                    UIPopup_SoldierUpgradeResult::GetActive();
    if (press_.busy()) {
        press_.Step();
        return true;
    }
    if (cooldown_ > 0) {
        cooldown_ -= dt;
        return up;
    }
    // A new quest is tried afresh, whatever the one before gave up on.
    const game::QuestData* q = stage.CurrentQuest();
    const int quest = q ? q->StageNo * 1000 + q->Id : -1;
    if (quest != lastQuest_) giveUp_ = 0;
    lastQuest_ = quest;
    const Want want = Wanted(stage);
    if (want == Want::None || giveUp_ > kGiveUpAfter) {
        if (want == Want::None) giveUp_ = 0;
        else if ((giveUp_ += dt) > kGiveUpAfter + kRetryAfter) giveUp_ = 0;
        // A close button out of reach has another screen over it (a claimed quest's popup):
        // the frame is left to the driver of that screen.
        return CloseScreens();
    }
    giveUp_ += dt;
    UserDataManager* ud = UserDataManager::instance();

    if (UIPopup_SoliderInfo* info = UIPopup_SoliderInfo::GetActive() ? UIPopup_SoliderInfo::GetInst() : nullptr) {
        if (want == Want::Equip) {
            if (Press(info->btn_Tutorial.Get()) || Press(info->btn_Equip.Get())) return true;
        } else if (info->soldierTableDataNext && ud->Badge() >= info->soldierTableDataNext->LevelUpPrice) {
            if (Press(info->btn_LevelUp.Get())) return true;
        } else {
            giveUp_ = kGiveUpAfter + 1;  // no badges for the next level: nothing more to do here
        }
        Press(info->btn_Close.Get());
        return true;
    }
    if (UIPopup_Tank* tank = UIPopup_Tank::GetActive() ? UIPopup_Tank::GetInst() : nullptr) {
        // The soldiers not in a slot are listed; for a level-up any soldier will do, the
        // ones in the slots included.
        if (Press(Child(tank, "List/Viewport/Content/UIListItem_Soldier_0"))) return true;
        if (want == Want::LevelUp)
            for (const char* slot : {"Slots/Slot_1/Anchor/UIListItem_Soldier", "Slots/Slot_2/Anchor/UIListItem_Soldier",
                                     "Slots/Slot_Drone_1/Anchor/UIListItem_Soldier"})
                if (Press(Child(tank, slot))) return true;
        // Nothing could be pressed yet (the screen may still be opening): the time limit
        // above ends the tries.
        return true;
    }
    if (UIPopup_SoldierUpgrade::GetActive() || UIPopup_SoldierUpgradeResult::GetActive()) return CloseScreens();
    UIPlay* hud = UIPlay::instance();
    if (!hud) return false;
    Press(Shown(hud->btn_TankUnLockTutorial.Get()) ? hud->btn_TankUnLockTutorial.Get() : hud->btn_TankUnLock.Get());
    return press_.busy();
}

}  // namespace app
