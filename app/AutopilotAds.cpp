#include "app/AutopilotAds.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/services/AdOverlay.h"

namespace app {

void AutopilotAds::Step() {
    if (press_.busy()) {
        press_.Step();
        return;
    }
    engine::Scene* scene = engine::Scene::Current();
    game::AdOverlay* overlay = scene ? scene->FindObjectOfType<game::AdOverlay>() : nullptr;
    engine::GameObject* close = overlay ? overlay->btn_AdClose.Get() : nullptr;
    press_.BeginIfReachable(close);
}

}  // namespace app
