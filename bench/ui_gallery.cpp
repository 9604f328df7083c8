// Cost of the game's own UI content per frame: the UI gallery (47 vector icons, sliced and
// filled images, outlined texts at every size, a 50-row scroll list, layout groups, four
// joysticks, two rolling counters and three tweens) as the window host runs it.
//   bench_ui_gallery --benchmark_counters_tabular=true
// Painting builds real Dear ImGui draw lists in a context without a window, so the figures
// include tessellating every vector sprite each frame (what a phone pays for vector icons).
#include "app/GameApp.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

struct GalleryScreen {
    Scene scene;
    bool ok = false;

    explicit GalleryScreen(Vec2 window) {
        if (const char* assets = std::getenv("TANK_ASSETS")) Resources::SetRoot(assets);
        app::RegisterAllTypes();
        Screen::Set(int(window.x), int(window.y));
        Input::SetScreenSize(int(window.x), int(window.y));
        auto tpl = Template::Load("Scenes/ui_gallery");
        ok = tpl && Instantiate(tpl);
        scene.Tick(1.f / 60);
    }
    ui::UiSystem& ui() { return scene.GetSystem<ui::UiSystem>(); }
};

ui::HeadlessImGui& Gui() {
    static ui::HeadlessImGui gui({1080, 1920});
    return gui;
}

int Paint(GalleryScreen& g, Vec2 window) {
    ImDrawList* dl = Gui().BeginFrame();
    ui::UiPainter::Draw(dl, g.ui(), window);
    int vertices = dl->VtxBuffer.Size;
    Gui().EndFrame();
    return vertices;
}

// Painting alone: the draw list turned into triangles.
void BM_GalleryPaint(benchmark::State& state) {
    Vec2 window{float(state.range(0)), float(state.range(1))};
    GalleryScreen g(window);
    if (!g.ok) return state.SkipWithError("the gallery does not load (set TANK_ASSETS)");
    int vertices = 0;
    for (auto _ : state) vertices = Paint(g, window);
    state.counters["draw_items"] = double(g.ui().drawItems().size());
    state.counters["vertices"] = vertices;
}

// A whole frame: counters and tweens update, layout, draw list, painting.
void BM_GalleryFrame(benchmark::State& state) {
    Vec2 window{float(state.range(0)), float(state.range(1))};
    GalleryScreen g(window);
    if (!g.ok) return state.SkipWithError("the gallery does not load (set TANK_ASSETS)");
    for (auto _ : state) {
        g.scene.Tick(1.f / 60);
        benchmark::DoNotOptimize(Paint(g, window));
    }
    state.counters["draw_items"] = double(g.ui().drawItems().size());
}

// Loading every sprite file of the game from disk (what the first screen pays once).
void BM_LoadAllSprites(benchmark::State& state) {
    if (const char* assets = std::getenv("TANK_ASSETS")) Resources::SetRoot(assets);
    std::vector<std::string> all = Resources::List(".sprite");
    for (auto _ : state) {
        ui::Sprite::ClearCache();
        for (const std::string& p : all) benchmark::DoNotOptimize(ui::Sprite::Load(p));
    }
    state.counters["sprites"] = double(all.size());
}

}  // namespace

BENCHMARK(BM_GalleryPaint)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GalleryFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAllSprites)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
