/*
 * Holds handles to the enabled particle systems and steps them each frame. Remove only empties a
 * handle, and OnPostUpdate erases the empty ones after its walk, so indices stay valid during it.
 */
#include "engine/anim/ParticleSimulation.h"

#include "engine/anim/ParticleSystem.h"

#include <algorithm>

namespace engine {

void ParticleSimulation::Add(ParticleSystem* p) {
    // A cleared handle no longer matches, so a system re-enabled before the cleanup gets a new
    // entry at the end.
    for (auto& r : list_)
        if (r == p) return;
    list_.emplace_back(p);
}

void ParticleSimulation::Remove(ParticleSystem* p) {
    for (auto& r : list_)
        if (r == p) r.Reset();  // dropped after the walk, which may be under way
}

void ParticleSimulation::OnPostUpdate(float dt) {
    for (size_t i = 0; i < list_.size(); ++i)
        if (ParticleSystem* p = list_[i].Get(); p && p->isActiveAndEnabled()) p->Simulate(dt);
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const Ref<ParticleSystem>& r) { return !r; }), list_.end());
}

int ParticleSimulation::TotalParticles() const {
    int n = 0;
    for (auto& r : list_)
        if (ParticleSystem* p = r.Get()) n += p->particleCount();
    return n;
}

}  // namespace engine
