// Navigation costs on a stage the size of the biggest maps: baking the mesh of a
// 200 x 200 yard with 100 crates and walls, and one crowd step of 100 agents crossing it.
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace engine;

namespace {

constexpr float kHalf = 100;  // the yard spans -100..100 on x and z
constexpr int kObstacles = 100;
constexpr int kAgents = 100;

NavGeometry Yard() {
    NavGeometry g;
    g.AddBox(Mat4(1), {0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf}, NavArea::Walkable);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-kHalf + 8, kHalf - 8), len(1.5f, 8), side(1, 3);
    for (int i = 0; i < kObstacles; ++i) {
        // Mostly crates, every fourth a longer wall; all standing on the floor.
        const bool wall = i % 4 == 0;
        const Vec3 size = wall ? Vec3(len(rng) * 2, 3, side(rng)) : Vec3(side(rng), 2, side(rng));
        g.AddBox(Mat4(1), {pos(rng), size.y / 2, pos(rng)}, size, NavArea::Obstacle);
    }
    return g;
}

NavMeshSettings YardSettings(int tileSize) {
    NavMeshSettings s;
    s.agentRadius = 0.9f;  // the tanks' size on the shipped stages
    s.tileSize = tileSize;
    return s;
}

void BM_BakeYard(benchmark::State& state) {
    const NavGeometry g = Yard();
    const NavMeshSettings settings = YardSettings(static_cast<int>(state.range(0)));
    NavBakeStats stats;
    for (auto _ : state) {
        NavMeshBuilder::ClearCache();  // a real bake each time, not the kept mesh
        NavMeshPtr mesh = NavMeshBuilder::Bake(g, settings, &stats);
        if (!mesh) state.SkipWithError(stats.error.c_str());
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["polygons"] = stats.polygons;
    state.counters["tiles"] = stats.tiles;
}

// Loading the same yard again: the mesh kept from the first bake is copied.
void BM_BakeYardAgain(benchmark::State& state) {
    const NavGeometry g = Yard();
    const NavMeshSettings settings = YardSettings(static_cast<int>(state.range(0)));
    NavBakeStats stats;
    NavMeshBuilder::ClearCache();
    NavMeshBuilder::Bake(g, settings, &stats);
    for (auto _ : state) {
        NavMeshPtr mesh = NavMeshBuilder::Bake(g, settings, &stats);
        if (!mesh || !stats.fromCache) state.SkipWithError("the kept mesh was not used");
        benchmark::DoNotOptimize(mesh.get());
    }
}

void BM_CrowdStep(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene scene;
    NavMeshWorld& world = scene.GetSystem<NavMeshWorld>();
    world.settings = YardSettings(static_cast<int>(state.range(0)));
    if (!world.Bake(Yard())) {
        state.SkipWithError(world.lastBake().error.c_str());
        return;
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-kHalf + 5, kHalf - 5);
    auto somewhere = [&] {
        for (;;) {
            if (auto p = world.SamplePosition({pos(rng), 0, pos(rng)}, 1)) return *p;
        }
    };
    std::vector<NavAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        GameObject* go = scene.CreateGameObject("Agent");
        go->transform()->SetPosition(somewhere());
        NavAgent* a = go->AddComponent<NavAgent>();
        a->radius = 0.9f;
        a->SetDestination(somewhere());
        agents.push_back(a);
    }
    constexpr float kDt = 1.f / 60;
    for (int i = 0; i < 30; ++i) world.Step(kDt);  // paths planned, everyone under way
    for (auto _ : state) {
        world.Step(kDt);
        // Arrivals are few per frame; sending them on is part of what a game does anyway.
        for (NavAgent* a : agents)
            if (a->reachedEndOfPath()) a->SetDestination(somewhere());
    }
    Log::SetQuiet(false);
}

}  // namespace

// Wall time: tiles are baked on several workers.
BENCHMARK(BM_BakeYard)->Arg(0)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BakeYardAgain)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CrowdStep)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
