#include "app/AutopilotAds.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/services/AdOverlay.h"
#include "game/services/AdsManager.h"
#include "game/services/LocalAdProvider.h"

namespace app {

namespace {
// The ad on screen. The local provider knows its own overlay; asking it costs nothing,
// where a search of the scene grows with every enemy on the stage.
game::AdOverlay* ShownOverlay() {
    if (game::AdsManager::IsInstance())
        if (auto* local = dynamic_cast<game::LocalAdProvider*>(game::AdsManager::instance()->Provider())) return local->Overlay();
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->FindObjectOfType<game::AdOverlay>() : nullptr;
}
}  // namespace

void AutopilotAds::Step() {
    if (press_.busy()) {
        press_.Step();
        return;
    }
    game::AdOverlay* overlay = ShownOverlay();
    engine::GameObject* close = overlay ? overlay->btn_AdClose.Get() : nullptr;
    press_.BeginIfReachable(close);
}

}  // namespace app
