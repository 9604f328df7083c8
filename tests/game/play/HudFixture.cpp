/*
 * Builds the screen side of a play test: a tagged main camera, two overlay canvases, a UI manager
 * on the first and the play screen beneath it. The canvas comes first because the play screen is
 * created as its child. The manager's references are then filled by hand, and one frame runs last,
 * so a test starts with all of them connected.
 */
#include "HudFixture.h"

#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"

namespace playtest {

namespace {
engine::GameObject* MakeCanvas(engine::Scene& s, const char* name) {
    engine::GameObject* go = s.CreateGameObject(name);
    go->AddComponent<engine::ui::RectTransform>();
    go->AddComponent<engine::ui::Canvas>()->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
    go->AddComponent<engine::ui::CanvasScaler>();
    return go;
}
}  // namespace

void HudTest::SetUp() {
    PlayTest::SetUp();
    engine::GameObject* cam = scene_->CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 20, -12});
    // From height 20, a pitch of 55 degrees meets the ground about 14 units ahead, near z = 2,
    // which keeps the origin in view.
    cam->transform()->SetEulerAngles({55, 0, 0});
    camera_ = cam->AddComponent<engine::Camera>();

    engine::GameObject* canvas = MakeCanvas(*scene_, "UIRoot");
    overlay_ = MakeCanvas(*scene_, "Overlay");
    root_ = canvas->AddComponent<game::UIManager>();
    engine::GameObject* play = engine::Instantiate(engine::TemplateRef{"Prefab/UI/Play/UIPlay"},
                                                   engine::InstantiateOptions::Under(canvas->transform()));
    ASSERT_NE(play, nullptr);
    hud_ = play->GetComponent<game::UIPlay>();
    ASSERT_NE(hud_, nullptr);
    root_->canvas.Reset(canvas->GetComponent<engine::ui::Canvas>());
    root_->canvasOverlay.Reset(overlay_->GetComponent<engine::ui::Canvas>());
    root_->camera.Reset(camera_);
    root_->PlayUI.Reset(hud_);
    ASSERT_EQ(game::UIManager::instance(), root_);
    Run(kFrame);
}

}  // namespace playtest
