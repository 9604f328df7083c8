/*
 * Runs one timed ability taken from a table row. SetAbility fills the icon, adds the ability's
 * value to the player and starts Countdown, which drains the icon frame by frame and finally takes
 * the same value away again. The early exits in SetAbility come before anything is added, so they
 * only have to drop the icon.
 */
#include "game/ui/UIListItem_Ability.h"

#include "engine/scene/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UI_TankAbilityInfo.h"

#include <cmath>

namespace game {

void UIListItem_Ability::Reflect(engine::Fields<UIListItem_Ability>& f) {
    f("image_AbilityBg", &UIListItem_Ability::image_AbilityBg)("image_Ability", &UIListItem_Ability::image_Ability)(
        "text_Time", &UIListItem_Ability::text_Time);
}

// The owner's list is told first, while this item still exists to be found in it.
void UIListItem_Ability::RemoveIcon() {
    if (UI_TankAbilityInfo* list = owner.Get()) list->RemoveAbility(this);
    engine::Destroy(gameObject());
}

void UIListItem_Ability::SetAbility(const DropItemBoxTableData* data) {
    if (!data) {
        engine::Log::Info("boxData is Null !!!");
        RemoveIcon();
        return;
    }
    boxData = data;
    tankAbilityType = data->TankAbilityType;
    for (engine::ui::Image* img : {image_AbilityBg.Get(), image_Ability.Get()}) {
        if (!img) continue;
        img->SetSprite(IconPath(data->AbilityImage));
        img->SetFillAmount(1);
    }
    if (data->TankAbilityType == TankAbilityType::None) {
        RemoveIcon();
        return;
    }
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    Stage* stage = sm ? sm->CurrentStage() : nullptr;
    Player* player = stage ? stage->GetPlayer() : nullptr;
    if (!player) {
        engine::Log::Info("player null !!! : {}", data->Id);
        RemoveIcon();
        return;
    }
    player->AddItemAbilityInfo(data->TankAbilityType, data->TankAbilityValue);
    // Counter 0 draws the starting state at once, without waiting for the coroutine's first frame.
    ShowRemaining(0);
    StartCoroutine(Countdown(engine::Ref<Player>(player), data->TankAbilityType, data->TankAbilityValue, data->AbilityTime));
}

void UIListItem_Ability::ShowRemaining(float counter) {
    const float time = boxData ? boxData->AbilityTime : 0;
    // With a time of 8 and a counter of 2.5 the fill is 0.6875 and the text 6, as 5.5 is rounded
    // up. A time of 0 gives an empty icon instead of a division by zero.
    if (engine::ui::Image* img = image_Ability.Get()) img->SetFillAmount(time > 0 ? 1 - counter / time : 0);
    if (engine::ui::Text* t = text_Time.Get()) t->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.f, time - counter)))));
}

// The ability ends on the first frame its time is passed; the player is asked for again
// then, since it may be gone by then (a new stage).
engine::Routine UIListItem_Ability::Countdown(engine::Ref<Player> player, TankAbilityType type, float value, float time) {
    float counter = 0;
    // The `<=` makes a time of 0 still wait one frame. A time scale of 0 adds nothing to the
    // counter and so holds the countdown.
    while (counter <= time) {
        co_await engine::NextFrame{};
        counter += engine::Time::timeScale() * engine::Time::deltaTime();
        ShowRemaining(counter);
    }
    if (Player* p = player.Get()) p->RemoveItemAbilityInfo(type, value);
    RemoveIcon();
}

}  // namespace game
