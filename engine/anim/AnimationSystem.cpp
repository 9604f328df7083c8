#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"

#include <algorithm>

namespace engine {

void AnimationSystem::Add(Animation* a) {
    for (auto& r : list_)
        if (r == a) return;
    list_.emplace_back(a);
}

void AnimationSystem::Remove(Animation* a) {
    // Only cleared here: the list may be walked right now; empty handles are dropped after.
    for (auto& r : list_)
        if (r == a) r.Reset();
}

void AnimationSystem::OnPostUpdate(float dt) {
    (void)scene_;
    // Index loop: a clip event may enable another Animation, which appends to the list.
    for (size_t i = 0; i < list_.size(); ++i) {
        Animation* a = list_[i].Get();
        if (a && a->isActiveAndEnabled()) a->Advance(dt);
    }
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const Ref<Animation>& r) { return !r; }), list_.end());
}

}  // namespace engine
