/*
 * Turns a completed quest into its payout: Claim reports the completion to the stage, marks the
 * reward as taken in the save, then pays by reward type. Currencies go through Pay, while badges
 * and keys are written straight to the user data.
 */
#include "game/quest/QuestReward.h"

#include "game/data/QuestData.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"

namespace game::QuestReward {

namespace {
// The early return keeps the two routes apart, so an amount handed to the currency bar is not also
// added here.
void Pay(ItemType type, int amount, const engine::Vec3& pos) {
    UserDataManager* ud = UserDataManager::instance();
    if (UIGlobal* bar = UIGlobal::instance()) {
        bar->GetDropItem(type, amount, pos, true);
        return;
    }
    // Without the currency bar (no flight to show) the reward is still paid.
    if (type == ItemType::Gold) ud->AddGold(amount);
    if (type == ItemType::Oil) ud->AddOil(amount);
    if (type == ItemType::Gem) ud->AddGem(amount);
}
}  // namespace

// Makes no check that the quest is complete or unclaimed; the caller must do that first, as the
// popup does with IsClaimable. A missing stage skips only the event.
void Claim(const QuestData& quest, const engine::Vec3& iconPos) {
    Stage* stage = StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr;
    if (stage) stage->SendCompleteQuestEvent(quest.StageNo, quest.Id);
    UserDataManager* ud = UserDataManager::instance();
    ud->GetQuestReward(quest.StageNo, quest.Id);
    switch (quest.RewardType) {
        case RewardType::Gold: Pay(ItemType::Gold, quest.RewardAmount, iconPos); break;
        case RewardType::Oil: Pay(ItemType::Oil, quest.RewardAmount, iconPos); break;
        case RewardType::Gem: Pay(ItemType::Gem, quest.RewardAmount, iconPos); break;
        case RewardType::Badge: ud->SetItemData_Badge(quest.RewardAmount); break;
        case RewardType::Key: ud->SetItemData_Key(quest.RewardAmount); break;
        case RewardType::None: break;
    }
}

}  // namespace game::QuestReward
