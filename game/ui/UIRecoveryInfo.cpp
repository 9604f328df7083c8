/*
 * Passes both labels, the Animation on its own object and the caller's finish callback to
 * ShowFloatingNumber, which does the rest.
 */
#include "game/ui/UIRecoveryInfo.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

namespace game {

void UIRecoveryInfo::SetRecovery(bool player, const std::string& text, int dir, std::function<void()> finish) {
    ShowFloatingNumber(text_Player.Get(), text_Enemy.Get(), player, text, GetComponent<engine::Animation>(), dir,
                       std::move(finish));
}

}  // namespace game
