#include "game/play/HitFlash.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"

#include <algorithm>

namespace game {

void HitFlash::Reflect(engine::Fields<HitFlash>& f) {
    f("color", &HitFlash::color)("strength", &HitFlash::strength)("duration", &HitFlash::duration);
}

void HitFlash::Flash() {
    if (GameManager::IsInstance() && !GameManager::instance()->hitFlashOn) return;
    if (!(duration > 0) || !isActiveAndEnabled()) return;
    remaining_ = duration;
    if (!saved_.empty()) return;  // already lit: only the time is renewed

    std::vector<engine::MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren<engine::MeshRenderer>(renderers);
    const float k = std::clamp(strength, 0.f, 1.f);
    for (engine::MeshRenderer* m : renderers) {
        // See-through parts (the range ring, auras) keep their look: tinting them would
        // light up a whole disc around the tank.
        if (m->isTransparent()) continue;
        saved_.push_back({engine::Ref<engine::MeshRenderer>(m), m->color, m->emissive});
        engine::Color lit = engine::Color::Lerp(m->color, color, k);
        lit.a = m->color.a;
        m->color = lit;
        m->emissive = std::max(m->emissive, k);
    }
}

void HitFlash::Update() {
    if (remaining_ <= 0) return;
    remaining_ -= engine::Time::deltaTime();
    if (remaining_ <= 0) Restore();
}

// A target that disappears mid-flash (destroyed, hidden until revival) comes back in its
// own colours.
void HitFlash::OnDisable() { Restore(); }

void HitFlash::Restore() {
    for (Saved& s : saved_)
        if (engine::MeshRenderer* m = s.renderer.Get()) {
            m->color = s.color;
            m->emissive = s.emissive;
        }
    saved_.clear();
    remaining_ = 0;
}

}  // namespace game
