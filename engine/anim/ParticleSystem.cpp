/*
 * Emits, ages, moves and retires particles, then rebuilds the list of views to draw. PlaySelf
 * resets the cycle clock and counters; Simulate then moves the existing particles, lets
 * StepEmission add new ones and calls UpdateViews last. Emission and life are tracked apart:
 * emitting_ ends with a one-shot's cycle, while playing_ lasts until its particles are gone. All
 * random picks come from one stream per system, so their order decides how a seeded effect looks.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/ParticleSimulation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
// A frame far longer than a short looping cycle emits at most this many cycles' worth.
constexpr int kMaxCyclesPerStep = 16;
// Keeps a looping cycle above zero length, so each pass in StepEmission uses up time. At 0.01 s, a
// 0.1 s frame takes about ten passes.
constexpr float kMinLoopDuration = 0.01f;

// Equal neighbouring times pass, since a curve may jump.
template <class K>
bool Sorted(const std::vector<K>& keys) {
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time) return false;
    return true;
}
}  // namespace

// The strings are the keys used in content, so renaming one breaks templates that set it.
void ParticleSystem::Reflect(Fields<ParticleSystem>& f) {
    f("duration", &ParticleSystem::duration);
    f("looping", &ParticleSystem::looping);
    f("playOnAwake", &ParticleSystem::playOnAwake);
    f("startDelay", &ParticleSystem::startDelay);
    f("startLifetime", &ParticleSystem::startLifetime);
    f("startSpeed", &ParticleSystem::startSpeed);
    f("startSize", &ParticleSystem::startSize);
    f("startColor", &ParticleSystem::startColor);
    f("gravityModifier", &ParticleSystem::gravityModifier);
    f("maxParticles", &ParticleSystem::maxParticles);
    f("simulationSpace", &ParticleSystem::simulationSpace);
    f("seed", &ParticleSystem::seed);
    f("rateOverTime", &ParticleSystem::rateOverTime);
    f("bursts", &ParticleSystem::bursts);
    f("shape", &ParticleSystem::shape);
    f("angle", &ParticleSystem::angle);
    f("radius", &ParticleSystem::radius);
    f("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    f("speedOverLifetime", &ParticleSystem::speedOverLifetime);
    f("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    f("sortingOrder", &ParticleSystem::sortingOrder);
}

// ---- control -----------------------------------------------------------------------

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>()) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (!withChildren) {
        StopSelf(clear);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->StopSelf(clear);
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        particles_.clear();
        views_.clear();
        return;
    }
    // Passing false clears just that system and ends the recursion.
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Clear(false);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // The start delay counts as alive, because playing_ is already set.
    if (!withChildren) return playing_ || !particles_.empty();
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (p->IsAlive(false)) return true;
    return false;
}

// Seeds on first use, so Emit works without an earlier Play. Without a content seed, a system
// takes one number from the shared sequence and continues that stream on later plays.
void ParticleSystem::EnsureSeeded() {
    if (seeded_) return;
    random_.Seed(seed ? seed : ParticleRandom::NextSeed());
    seeded_ = true;
}

void ParticleSystem::Reseed() {
    // A content seed makes every play of the effect look the same.
    if (seed) {
        random_.Seed(seed);
        seeded_ = true;
    }
    EnsureSeeded();
}

void ParticleSystem::PlaySelf() {
    // A one-shot whose last particles are still alive is still playing, so Play does nothing until
    // they die or Stop is called.
    if (!isActiveAndEnabled() || playing_) return;  // a hidden system has nothing to show
    Reseed();
    playing_ = true;
    emitting_ = true;
    // The delay is a countdown below zero: a startDelay of 0.5 starts the clock at -0.5, and the
    // cycle begins at 0.
    time_ = -std::max(0.f, startDelay);
    rateCarry_ = 0;
    burstCyclesDone_.assign(bursts.size(), 0);
}

void ParticleSystem::StopSelf(bool clear) {
    playing_ = false;
    emitting_ = false;
    // Without clear, the remaining particles live on, as Simulate keeps stepping while there are
    // any.
    if (clear) {
        particles_.clear();
        views_.clear();
    }
}

void ParticleSystem::Emit(int count) {
    EnsureSeeded();
    for (int i = 0; i < count; ++i) EmitOne();
    // Makes the new particles visible to the renderer without waiting for the next step.
    UpdateViews();
}

// ---- simulation ----------------------------------------------------------------------

void ParticleSystem::EmitOne() {
    // Checked before any random pick, so a refused particle does not advance the stream.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vec3 pos(0), dir(0, 0, 1);
    if (shape == ParticleShape::Sphere) {
        // A uniform direction, and a point inside the sphere along it.
        float z = random_.Range(-1.f, 1.f);
        // A uniform z with a uniform angle around the axis spreads directions evenly over the
        // sphere. For z = 0.6, r is 0.8, which gives a unit vector; the max guards the root
        // against rounding below zero.
        float a = random_.Range(0.f, 2.f * math::kPi);
        float r = std::sqrt(std::max(0.f, 1.f - z * z));
        dir = Vec3(r * std::cos(a), r * std::sin(a), z);
        // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius, which
        // encloses an eighth of the volume.
        pos = dir * (radius * std::cbrt(random_.Value()));
    } else {
        // A point on the base disc; the farther out, the more it leans toward the cone's edge.
        float a = random_.Range(0.f, 2.f * math::kPi);
        // The square root fills the disc evenly: a draw of 0.25 gives u = 0.5. With angle 25, that
        // particle leans 12.5 degrees.
        float u = std::sqrt(random_.Value());
        Vec3 radial(std::cos(a), std::sin(a), 0);
        pos = radial * (radius * u);
        float lean = angle * u * math::kDeg2Rad;
        dir = Vec3(radial.x * std::sin(lean), radial.y * std::sin(lean), std::cos(lean));
    }
    Particle p;
    p.velocity = dir * startSpeed.Pick(random_);
    p.position = pos;
    // World particles are converted once, at birth, so they stay behind when the object moves;
    // local ones are converted at each view update and follow it.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.age = 0;
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-4f, startLifetime.Pick(random_));
    p.size = startSize.Pick(random_);
    p.color = startColor.Pick(random_);
    particles_.push_back(p);
}

void ParticleSystem::StepEmission(float dt) {
    if (!emitting_) return;
    float remaining = dt;
    if (time_ < 0) {  // start delay
        // Only the part of the step after the delay emits: with 0.2 s left and dt 0.5, the cycle
        // gets 0.3 s.
        float d = std::min(-time_, remaining);
        time_ += d;
        remaining -= d;
        if (time_ < 0) return;
    }
    float cycle = looping ? std::max(duration, kMinLoopDuration) : std::max(duration, 0.f);
    if (burstCyclesDone_.size() != bursts.size()) burstCyclesDone_.resize(bursts.size(), 0);  // bursts edited while playing
    // Each pass runs to the end of the step or of the cycle, whichever is first. With duration 1,
    // time_ 0.9 and dt 0.3, a looping system does 0.1 s, wraps, then does 0.2 s. Time left after
    // the last allowed pass is dropped.
    for (int pass = 0; pass < kMaxCyclesPerStep; ++pass) {
        float step = std::min(remaining, cycle - time_);
        float end = time_ + step;
        // The carry makes the rate independent of frame length. At 10 per second and 0.016 s
        // steps, 0.16 is added each time; the seventh step reaches 1.12, emits one and keeps 0.12.
        rateCarry_ += std::max(0.f, rateOverTime) * step;
        int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) EmitOne();
        for (size_t i = 0; i < bursts.size(); ++i) {
            const ParticleBurst& b = bursts[i];
            int cycles = std::max(1, b.cycles);
            // Fires every repeat that is due by the end of this pass. With time 0, interval 0.1
            // and 3 cycles, a first pass of 0.15 s fires the repeats at 0 and 0.1 and leaves 0.2
            // for later. Repeats beyond the cycle's end are not fired.
            while (burstCyclesDone_[i] < cycles) {
                float at = b.time + static_cast<float>(burstCyclesDone_[i]) * std::max(0.f, b.interval);
                if (at > end || at > cycle) break;
                int count = b.countMax > b.count ? random_.Range(b.count, b.countMax) : b.count;
                for (int k = 0; k < count; ++k) EmitOne();
                ++burstCyclesDone_[i];
            }
        }
        time_ = end;
        remaining -= step;
        if (time_ < cycle) return;
        if (!looping) {
            emitting_ = false;  // one cycle done; the particles live out their lives
            return;
        }
        time_ = 0;
        // Lets each burst fire again in the new cycle.
        std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
        if (remaining <= 0) return;
    }
}

void ParticleSystem::Simulate(float dt) {
    // Particles left by Stop or made by Emit are stepped even when the system is not playing.
    if (!playing_ && particles_.empty()) return;
    Vec3 gravity(0, -kGravity * gravityModifier, 0);
    // Local velocities need gravity in local axes, so that particles still fall toward world down
    // when the object is tilted.
    if (simulationSpace == SimulationSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
    // Age and move the particles that exist, then emit: a new particle starts at age 0.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the rest but changes their
            // order. The index stays put so the moved particle is stepped too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        // The factor scales only this step's movement, not the stored velocity, so it does not
        // compound from frame to frame.
        float speed = speedOverLifetime.empty() ? 1.f : EvaluateCurve(speedOverLifetime, p.age / p.lifetime);
        p.position += p.velocity * (speed * dt);
        ++i;
    }
    StepEmission(dt);
    // Tested after emission, so particles born in this step keep the system playing.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // a one-shot has finished
    UpdateViews();
}

void ParticleSystem::UpdateViews() {
    // views_[i] always describes particles_[i]; both lists must be cleared together.
    views_.resize(particles_.size());
    const bool local = simulationSpace == SimulationSpace::Local;
    Mat4 m = local ? transform()->localToWorldMatrix() : Mat4(1);
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        float life = p.age / p.lifetime;
        ParticleView& v = views_[i];
        v.position = local ? Vec3(m * Vec4(p.position, 1.f)) : p.position;
        // Computed afresh from the start size, so the factor does not accumulate.
        v.size = p.size * (sizeOverLifetime.empty() ? 1.f : EvaluateCurve(sizeOverLifetime, life));
        Color c = p.color;
        if (!colorOverLifetime.empty()) {
            Color g = EvaluateGradient(colorOverLifetime, life);
            c = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
        }
        v.color = c;
    }
}

// ---- life --------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    // Joins the list even without playOnAwake, since a later Play or Emit needs the steps.
    scene()->GetSystem<ParticleSimulation>().Add(this);
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(true);
    // Either lookup may give null, and then there is no list to leave.
    if (Scene* s = scene())
        if (auto* sim = s->FindSystem<ParticleSimulation>()) sim->Remove(this);
}

void ParticleSystem::Validate(LoadContext& ctx) const {
    auto err = [&](const char* field, const std::string& msg) {
        ScopedPath sp(ctx, field);
        ctx.Error(msg);
    };
    if (duration <= 0) err("duration", "must be above 0");
    // Checking min is enough: the range codec reports a max below it.
    if (startLifetime.min <= 0) err("startLifetime", "must be above 0");
    if (maxParticles <= 0) err("maxParticles", "must be above 0");
    if (rateOverTime < 0) err("rateOverTime", "cannot be negative");
    if (angle < 0 || angle > 90) err("angle", "a cone's half-angle lies in 0..90");
    if (radius < 0) err("radius", "cannot be negative");
    if (!Sorted(sizeOverLifetime)) err("sizeOverLifetime", "keys out of order");
    if (!Sorted(speedOverLifetime)) err("speedOverLifetime", "keys out of order");
    if (!Sorted(colorOverLifetime)) err("colorOverLifetime", "keys out of order");
    for (size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        ScopedPath sp(ctx, "bursts[" + std::to_string(i) + "]");
        if (b.count < 0) ctx.Error("a burst count cannot be negative");
        if (b.cycles < 1) ctx.Error("a burst runs at least one cycle");
        if (b.cycles > 1 && b.interval <= 0) ctx.Error("repeated bursts need an interval above 0");
        // Only the first firing is checked. With duration 1, time 0.9, interval 0.2 and 2 cycles,
        // this passes, but the repeat at 1.1 never fires.
        if (b.time > duration) ctx.Error("the burst lies after the end of the cycle");
    }
}

}  // namespace engine
