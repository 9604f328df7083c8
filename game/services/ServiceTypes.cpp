// The ad services' component types, and their screens that can be opened by name for review.
#include "engine/platform/Settings.h"
#include "engine/scene/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/core/TimeManager.h"
#include "game/services/AdOverlay.h"
#include "game/services/AdsManager.h"
#include "game/services/LocalAdProvider.h"
#include "game/services/RvManager.h"
#include "game/ui/PopupDirectory.h"

namespace game {

namespace {
// The overlay as an ad shows it: an interstitial whose countdown has run out (its close
// button up), or a rewarded video half-way (its early close and reward note up).
bool OpenOverlay(bool rewarded) {
    // The ad under review stays the only one: the clock asks for no interstitial over it.
    if (TimeManager* clock = TimeManager::instance()) clock->onInterCheck = nullptr;
    AdOverlay* o = AdOverlay::Create(rewarded);
    if (!o) return false;
    o->SetRemaining(rewarded ? LocalAdOptions::FromSettings().seconds : 0.f);
    return true;
}
}  // namespace

void RegisterServiceTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<AdsManager>("AdsManager");
    r.Register<RvManager>("RvManager");
    r.Register<AdOverlay>("AdOverlay");

    PopupDirectory::Register("AdOverlay", [] { return OpenOverlay(false); });
    PopupDirectory::Register("AdOverlay:Reward", [] { return OpenOverlay(true); });
}

}  // namespace game
