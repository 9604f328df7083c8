#include "game/ui/UIRecoveryInfo.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"
#include "game/ui/UIDamageInfo.h"

namespace game {

void UIRecoveryInfo::SetRecovery(bool player, const std::string& text, int dir, std::function<void()> finish) {
    engine::ui::Text* mine = text_Player.Get();
    engine::ui::Text* other = text_Enemy.Get();
    if (mine) mine->gameObject()->SetActive(false);
    if (other) other->gameObject()->SetActive(false);
    if (engine::ui::Text* shown = player ? mine : other) shown->gameObject()->SetActive(true);
    if (mine) mine->SetText(text);
    if (other) other->SetText(text);
    PlayFloatingNumber(GetComponent<engine::Animation>(), dir, std::move(finish));
}

}  // namespace game
