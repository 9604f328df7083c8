#pragma once
// A particle emitter. Content sets the values below; the ParticleSimulation steps every
// playing system once a frame (after animation, before LateUpdate) and leaves a plain list
// of what to draw (world position, size, colour) that the renderer reads as billboards.
//
// Life of a system: Play starts a cycle of `duration` seconds (after `startDelay`);
// `rateOverTime` and `bursts` emit during it; a looping system starts the next cycle, a
// one-shot stops emitting and stays alive until its last particle dies. Stop ends the
// emission (and, with clear, the particles). Hiding the object stops and clears it;
// `playOnAwake` plays it whenever its object is shown.
#include "engine/anim/ParticleModules.h"
#include "engine/anim/ParticleRandom.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

#include <vector>

namespace engine {

// One particle as the renderer draws it.
struct ParticleView {
    Vec3 position;
    float size;
    Color color;
};

class ParticleSystem : public Component {
public:
    // --- main ---
    float duration = 1.f;
    bool looping = false;
    bool playOnAwake = true;
    float startDelay = 0.f;
    FloatRange startLifetime{1.f, 1.f};
    FloatRange startSpeed{5.f, 5.f};
    FloatRange startSize{1.f, 1.f};
    ColorRange startColor;
    float gravityModifier = 0.f;  // times 9.81 m/s^2 downward
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::World;
    uint64_t seed = 0;            // given: every play starts from it; 0: the next of the engine-wide sequence
    // --- emission ---
    float rateOverTime = 10.f;    // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    // --- shape: a cone opening along +Z, or a sphere throwing outward ---
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25.f;           // cone half-angle in degrees
    float radius = 1.f;
    // --- over life (life 0..1 -> factor of the start value) ---
    std::vector<CurveKey> sizeOverLifetime;
    std::vector<CurveKey> speedOverLifetime;
    std::vector<ColorKey> colorOverLifetime;  // multiplies the start colour
    // --- renderer ---
    int sortingOrder = 0;         // the game raises it to draw an effect above others

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whether or not the system plays.
    void Emit(int count);

    // Playing from Play until Stop, or until a one-shot's last particle dies.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Emitting or holding live particles (children included by default).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    // What to draw, in world space, as of the last step.
    const std::vector<ParticleView>& views() const { return views_; }

    // One simulation step; the ParticleSimulation calls it every frame.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Validate(LoadContext& ctx) const override;
    static void Reflect(Fields<ParticleSystem>& f);

private:
    struct Particle {
        Vec3 position;  // world, or local to the system in local space
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };
    void PlaySelf();
    void StopSelf(bool clear);
    void EmitOne();
    void StepEmission(float dt);
    void UpdateViews();
    void EnsureSeeded();
    void Reseed();

    std::vector<Particle> particles_;
    std::vector<ParticleView> views_;
    std::vector<int> burstCyclesDone_;
    ParticleRandom random_;
    bool playing_ = false;
    bool emitting_ = false;
    bool seeded_ = false;
    float time_ = 0;        // into the current cycle; negative during the start delay
    float rateCarry_ = 0;   // fractional particles owed by the rate
};

}  // namespace engine
