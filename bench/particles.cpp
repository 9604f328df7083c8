// Particle simulation of 2,000 live particles, headless (no drawing): one frame of every
// shown system aging, moving and emitting its particles and refreshing what the renderer
// would draw. Split as one big effect, ten mid-sized ones and a hundred small ones; the
// local-space runs also carry each particle through its system's matrix.
//
//   cmake --build build/physics-rel --target bench_particles && build/physics-rel/bench_particles
#include "engine/anim/ParticleSimulation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

constexpr int kParticles = 2000;
constexpr float kFrame = 1.f / 60;

// A looping exhaust-and-sparks kind of effect that emits faster than its particles die,
// so it stays full at maxParticles.
void MakeEffect(Scene& s, int maxParticles, SimulationSpace space, uint64_t seed) {
    GameObject* go = s.CreateGameObject("effect");
    go->transform()->SetPosition(Vec3(float(seed % 17), 0, float(seed % 5)));
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = true;
    ps->duration = 2;
    ps->maxParticles = maxParticles;
    ps->startLifetime = {1.5f, 2.5f};
    ps->startSpeed = {2, 6};
    ps->startSize = {0.2f, 0.6f};
    ps->startColor = {Color{1, 0.8f, 0.2f, 1}, Color{1, 0.3f, 0.1f, 1}};
    ps->gravityModifier = 0.3f;
    ps->rateOverTime = float(maxParticles);  // twice what the lifetimes let live
    ps->shape = ParticleShape::Cone;
    ps->simulationSpace = space;
    ps->seed = seed;
    ps->sizeOverLifetime = {{0, 0.2f}, {0.3f, 1}, {1, 0}};
    ps->speedOverLifetime = {{0, 1}, {1, 0.3f}};
    ps->colorOverLifetime = {{0, Color{1, 1, 1, 1}}, {0.7f, Color{1, 1, 1, 0.8f}}, {1, Color{1, 1, 1, 0}}};
    ps->Play();
}

void BM_ParticleFrame(benchmark::State& state) {
    const int systems = int(state.range(0));
    const auto space = state.range(1) ? SimulationSpace::Local : SimulationSpace::World;
    Scene s;
    for (int i = 0; i < systems; ++i) MakeEffect(s, kParticles / systems, space, uint64_t(i + 1));
    auto& sim = s.GetSystem<ParticleSimulation>();
    for (int i = 0; i < 240; ++i) sim.OnPostUpdate(kFrame);  // four seconds: every system full
    if (sim.TotalParticles() < kParticles * 9 / 10) state.SkipWithError("the effects did not fill up");
    for (auto _ : state) sim.OnPostUpdate(kFrame);
    state.counters["particles"] = double(sim.TotalParticles());
}
BENCHMARK(BM_ParticleFrame)
    ->ArgNames({"systems", "local"})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
