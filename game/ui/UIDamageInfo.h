#pragma once
// A floating damage number: the player's or the enemy's text, with a short rise clip.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

#include <functional>
#include <string>

namespace engine {
class Animation;
}
namespace engine::ui {
class Text;
}

namespace game {

// The clip a floating number plays for a direction (0 centre, 1 right, -1 left); empty for others.
const char* FloatingNumberClip(int dir);
// Plays the direction's clip on `ani` and calls `finish` when it is over (next frame without clip).
void PlayFloatingNumber(engine::Animation* ani, int dir, std::function<void()> finish);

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
