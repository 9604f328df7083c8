#include "game/ui/UIDamageInfo.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace game {

const char* FloatingNumberClip(int dir) {
    switch (dir) {
        case 0: return "UI_DamageCenter";
        case 1: return "UI_DamageRight";
        case -1: return "UI_DamageLeft";
        default: return "";
    }
}

void PlayFloatingNumber(engine::Animation* ani, int dir, std::function<void()> finish) {
    const std::string clip = FloatingNumberClip(dir);
    if (clip.empty()) {
        GameManager::instance()->Delay(0, std::move(finish));
        return;
    }
    float length = 0;
    if (ani) {
        ani->Stop(clip);  // a reused number starts its rise from the beginning
        ani->Play(clip);
        length = ani->Length(clip);
    }
    GameManager::instance()->Delay(length, std::move(finish));
}

static void ShowSide(engine::ui::Text* mine, engine::ui::Text* other, bool useMine, const std::string& text) {
    if (mine) mine->gameObject()->SetActive(false);
    if (other) other->gameObject()->SetActive(false);
    engine::ui::Text* shown = useMine ? mine : other;
    if (shown) shown->gameObject()->SetActive(true);
    if (mine) mine->SetText(text);
    if (other) other->SetText(text);
}

void UIDamageInfo::SetDamage(bool player, const std::string& text, int dir, std::function<void()> finish) {
    ShowSide(text_DamagePlayer.Get(), text_DamageEnemy.Get(), player, text);
    PlayFloatingNumber(GetComponent<engine::Animation>(), dir, std::move(finish));
}

}  // namespace game
