#pragma once
// One pooled visual effect: shows itself, plays its particle children and goes back to the
// pool when they are done.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"
#include "game/data/GameEnums.h"

namespace game {

class Effect : public engine::Component {
public:
    EffectType effectType = EffectType::None;
    float selfDestroyTime = 0;
    bool hide = false;  // at the end of play only hide, do not go back to the pool

    static void Reflect(engine::Fields<Effect>& f) {
        f("effectType", &Effect::effectType)("selfDestroyTime", &Effect::selfDestroyTime)("hide", &Effect::hide);
    }

    EffectType GetEffectType() const { return effectType; }
    void SetEffectType(EffectType type) { effectType = type; }
    // Shows the effect and plays the particle systems of its direct children, drawn 100
    // sorting steps higher each play. With `destroyAuto`, once the longest of them is over
    // the effect hides (`hide`) or goes back to the pool.
    void StartPlay(bool destroyAuto);

private:
    engine::Routine EndAfter(float seconds);
};

}  // namespace game
