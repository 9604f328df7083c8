#pragma once
// Keeps idle copies of the visual effects by type, so that hits, explosions and build dust
// reuse objects instead of building them during play. The templates are content (the
// manager's EffectList); each gets one idle copy when the manager starts, and a type's list
// grows by one whenever it is asked for more copies than are idle.
#include "engine/scene/Reflect.h"
#include "game/core/SceneSingleton.h"
#include "game/data/GameEnums.h"

#include <map>
#include <vector>

namespace game {

class Effect;

class EffectManager : public SceneSingleton<EffectManager> {
public:
    std::vector<engine::TemplateRef> EffectList;
    std::map<EffectType, std::vector<engine::Ref<Effect>>> EffectPool;

    static void Reflect(engine::Fields<EffectManager>& f) { f("EffectList", &EffectManager::EffectList); }

    void Start() override;

    // Adds `count` hidden copies of `tpl` to the list of its effect type.
    void CreateEffect(const engine::TemplateRef& tpl, int count);
    // The first template of EffectList whose Effect has that type; empty when none.
    engine::TemplateRef GetEffectObject(EffectType type) const;
    // A shown copy of that type's effect, or null when the pool has no such type.
    Effect* GetEffect(EffectType type);
    // Hides the copy and puts it back under the manager, idle.
    void ReturnEffect(Effect* effect);
};

}  // namespace game
