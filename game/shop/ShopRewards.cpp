/*
 * Maps rewards to ad placements, formats a cooldown and pays rewards into the user's data, for the
 * shop and the play screen. The helpers keep no state of their own: they work on their arguments
 * or on the live managers, and the two that touch optional screens or managers check for them
 * first.
 */
#include "game/shop/ShopRewards.h"

#include "game/play/GamePlayManager.h"
#include "game/progression/UIPopup_Factory.h"
#include "game/save/UserDataManager.h"

#include <fmt/format.h>

namespace game {

AdsType ShopAdsType(RewardType rewardType) {
    switch (rewardType) {
        case RewardType::Gem: return AdsType::RV_Shop_Gem;
        case RewardType::Key: return AdsType::RV_Shop_Key;
        case RewardType::Badge: return AdsType::RV_Shop_Badge;
        default: return AdsType::RV_Shop_Gold;
    }
}

AdsType InPlayAdsType(RewardType rewardType) {
    switch (rewardType) {
        case RewardType::Gem: return AdsType::RV_InPlay_Gem;
        case RewardType::Key: return AdsType::RV_InPlay_Key;
        case RewardType::Badge: return AdsType::RV_InPlay_Badge;
        default: return AdsType::RV_InPlay_Gold;
    }
}

std::string RemainTimeText(int time) {
    // For 3725 seconds: hours are 1, minutes are 62 - 60 = 2 and seconds are 3725 % 60 = 5, giving
    // "01:02:05".
    const int hours = time / 3600;
    const int minutes = time / 60 - hours * 60;
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, time % 60);
}

bool GrantReward(RewardType rewardType, int count) {
    // With no user data there is nowhere to pay into, so the caller gets false, the same answer as
    // for an unsupported type.
    UserDataManager* ud = UserDataManager::instance();
    if (!ud) return false;
    switch (rewardType) {
        case RewardType::Gold:
            ud->AddGold(count, true);
            // Runs after AddGold, so an open factory screen compares its prices with the new
            // total.
            RefreshFactoryIfOpen();
            return true;
        case RewardType::Gem: ud->AddGem(count, true); return true;
        case RewardType::Key: ud->SetItemData_Key(count); return true;
        case RewardType::Badge: ud->SetItemData_Badge(count); return true;
        default: return false;
    }
}

bool BoxTutorialRuns() {
    return GamePlayManager::IsInstance() && GamePlayManager::instance()->currentTutorialType == TutorialType::ShopBoxOpen;
}

void RefreshFactoryIfOpen() {
    if (UIPopup_Factory::GetActive()) UIPopup_Factory::GetInst()->Refresh();
}

}  // namespace game
