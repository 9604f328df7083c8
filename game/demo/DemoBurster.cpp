#include "game/demo/DemoBurster.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace game {

void DemoBurster::Start() { untilNext_ = std::max(0.f, firstDelay); }

void DemoBurster::Update() {
    untilNext_ -= engine::Time::deltaTime();
    if (untilNext_ > 0) return;
    // A too-small interval would burst every frame; keep a breath between them.
    untilNext_ += std::max(0.1f, interval);
    Burst();
}

void DemoBurster::Burst() {
    if (auto* ps = GetComponent<engine::ParticleSystem>()) {
        // Restart the cycle so its bursts fire again; the last burst's sparks fly on.
        ps->Stop(true, false);
        ps->Play(true);
    }
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    ++bursts_;
}

}  // namespace game
