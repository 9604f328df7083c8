// What the component runtime costs: 10,000 objects whose one component does a trivial
// update, in nanoseconds per object per frame, beside a plain loop doing the same work
// (the ratio is printed at the end); and copying a 50-node template into the scene, in
// microseconds per copy.
//
//   build/render-rel/bench_runtime_overhead
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

benchmark::Counter PerObject(const benchmark::State& state) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ComponentUpdate(benchmark::State& state) {
    Scene s;
    for (int i = 0; i < kObjects; ++i) s.CreateGameObject("o")->AddComponent<MoverComponent>();
    s.Tick(0.016f);  // Start runs once, outside the measured frames
    for (auto _ : state) s.Tick(0.016f);
    state.counters["ns_per_object"] = PerObject(state);
}

void BM_PlainLoop(benchmark::State& state) {
    // The same work over separately allocated objects called through a virtual function:
    // the least a runtime with heap objects and overridable callbacks can do.
    struct Base {
        virtual ~Base() = default;
        virtual void Update(float dt) = 0;
    };
    struct Impl : Base {
        Mover m;
        void Update(float dt) override { m.Step(dt); }
    };
    std::vector<std::unique_ptr<Base>> v;
    for (int i = 0; i < kObjects; ++i) v.push_back(std::make_unique<Impl>());
    float dt = 0.016f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dt);
        for (auto& m : v) m->Update(dt);
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_object"] = PerObject(state);
}

struct BenchTag : Component {
    float value = 0;
    static void Reflect(Fields<BenchTag>& f) { f("value", &BenchTag::value); }
};

void BM_Instantiate50Nodes(benchmark::State& state) {
    TypeRegistry::Instance().Register<BenchTag>("BenchTag");
    // 1 root + 7 branches x 6 leaves + the 7 branches themselves = 50 nodes, one component each.
    Json root = {{"name", "Root"}, {"children", Json::array()}};
    root["components"] = Json::array({{{"type", "BenchTag"}, {"value", 1}}});
    for (int b = 0; b < 7; ++b) {
        Json branch = {{"name", "B" + std::to_string(b)}, {"position", {b, 0, 0}}, {"children", Json::array()}};
        branch["components"] = Json::array({{{"type", "BenchTag"}, {"value", b}}});
        for (int l = 0; l < 6; ++l)
            branch["children"].push_back(
                {{"name", "L" + std::to_string(l)}, {"components", Json::array({{{"type", "BenchTag"}, {"value", l}}})}});
        root["children"].push_back(branch);
    }
    auto tpl = Template::FromJson("bench50", root);
    Scene s;
    for (auto _ : state) {
        GameObject* go = Instantiate(tpl);
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        s.DestroyImmediate(go);  // freeing the copy is not what is measured
        s.Tick(0.f);
        state.ResumeTiming();
    }
    state.counters["nodes"] = 50;
}

// Keeps the per-object figures so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // With --benchmark_repetitions the median stands for the runs.
            if (!r.aggregate_name.empty() && r.aggregate_name != "median") continue;
            auto it = r.counters.find("ns_per_object");
            if (it != r.counters.end()) perObject[r.run_name.function_name] = it->second.value * 1e9;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perObject;
};

}  // namespace

BENCHMARK(BM_ComponentUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Instantiate50Nodes)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto c = reporter.perObject.find("BM_ComponentUpdate");
    auto p = reporter.perObject.find("BM_PlainLoop");
    if (c != reporter.perObject.end() && p != reporter.perObject.end() && p->second > 0)
        std::printf("component update %.2f ns/object, plain loop %.2f ns/object: ratio %.2fx\n", c->second, p->second,
                    c->second / p->second);
    benchmark::Shutdown();
    return 0;
}
