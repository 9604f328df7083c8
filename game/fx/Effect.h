#pragma once
// One pooled visual effect: shows itself, plays its particle children and goes back to the
// pool when they are done.
#include "engine/scene/Component.h"
#include "game/data/GameEnums.h"

namespace game {

class Effect : public engine::Component {
public:
    EffectType effectType = EffectType::None;
    float selfDestroyTime = 0;
    bool hide = false;

    EffectType GetEffectType() const { return effectType; }
    void SetEffectType(EffectType type) { effectType = type; }
    void StartPlay(bool destroyAuto);
};

}  // namespace game
