/*
 * Plays the particle systems on an effect's children and, if asked, ends the effect when the
 * longest has run: durations of 0.5, 2 and 1.2 s give a wait of 2 s.
 */
#include "game/fx/Effect.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/fx/EffectManager.h"

#include <algorithm>

namespace game {

void Effect::StartPlay(bool destroyAuto) {
    gameObject()->SetActive(true);
    float longest = 0;
    for (engine::Transform* child : transform()->children()) {
        engine::ParticleSystem* ps = child->gameObject()->GetComponent<engine::ParticleSystem>();
        if (!ps) continue;
        ps->sortingOrder += 100;
        ps->Play();
        longest = std::max(longest, ps->duration);
    }
    // Without a positive duration no end is scheduled, and the effect stays active until something
    // else ends it.
    if (longest > 0 && destroyAuto) StartCoroutine(EndAfter(longest));
}

engine::Routine Effect::EndAfter(float seconds) {
    // Hiding the effect ends this wait, so a copy handed out again is not cut short.
    co_await engine::WaitGameTime{seconds};
    // With `hide` set the object is only deactivated, not returned to the pool.
    if (hide)
        gameObject()->SetActive(false);
    else if (EffectManager* pool = EffectManager::instance())
        pool->ReturnEffect(this);
}

}  // namespace game
