// Cost of the component runtime per object per frame, beside a plain loop doing the
// same work, and the cost of copying a 50-node template.
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

struct Mover {
    float x = 0, v = 1;
    void Step(float dt) { x += v * dt; }
};

struct MoverComponent : Component {
    Mover m;
    void Update() override { m.Step(Time::deltaTime()); }
};

constexpr int kObjects = 10000;

void BM_ComponentUpdate(benchmark::State& state) {
    Scene s;
    for (int i = 0; i < kObjects; ++i) s.CreateGameObject("o")->AddComponent<MoverComponent>();
    s.Tick(0.016f);
    for (auto _ : state) s.Tick(0.016f);
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations() * kObjects),
                                                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlainLoop(benchmark::State& state) {
    // The same work over a vector of separately allocated objects, called through the
    // same kind of indirection a scene has to use (objects live on the heap).
    std::vector<std::unique_ptr<Mover>> v;
    for (int i = 0; i < kObjects; ++i) v.push_back(std::make_unique<Mover>());
    float dt = 0.016f;
    for (auto _ : state) {
        for (auto& m : v) m->Step(dt);
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations() * kObjects),
                                                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Tag : Component {
    float value = 0;
    static void Reflect(Fields<Tag>& f) { f("value", &Tag::value); }
};

void BM_Instantiate50Nodes(benchmark::State& state) {
    TypeRegistry::Instance().Register<Tag>("BenchTag");
    Json root = {{"name", "Root"}, {"children", Json::array()}};
    // 1 root + 7 branches x 7 leaves = 50 nodes, each with one component.
    root["components"] = Json::array({{{"type", "BenchTag"}, {"value", 1}}});
    for (int b = 0; b < 7; ++b) {
        Json branch = {{"name", "B" + std::to_string(b)}, {"position", {b, 0, 0}}, {"children", Json::array()}};
        branch["components"] = Json::array({{{"type", "BenchTag"}, {"value", b}}});
        for (int l = 0; l < 6; ++l)
            branch["children"].push_back({{"name", "L" + std::to_string(l)}, {"components", Json::array({{{"type", "BenchTag"}, {"value", l}}})}});
        root["children"].push_back(branch);
    }
    auto tpl = Template::FromJson("bench50", root);
    Scene s;
    for (auto _ : state) {
        GameObject* go = Instantiate(tpl);
        benchmark::DoNotOptimize(go);
        s.DestroyImmediate(go);
        state.PauseTiming();
        s.Tick(0.f);  // free the copies outside the measured part
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_ComponentUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Instantiate50Nodes)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
