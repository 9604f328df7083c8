/*
 * Hands both text fields and this object's Animation to the shared ShowFloatingNumber, moving the
 * finish callback along instead of copying it.
 */
#include "game/ui/UIDamageInfo.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

namespace game {

void UIDamageInfo::SetDamage(bool player, const std::string& text, int dir, std::function<void()> finish) {
    ShowFloatingNumber(text_DamagePlayer.Get(), text_DamageEnemy.Get(), player, text, GetComponent<engine::Animation>(), dir,
                       std::move(finish));
}

}  // namespace game
