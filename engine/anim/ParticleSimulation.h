#pragma once
// Steps every shown ParticleSystem of a scene once a frame, after animation (so effects
// follow animated parents) and before LateUpdate. The renderer walks `systems()` and
// draws each one's views() as camera-facing quads, ordered by sortingOrder.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace engine {

class ParticleSystem;

class ParticleSimulation : public SceneSystem {
public:
    explicit ParticleSimulation(Scene&) {}
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    void OnPostUpdate(float dt) override;
    int Order() const override { return 0; }
    // Shown systems; entries may read empty until the next step drops them.
    const std::vector<Ref<ParticleSystem>>& systems() const { return list_; }
    // Particles alive over every system, for the developer overlay and benchmarks.
    int TotalParticles() const;

private:
    std::vector<Ref<ParticleSystem>> list_;
};

}  // namespace engine
