/*
 * Builds the on-screen marker for the object this component sits on. SetTarget stores the overlay
 * canvas's object in `canvas`, and CreateTargetInCanvas then instantiates the template under it,
 * links marker and target to each other and lists the marker on the HUD. `canvas` must be set
 * before CreateTargetInCanvas is called on its own. Every successful call makes another marker, as
 * nothing here looks for an earlier one.
 */
#include "game/ui/AddTargetInticatorCanvas.h"

#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TargetIndicatorInCavas.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"

namespace game {

void AddTargetInticatorCanvas::SetTarget() {
    UIManager* root = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    engine::ui::Canvas* overlay = root ? root->CanvasOverlay() : nullptr;
    // Without a UI root or overlay this clears any earlier canvas, so the next call logs and makes
    // nothing.
    canvas.Reset(overlay ? overlay->gameObject() : nullptr);
    CreateTargetInCanvas();
}

TargetIndicatorInCavas* AddTargetInticatorCanvas::CreateTargetInCanvas() {
    engine::GameObject* parent = canvas.Get();
    if (!parent) {
        engine::Log::Info("canvasOverlay is Null !!!");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(engine::TemplateRef{kMarkerPath});
    TargetIndicatorInCavas* marker = go ? go->GetComponent<TargetIndicatorInCavas>() : nullptr;
    if (!marker) {
        engine::Log::Info("indicator null !!! : {}", kMarkerPath);
        // The copy already exists when its component turns out to be missing, so it is removed
        // before returning.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    marker->objectWorld.Reset(this);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(engine::Vec3(0));
    marker->Target.Reset(transform());
    auto* c = parent->GetComponent<engine::ui::Canvas>();
    marker->renderMode = c ? c->renderMode : engine::ui::RenderMode::ScreenSpaceCamera;
    marker->thisObject.Reset(go->GetComponent<engine::ui::RectTransform>());
    marker->mainCanvas.Reset(parent->GetComponent<engine::ui::RectTransform>());
    go->transform()->SetLocalScale(engine::Vec3(0.3f));
    if (UIPlay* hud = UIPlay::instance()) hud->AddTargetIndicator(marker);
    return marker;
}

}  // namespace game
