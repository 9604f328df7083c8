#pragma once
// A floating damage number: the player's or the enemy's text, with a short rise clip.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/ui/FloatingNumber.h"

#include <functional>
#include <string>

namespace game {

class UIDamageInfo : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text_DamagePlayer;
    engine::Ref<engine::ui::Text> text_DamageEnemy;
    static void Reflect(engine::Fields<UIDamageInfo>& f) {
        f("text_DamagePlayer", &UIDamageInfo::text_DamagePlayer)("text_DamageEnemy", &UIDamageInfo::text_DamageEnemy);
    }
    void SetDamage(bool player, const std::string& text, int dir, std::function<void()> finish);
};

}  // namespace game
