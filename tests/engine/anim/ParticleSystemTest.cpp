/*
 * Checks particle emission, movement and lifetime by stepping a scene and reading the particle
 * count and the views of one system. The fixture silences the emitter, so a test sets the few
 * values it needs, calls Play and then ticks. Many tests tick by 0 first: that releases the burst
 * at time 0 without ageing it, so the steps that follow act on the particles in full. The last two
 * look at the scene-wide particle list and at the content check.
 */
#include "engine/anim/ParticleSimulation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class ParticleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene.time().maximumDeltaTime = 100.f;
        go = scene.CreateGameObject("Fx");
        ps = go->AddComponent<ParticleSystem>();
        // A quiet emitter: each test turns on what it looks at.
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        // Ten seconds outlasts the runs here, so particles die only in tests that set a shorter
        // life.
        ps->startLifetime = {10, 10};
        // A fixed seed makes the random directions and counts the same on each run.
        ps->seed = 7;
        ps->Stop(true, true);  // it played on awake, before these values
    }
    void Run(float total, float dt) {
        int frames = static_cast<int>(total / dt + 0.5f);
        for (int i = 0; i < frames; ++i) scene.Tick(dt);
    }
    Scene scene;
    GameObject* go = nullptr;
    ParticleSystem* ps = nullptr;
};

// One burst setup and the range its count may fall in. A countMax of 0 means exactly count
// particles; otherwise the number is drawn between the two.
struct BurstCase {
    int count, countMax, cycles;
    float interval;
    int least, most;  // particles after one second
};

class Bursts : public ParticleFixture, public ::testing::WithParamInterface<BurstCase> {};

}  // namespace

TEST_P(Bursts, EmitTheirCounts) {
    const BurstCase& c = GetParam();
    // Longer than the one second simulated, so the end of the cycle cannot cut off repeats.
    ps->duration = 2;
    ps->bursts = {{0.f, c.count, c.countMax, c.cycles, c.interval}};
    ps->Play();
    Run(1.f, 0.125f);
    EXPECT_GE(ps->particleCount(), c.least);
    EXPECT_LE(ps->particleCount(), c.most);
}

// Repeats come at multiples of the interval. With 0.25 s they fall at 0, 0.25 and 0.5, giving 3 *
// 5 = 15. With 0.75 s the third would come at 1.5 s, so only 10 exist after one second.
INSTANTIATE_TEST_SUITE_P(Counts, Bursts,
                         ::testing::Values(BurstCase{20, 0, 1, 0.1f, 20, 20},     // one burst
                                           BurstCase{5, 0, 3, 0.25f, 15, 15},     // repeated
                                           BurstCase{5, 0, 3, 0.75f, 10, 10},     // the third lies after 1 s
                                           BurstCase{10, 30, 1, 0.1f, 10, 30}));  // a random count in range

TEST_F(ParticleFixture, BurstAtStartAppearsOnTheFirstFrame) {
    ps->bursts = {{0.f, 12, 0, 1, 0.1f}};
    ps->Play();
    scene.Tick(0.f);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_EQ(ps->views().size(), 12u);
}

TEST_F(ParticleFixture, RateEmitsPerSecondOfTheCycle) {
    ps->rateOverTime = 8;
    ps->duration = 1;
    ps->Play();
    // 8 per second over a 1 s cycle gives 8, although the run lasts twice as long. The particles
    // outlive the emission, so the system is still alive.
    Run(2.f, 0.125f);  // emission ends with the cycle
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleFixture, LoopingKeepsEmittingUntilStopped) {
    ps->rateOverTime = 8;
    ps->duration = 0.5f;
    ps->looping = true;
    ps->Play();
    Run(2.f, 0.125f);
    // Four cycles of 0.5 s add 4 particles each.
    EXPECT_EQ(ps->particleCount(), 16);
    ps->Stop();
    Run(1.f, 0.125f);
    EXPECT_EQ(ps->particleCount(), 16) << "Stop ends emission, the particles live on";
    EXPECT_FALSE(ps->isPlaying());
    // Unlike the plain Stop above, this form also removes the living particles.
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleFixture, ParticlesDieAtTheirLifetimeAndTheSystemEnds) {
    ps->startLifetime = {1, 1};
    ps->bursts = {{0.f, 10, 0, 1, 0.1f}};
    ps->duration = 0.5f;
    ps->Play();
    // Emission ended at 0.5 s, yet the system counts as playing while its particles live. They are
    // 0.875 s old here, and the next run takes them past their 1 s.
    Run(0.875f, 0.125f);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    Run(0.25f, 0.125f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleFixture, StartDelayHoldsEmissionBack) {
    ps->startDelay = 0.5f;
    ps->bursts = {{0.f, 4, 0, 1, 0.1f}};
    ps->Play();
    // The burst time counts from the end of the delay. At 0.375 s nothing is out yet, and at 0.625
    // s the burst has come.
    Run(0.375f, 0.125f);
    EXPECT_EQ(ps->particleCount(), 0);
    Run(0.25f, 0.125f);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleFixture, MaxParticlesCaps) {
    ps->maxParticles = 25;
    ps->bursts = {{0.f, 100, 0, 1, 0.1f}};
    ps->Play();
    scene.Tick(0.1f);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleFixture, GravityPullsDown) {
    ps->startSpeed = {0, 0};
    ps->gravityModifier = 1;
    ps->bursts = {{0.f, 1, 0, 1, 0.1f}};
    ps->Play();
    scene.Tick(0.f);
    // Stepwise integration is off by about g * t * dt / 2, which is 9.81 * 1 * 0.01 / 2 = 0.049
    // and inside the tolerance of 0.06. Larger steps would need a wider one.
    Run(1.f, 0.01f);
    ASSERT_EQ(ps->views().size(), 1u);
    // Close to -g t^2 / 2 for small steps.
    EXPECT_NEAR(ps->views()[0].position.y, -0.5f * 9.81f, 0.06f);
}

TEST_F(ParticleFixture, SizeAndColourFollowTheirCurvesOverLife) {
    ps->startLifetime = {2, 2};
    ps->startSize = {2, 2};
    ps->startColor = {Color(1, 0.5f, 0, 1), Color(1, 0.5f, 0, 1)};
    // Curve time is the share of life used, not seconds. After 1 s of a 2 s life both curves are
    // read at 0.5, so size is 2 * 0.5 = 1 and alpha 1 * 0.5. Green keeps its start value of 0.5,
    // which shows that the curve multiplies the start colour.
    ps->sizeOverLifetime = {{0, 0}, {1, 1}};
    ps->colorOverLifetime = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    ps->bursts = {{0.f, 1, 0, 1, 0.1f}};
    ps->Play();
    scene.Tick(0.f);
    Run(1.f, 0.25f);
    ASSERT_EQ(ps->views().size(), 1u);
    const ParticleView& v = ps->views()[0];
    EXPECT_NEAR(v.size, 1.f, 1e-4f);
    EXPECT_NEAR(v.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(v.color.g, 0.5f, 1e-4f);
}

TEST_F(ParticleFixture, SpeedOverLifetimeScalesMovement) {
    // Without angle and radius the particle leaves the origin straight along +Z, so z alone gives
    // the distance: 4 * 0.5 * 1 s = 2.
    ps->angle = 0;
    ps->radius = 0;
    ps->startSpeed = {4, 4};
    ps->speedOverLifetime = {{0, 0.5f}, {1, 0.5f}};
    ps->bursts = {{0.f, 1, 0, 1, 0.1f}};
    ps->Play();
    scene.Tick(0.f);
    Run(1.f, 0.125f);
    EXPECT_NEAR(ps->views()[0].position.z, 2.f, 1e-3f);
}

TEST_F(ParticleFixture, ConeDirectionsStayWithinItsAngle) {
    ps->angle = 20;
    // With radius 0 the particles start at the cone's tip, which is the world origin, so a
    // particle's position points the way it flew and can be compared with the axis directly.
    ps->radius = 0;
    ps->startSpeed = {1, 1};
    ps->bursts = {{0.f, 200, 0, 1, 0.1f}};
    go->transform()->SetEulerAngles(Vec3(0, 90, 0));  // the cone opens along world +X
    ps->Play();
    scene.Tick(0.f);
    scene.Tick(0.5f);
    float widest = 0;
    for (auto& v : ps->views()) widest = std::max(widest, math::Angle(v.position, Vec3(1, 0, 0)));
    EXPECT_LE(widest, 20.01f);
    EXPECT_GT(widest, 5.f) << "and they spread";
}

TEST_F(ParticleFixture, SphereStartsInsideItsRadius) {
    ps->shape = ParticleShape::Sphere;
    ps->radius = 2;
    // Without speed the particles stay where they were born, so the distance to the object's
    // centre is their starting offset.
    ps->startSpeed = {0, 0};
    go->transform()->SetPosition(Vec3(10, 0, 0));
    ps->Emit(100);
    for (auto& v : ps->views()) EXPECT_LE(math::Distance(v.position, Vec3(10, 0, 0)), 2.0001f);
}

TEST_F(ParticleFixture, LocalSpaceParticlesFollowTheObject) {
    ps->simulationSpace = SimulationSpace::Local;
    ps->radius = 0;
    ps->startSpeed = {0, 0};
    ps->bursts = {{0.f, 1, 0, 1, 0.1f}};
    ps->Play();
    scene.Tick(0.f);
    // Moved after the particle was born. The view must show the new height, so views hold world
    // positions even when the simulation is local.
    go->transform()->SetPosition(Vec3(0, 3, 0));
    scene.Tick(0.1f);
    EXPECT_NEAR(ps->views()[0].position.y, 3.f, 1e-4f);
    ps->simulationSpace = SimulationSpace::World;
}

TEST_F(ParticleFixture, HidingClearsAndPlayOnAwakeReplaysOnShow) {
    ps->bursts = {{0.f, 5, 0, 1, 0.1f}};
    ps->playOnAwake = true;
    ps->Play();
    scene.Tick(0.1f);
    go->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    // Hiding cleared the particles, so the 5 counted at the end come from a fresh run that starts
    // the burst again from time 0.
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    scene.Tick(0.1f);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleFixture, PlayWithChildrenReachesThemAndAliveLooksAtThem) {
    GameObject* kid = scene.CreateGameObject("Smoke", go->transform());
    auto* smoke = kid->AddComponent<ParticleSystem>();
    smoke->playOnAwake = false;
    smoke->rateOverTime = 0;
    // The child's particles live 3 s and the parent's 0.5 s. After 1 s the parent has none left,
    // so the two IsAlive calls differ only by the child.
    smoke->startLifetime = {3, 3};
    smoke->bursts = {{0.f, 3, 0, 1, 0.1f}};
    ps->startLifetime = {0.5f, 0.5f};
    ps->bursts = {{0.f, 3, 0, 1, 0.1f}};
    ps->duration = 0.25f;
    ps->Play();
    EXPECT_TRUE(smoke->isPlaying());
    Run(1.f, 0.125f);
    EXPECT_FALSE(ps->IsAlive(false));
    EXPECT_TRUE(ps->IsAlive()) << "the smoke still lives";
}

TEST_F(ParticleFixture, SameSeedSameParticles) {
    ps->shape = ParticleShape::Sphere;
    ps->startSpeed = {1, 5};
    ps->bursts = {{0.f, 10, 0, 1, 0.1f}};
    auto run = [&](uint64_t seed) {
        // The system must be emptied and given its seed before Play, or particles and random
        // numbers from the run before would carry over into this one.
        ps->Stop(true, true);
        ps->seed = seed;
        ps->Play();
        scene.Tick(0.f);
        scene.Tick(0.2f);
        std::vector<float> xs;
        for (auto& v : ps->views()) xs.push_back(v.position.x);
        return xs;
    };
    auto a = run(42), b = run(42), c = run(43);
    // Makes sure that the comparison below is not between two empty lists.
    EXPECT_EQ(a.size(), 10u);
    EXPECT_EQ(a, b) << "a replay with the same seed";
    EXPECT_NE(a, c);
}

TEST_F(ParticleFixture, SimulationListsShownSystems) {
    ps->bursts = {{0.f, 6, 0, 1, 0.1f}};
    ps->Play();
    scene.Tick(0.1f);
    auto& sim = scene.GetSystem<ParticleSimulation>();
    EXPECT_EQ(sim.TotalParticles(), 6);
    // A hidden system must drop out of the shared list, not merely show zero particles.
    go->SetActive(false);
    scene.Tick(0.1f);
    EXPECT_TRUE(sim.systems().empty());
}

TEST_F(ParticleFixture, ContentCheckReportsImpossibleValues) {
    ps->duration = 0;
    ps->angle = 120;
    // Three cycles with an interval of 0 cannot be spread over time. The size curve below is wrong
    // too, as its keys run backwards from 0.5 to 0.2.
    ps->bursts = {{0.f, 5, 0, 3, 0.f}};
    ps->sizeOverLifetime = {{0.5f, 1}, {0.2f, 0}};
    LoadContext ctx("fx");
    ps->Validate(ctx);
    std::string all;
    for (auto& e : ctx.errors()) all += e + "\n";
    for (const char* field : {"duration", "angle", "need an interval", "sizeOverLifetime"})
        EXPECT_NE(all.find(field), std::string::npos) << field << "\n" << all;
}
