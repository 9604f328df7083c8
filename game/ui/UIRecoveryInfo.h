#pragma once
// A floating recovery number: the player's or the enemy's text, with a short rise clip.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/ui/FloatingNumber.h"

#include <functional>
#include <string>

namespace game {

class UIRecoveryInfo : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text_Player;
    engine::Ref<engine::ui::Text> text_Enemy;
    static void Reflect(engine::Fields<UIRecoveryInfo>& f) {
        f("text_Player", &UIRecoveryInfo::text_Player)("text_Enemy", &UIRecoveryInfo::text_Enemy);
    }
    void SetRecovery(bool player, const std::string& text, int dir, std::function<void()> finish);
};

}  // namespace game
