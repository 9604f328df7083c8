// PARALLEL-STUB: the owner replaces this file.
#include "game/services/RvManager.h"

namespace game {
const ShopRvInfo* RvManager::GetShopRvInfo(RewardType) const { return nullptr; }
const SoldierBadgeRvInfo* RvManager::GetSoldierBadgeRvInfo(RewardType) const { return nullptr; }
const InPlayRvInfo* RvManager::GeInPlayRvInfo(int) const { return nullptr; }
int RvManager::InplayRvCount() const { return 0; }
void RvManager::OnInplayRv() {}
void RvManager::NextInplayRv() {}
void RvManager::ShowInplayRv() {}
void RvManager::ShowInter() {}
}  // namespace game
