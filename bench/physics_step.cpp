// One physics step of a busy stage: 200 moving bodies (100 enemy tanks moved by their
// node as kinematic bodies, 100 dynamic tanks steered by their node into each other and
// the scenery), 100 bullets (small fast trigger spheres on bodies with a velocity) and
// 50 static zone triggers, on a walled ground with scattered obstacles.
//
//   cmake --build build/physics-rel --target bench_physics_step && build/physics-rel/bench_physics_step
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace engine;

namespace {

constexpr float kArena = 40;  // half the ground's width
constexpr int kEnemies = 100, kSteered = 100, kBullets = 100, kZones = 50, kObstacles = 30;

// Drives a tank around a circle by moving its node, as enemy agents and the player's
// steering do.
struct Circler : Component {
    Vec3 centre{0};
    float radius = 3, speed = 1, phase = 0;
    void FixedUpdate() override {
        phase += speed * Time::fixedDeltaTime();
        transform()->SetPosition(centre + Vec3(std::cos(phase), 0, std::sin(phase)) * radius);
    }
};

// Flies straight on and comes back in from the other side of the arena.
struct Bullet : Component {
    void FixedUpdate() override {
        Vec3 p = transform()->position();
        if (std::abs(p.x) > kArena || std::abs(p.z) > kArena) transform()->SetPosition(Vec3(-p.x * 0.9f, p.y, -p.z * 0.9f));
    }
};

// Counts the contacts so the callbacks do some work, as the game's do.
struct Hits : Component {
    int count = 0;
    void OnTriggerEnter(Collider*) override { ++count; }
    void OnCollisionEnter(const Collision&) override { ++count; }
};

GameObject* StaticBox(Scene& s, const Vec3& pos, const Vec3& size, bool trigger = false) {
    GameObject* go = s.CreateGameObject(trigger ? "zone" : "wall");
    go->transform()->SetPosition(pos);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

GameObject* Tank(Scene& s, const Vec3& centre, float phase, bool kinematic) {
    GameObject* go = s.CreateGameObject("tank");
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = false;
    rb->constraints = FreezePositionY | FreezeRotation;
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->radius = 0.6f;
    cap->height = 1.2f;
    go->AddComponent<Hits>();
    auto* c = go->AddComponent<Circler>();
    c->centre = centre;
    c->phase = phase;
    c->speed = kinematic ? 1.5f : 2.5f;
    c->radius = kinematic ? 2.5f : 3.5f;
    c->FixedUpdate();  // start on the circle
    return go;
}

void BuildStage(Scene& s) {
    StaticBox(s, Vec3(0, -0.5f, 0), Vec3(2 * kArena, 1, 2 * kArena));
    for (int side = 0; side < 4; ++side) {
        const float sx = side < 2 ? (side == 0 ? -kArena : kArena) : 0;
        const float sz = side >= 2 ? (side == 2 ? -kArena : kArena) : 0;
        StaticBox(s, Vec3(sx, 1, sz), side < 2 ? Vec3(1, 2, 2 * kArena) : Vec3(2 * kArena, 2, 1));
    }
    uint32_t seed = 12345;
    auto rnd = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < kObstacles; ++i) StaticBox(s, Vec3(rnd(-35, 35), 1, rnd(-35, 35)), Vec3(rnd(1, 3), 2, rnd(1, 3)));
    for (int i = 0; i < kZones; ++i) StaticBox(s, Vec3(rnd(-35, 35), 1, rnd(-35, 35)), Vec3(4, 2, 4), true);
    for (int i = 0; i < kEnemies; ++i) Tank(s, Vec3(rnd(-33, 33), 0.7f, rnd(-33, 33)), rnd(0, 6.28f), true);
    for (int i = 0; i < kSteered; ++i) Tank(s, Vec3(rnd(-33, 33), 0.7f, rnd(-33, 33)), rnd(0, 6.28f), false);
    for (int i = 0; i < kBullets; ++i) {
        GameObject* go = s.CreateGameObject("bullet");
        go->transform()->SetPosition(Vec3(rnd(-35, 35), 0.7f, rnd(-35, 35)));
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->radius = 0.15f;
        sphere->isTrigger = true;
        go->AddComponent<Bullet>();
        go->AddComponent<Hits>();
        const float a = rnd(0, 6.28f);
        rb->SetVelocity(Vec3(std::cos(a), 0, std::sin(a)) * 30.f);
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    Scene s;
    BuildStage(s);
    for (int i = 0; i < 50; ++i) s.Tick(0.02f);  // settle: every body built, contacts open
    for (auto _ : state) s.Tick(0.02f);          // exactly one physics step per tick
    // How busy the world is at the end (the time column is per step).
    state.counters["open_contacts"] = double(s.GetSystem<PhysicsWorld>().OpenContactCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
