// Cost of the UI per frame on a busy screen: a shop-like scroll list of 100 cards, each a
// card image, an icon, a badge, a name and a count (500 widgets), under a canvas scaled
// from the 1080 x 1920 reference to the window.
//   bench_ui_layout --benchmark_filter=Frame      layout + draw list + painting
// Painting builds real Dear ImGui draw lists in a context without a window, as the window
// host's paint step does before it hands them to GL.
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int kCards = 100;
constexpr int kWidgetsPerCard = 5;

GameObject* Node(Scene& s, const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
    GameObject* go = s.CreateGameObject(name, parent ? parent->transform() : nullptr);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

Text* Label(GameObject* go, const std::string& text, float size) {
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->outline = true;
    return t;
}

struct ShopScreen {
    Scene scene;
    RectTransform* content = nullptr;

    explicit ShopScreen(Vec2 window) {
        Input::Reset();
        Input::SetScreenSize(int(window.x), int(window.y));
        GameObject* canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<GraphicRaycaster>();
        GameObject* view = Node(scene, "View", canvas, {0, 0}, {1, 1}, {0, 0}, {-40, -300});
        view->AddComponent<Image>()->color = {0.1f, 0.1f, 0.15f, 0.9f};
        view->AddComponent<RectMask2D>();
        GameObject* list = Node(scene, "Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 0});
        list->GetComponent<RectTransform>()->pivot = {0.5f, 1};
        auto* grid = list->AddComponent<GridLayoutGroup>();
        grid->cellSize = {320, 420};
        grid->spacing = {20, 20};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 3;
        list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        auto* scroll = view->AddComponent<ScrollRect>();
        content = list->GetComponent<RectTransform>();
        scroll->content = content;
        for (int i = 0; i < kCards; ++i) {
            GameObject* card = Node(scene, "Card", list, {.5f, .5f}, {.5f, .5f}, {0, 0}, {320, 420});
            card->AddComponent<Image>()->color = {0.95f, 0.9f, 0.8f, 1};
            card->AddComponent<Button>();
            Node(scene, "Icon", card, {.5f, .5f}, {.5f, .5f}, {0, 40}, {180, 180})->AddComponent<Image>()->color = {1, 0.8f, 0.2f, 1};
            Node(scene, "Badge", card, {1, 1}, {1, 1}, {-30, -30}, {60, 60})->AddComponent<Image>()->color = {0.9f, 0.2f, 0.2f, 1};
            Label(Node(scene, "Name", card, {0, 1}, {1, 1}, {0, -30}, {-20, 50}), "Gold Box " + std::to_string(i), 36);
            Label(Node(scene, "Count", card, {0, 0}, {1, 0}, {0, 40}, {-20, 60}), Text::Format("{0} x{1}", 1000 * i, 3), 44);
        }
        scene.Tick(1.f / 60);
    }
    UiSystem& ui() { return scene.GetSystem<UiSystem>(); }
};

HeadlessImGui& Gui() {
    static HeadlessImGui gui({1080, 1920});
    return gui;
}

void Report(benchmark::State& state, ShopScreen& s) {
    state.counters["draw_items"] = double(s.ui().drawItems().size());
    state.counters["widgets"] = double(kCards * kWidgetsPerCard);
}

void BM_Layout(benchmark::State& state) {
    ShopScreen s({1080, 1920});
    for (auto _ : state) s.ui().Layout();
    Report(state, s);
}

void BM_DrawList(benchmark::State& state) {
    ShopScreen s({1080, 1920});
    for (auto _ : state) s.ui().BuildDrawList();
    Report(state, s);
}

void BM_Paint(benchmark::State& state) {
    ShopScreen s({1080, 1920});
    HeadlessImGui& gui = Gui();
    int vertices = 0;
    for (auto _ : state) {
        ImDrawList* dl = gui.BeginFrame();
        UiPainter::Draw(dl, s.ui(), {1080, 1920});
        vertices = dl->VtxBuffer.Size;
        gui.EndFrame();
    }
    Report(state, s);
    state.counters["vertices"] = vertices;
}

// A whole UI frame as the window host runs it; `scrolling` moves the list every frame, so
// every card's transform changes (the worst case: a list being flicked).
void BM_Frame(benchmark::State& state) {
    const bool scrolling = state.range(0) != 0;
    ShopScreen s({1080, 1920});
    HeadlessImGui& gui = Gui();
    float y = 0;
    for (auto _ : state) {
        if (scrolling) {
            y = y > 2000 ? 0 : y + 7;
            s.content->SetAnchoredPosition({0, y});
        }
        s.ui().Layout();
        s.ui().BuildDrawList();
        ImDrawList* dl = gui.BeginFrame();
        UiPainter::Draw(dl, s.ui(), {1080, 1920});
        gui.EndFrame();
    }
    Report(state, s);
}

// Layout at the three window sizes the game is checked at: the cost should not depend on it.
void BM_LayoutWindow(benchmark::State& state) {
    ShopScreen s({float(state.range(0)), float(state.range(1))});
    for (auto _ : state) {
        Input::SetScreenSize(int(state.range(0)), int(state.range(1)));
        s.ui().Layout();
    }
    Report(state, s);
}

}  // namespace

BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->ArgName("scrolling")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutWindow)->Args({540, 960})->Args({1080, 1920})->Args({1440, 3200})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
