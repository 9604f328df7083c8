// Cost of the play screen's UI per frame with every HUD element up: the buttons (map, shop,
// tank with its quest badge), the move and dodge hints, the debug panel, the ability list
// with three running abilities, 20 drop labels following their drops, 10 target markers
// (half of them off screen, clinging to the edges), and 4 enemy bars.
//   bench_ui_play_hud --benchmark_counters_tabular=true
// A frame is what the window host runs for the UI: the HUD's own updates (labels and
// markers following the camera, ability countdowns), layout, draw list, and painting into
// real Dear ImGui draw lists in a context without a window.
#include "app/GameApp.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/AddTargetInticatorCanvas.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UI_ItemDropInfo.h"
#include "game/ui/UI_TankAbilityInfo.h"
#include "tests/support/GameManagersReset.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

// The constructor compares the HUD's drop label list with this number before it lets a benchmark
// run, so the fill loop and that check must keep using the same constant.
constexpr int kDrops = 20;
constexpr int kMarkers = 10;
constexpr int kEnemyBars = 4;

// Builds one table row by hand, so the abilities on screen don't depend on the game's data tables.
// Fields not set here keep the defaults of the row type.
game::DropItemBoxTableData Ability(game::TankAbilityType type, const char* image) {
    game::DropItemBoxTableData d;
    d.TankAbilityType = type;
    d.TankAbilityValue = 1;
    d.AbilityTime = 1e9f;  // runs for the whole benchmark
    d.AbilityImage = image;
    return d;
}

// The whole play screen built in code: camera, stage, tank, HUD and everything the HUD follows. It
// also redirects process-wide state (screen size, data folder, game managers), so only one should
// be alive at a time.
struct HudScreen {
    // Declared before the scene and therefore destroyed after it, so the folder outlives the
    // objects that may use it.
    support::TempFolder data{"bench_hud"};
    // Held by pointer so that the destructor can end the scene at a chosen moment, ahead of the
    // manager reset.
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    // Members rather than locals because AddAbility is handed their addresses; here they last
    // until the scene is gone.
    game::DropItemBoxTableData rows[3] = {Ability(game::TankAbilityType::Damage, "Buff_Damage"),
                                          Ability(game::TankAbilityType::Speed, "Buff_Speed"),
                                          Ability(game::TankAbilityType::AttackSpeed, "Buff_AttackSpeed")};
    // Stays false on every early return of the constructor, which is how a benchmark learns that a
    // prefab or a list was missing.
    bool ok = false;

    GameObject* Canvas(const char* name) {
        GameObject* go = scene->CreateGameObject(name);
        go->AddComponent<ui::RectTransform>();
        go->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::ScreenSpaceOverlay;
        go->AddComponent<ui::CanvasScaler>();
        go->AddComponent<ui::GraphicRaycaster>();
        return go;
    }

    explicit HudScreen(Vec2 window) {
        if (const char* assets = std::getenv("TANK_ASSETS")) Resources::SetRoot(assets);
        app::RegisterAllTypes();
        // The benchmark library may call a benchmark function several times, each building a new
        // screen, so managers must not carry over references to an earlier scene.
        support::ResetGameManagers();
        Platform::SetDataDir(data.path());
        Screen::Set(int(window.x), int(window.y));
        Input::SetScreenSize(int(window.x), int(window.y));

        GameObject* cam = scene->CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 18.5f, -11});
        cam->transform()->SetEulerAngles({55, 0, 0});
        cam->AddComponent<Camera>();

        game::StageManager* sm = game::StageManager::instance();
        GameObject* stageObj = scene->CreateGameObject("Stage");
        auto* stage = stageObj->AddComponent<game::Stage>();
        sm->currentStage.Reset(stage);
        GameObject* tank = scene->CreateGameObject("PlayerTank", stageObj->transform());
        tank->SetTag("Player");
        auto* rb = tank->AddComponent<Rigidbody>();
        // Kinematic and without gravity, the tank stays where it is put although the scene has no
        // ground, so each frame sees the same view.
        rb->isKinematic = true;
        rb->useGravity = false;
        auto* health = tank->AddComponent<game::TankHealth>();
        auto* player = tank->AddComponent<game::Player>();
        player->playerInfo->abilityInfo.maxHp = 100;
        player->tankHealth.Reset(health);
        stage->player.Reset(player);

        GameObject* root = Canvas("UIRoot");
        GameObject* overlay = Canvas("Overlay");
        auto* ui = root->AddComponent<game::UIManager>();
        GameObject* play = Instantiate(TemplateRef{"Prefab/UI/Play/UIPlay"}, InstantiateOptions::Under(root->transform()));
        auto* hud = play ? play->GetComponent<game::UIPlay>() : nullptr;
        // Without the prefab there is nothing to measure; leaving here keeps `ok` false.
        if (!hud) return;
        ui->canvas.Reset(root->GetComponent<ui::Canvas>());
        ui->canvasOverlay.Reset(overlay->GetComponent<ui::Canvas>());
        ui->PlayUI.Reset(hud);
        game::UIManager::instance();

        for (auto* hint : {hud->moveUI.Get(), hud->moveAvoidUI.Get(), hud->debugUI.Get(), hud->tankQuestNoti.Get()})
            if (hint) hint->SetActive(true);
        hud->StartPlay();
        game::UI_TankAbilityInfo* list = game::UI_TankAbilityInfo::Inst();
        if (!list) return;
        for (const auto& r : rows) list->AddAbility(&r);

        // Lays the drops on a grid 3 units apart, five to a row: drop 7 gets x = 2 * 3 - 6 = 0 and
        // z = 1 * 3 - 2 = 1. Odd drops show a count (7 shows 17) and even ones a time (8 shows
        // 38), so both label forms are paid for.
        for (int i = 0; i < kDrops; ++i) {
            GameObject* drop = scene->CreateGameObject("Drop", stageObj->transform());
            drop->transform()->SetPosition({float(i % 5) * 3 - 6, 0, float(i / 5) * 3 - 2});
            GameObject* go = Instantiate(hud->ItemDropInfoUI());
            auto* label = go ? go->GetComponent<game::UI_ItemDropInfo>() : nullptr;
            if (!label) return;
            label->Init(drop->transform());
            hud->AddItemDropInfoUI(label);
            if (i % 2) label->SetCount(10 + i);
            else label->SetTime(30 + i);
        }
        for (int i = 0; i < kMarkers; ++i) {
            GameObject* target = scene->CreateGameObject("Target", stageObj->transform());
            // Every other target lies far off screen, so its marker clings to an edge.
            const float far = (i % 2) ? 80.f : 0.f;
            // Odd targets alternate sides: target 1 sits at x = -10 + 80 = 70 and target 3 at -5 -
            // 80 = -85. Even ones stay between -12.5 and 7.5.
            target->transform()->SetPosition({(i - 5) * 2.5f + (i % 4 < 2 ? far : -far), 0, float(i % 3) * 4});
            target->AddComponent<game::AddTargetInticatorCanvas>()->SetTarget();
        }
        for (int i = 0; i < kEnemyBars; ++i) {
            GameObject* bar = Instantiate(hud->EnemyInfoUI());
            if (auto* info = bar ? bar->GetComponent<game::UIEnemyInfo>() : nullptr) hud->AddEnemyInfoUI(info);
            // Spreads the bars 200 apart around the centre: x = -300, -100, 100 and 300.
            if (bar) bar->transform()->SetLocalPosition({float(i) * 200 - 300, 300, 0});
        }
        // One frame before the check and before timing, so first-frame work such as Start is not
        // measured.
        scene->Tick(1.f / 60);
        // Guards against timing a half-filled HUD; the 3 has to match the number of entries in
        // `rows`.
        ok = hud->targetIndicatorList.size() == kMarkers && hud->itemDropInfoUIList.size() == kDrops &&
             list->uIListItem_AbilityList.size() == 3;
    }
    ~HudScreen() {
        // The scene goes first, while the managers, the ability rows and the data folder still
        // exist for its objects' teardown. The template cache and the folder setting are cleared
        // last, so the next screen starts afresh.
        scene.reset();
        support::ResetGameManagers();
        Template::ClearCache();
        Platform::ResetDataDir();
    }
    ui::UiSystem& uiSys() { return scene->GetSystem<ui::UiSystem>(); }
};

// One context, made on first use and shared by later runs, so its setup stays out of the timed
// loops once created. Its size is fixed; the window being measured is passed to the painter
// instead.
ui::HeadlessImGui& Gui() {
    static ui::HeadlessImGui gui({1080, 1920});
    return gui;
}

// A whole UI frame: the HUD's updates, layout, draw list, painting.
void BM_PlayHudFrame(benchmark::State& state) {
    Vec2 window{float(state.range(0)), float(state.range(1))};
    HudScreen h(window);
    // The loop must not be entered after SkipWithError, hence the return.
    if (!h.ok) return state.SkipWithError("the play HUD does not load (set TANK_ASSETS)");
    int vertices = 0;
    for (auto _ : state) {
        // A fixed step of a 60th of a second, so the simulated time per iteration doesn't depend
        // on how fast the machine runs.
        h.scene->Tick(1.f / 60);
        ImDrawList* dl = Gui().BeginFrame();
        ui::UiPainter::Draw(dl, h.uiSys(), window);
        // Read before EndFrame, while the frame's list is still being held; the last frame's count
        // is the one reported.
        vertices = dl->VtxBuffer.Size;
        Gui().EndFrame();
    }
    state.counters["draw_items"] = double(h.uiSys().drawItems().size());
    state.counters["vertices"] = vertices;
}

// Layout and draw list alone, without the frame's updates and painting.
void BM_PlayHudLayoutAndDrawList(benchmark::State& state) {
    Vec2 window{float(state.range(0)), float(state.range(1))};
    HudScreen h(window);
    if (!h.ok) return state.SkipWithError("the play HUD does not load (set TANK_ASSETS)");
    for (auto _ : state) {
        // Layout comes first because the draw list is built from the rectangles it sets. With no
        // Tick in the loop, labels and countdowns stand still and each pass works on the same
        // screen.
        h.uiSys().Layout();
        h.uiSys().BuildDrawList();
    }
    state.counters["draw_items"] = double(h.uiSys().drawItems().size());
}

}  // namespace

// Each Args pair is window width and height, read back through range(0) and range(1). Both sizes
// are 9:16, so they differ in scale but not in shape.
BENCHMARK(BM_PlayHudFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayHudLayoutAndDrawList)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
