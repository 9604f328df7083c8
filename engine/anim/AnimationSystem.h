#pragma once
// Steps every enabled Animation of a scene once a frame, after routines and before
// LateUpdate, so LateUpdate code (cameras, indicators) sees this frame's pose.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace engine {

class Animation;

class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene) : scene_(scene) {}
    void Add(Animation* a);
    void Remove(Animation* a);
    void OnPostUpdate(float dt) override;
    int Order() const override { return -10; }  // before particles: effects follow animated parents
    size_t count() const { return list_.size(); }

private:
    Scene& scene_;
    std::vector<Ref<Animation>> list_;
};

}  // namespace engine
