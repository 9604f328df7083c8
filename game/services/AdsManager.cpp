// PARALLEL-STUB: the owner replaces this file.
#include "game/services/AdsManager.h"

#include "game/ui/UIGlobal.h"

namespace game {

// No ad provider is wired in yet: every request answers "not shown", so nothing is granted
// and the asking screen stays as it was.
void AdsManager::ShowReward(AdsType adsType, std::function<void(int)> callback) {
    engine::Log::Info("ShowReward : no ad provider ({})", static_cast<int>(adsType));
    if (UIGlobal* bar = UIGlobal::instance()) bar->ShowAdsFail();
    if (callback) callback(0);
}

void AdsManager::ShowInter(std::function<void(int)> callback) {
    if (callback) callback(0);
}

bool AdsManager::IsInterReady() const { return false; }

}  // namespace game
