/*
 * A passive component that shows what callers push into it and polls nothing itself; its widgets
 * are bound by name through Reflect.
 */
#pragma once
// The player's bars over the tank: level label, health, and two spare bars.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

namespace engine::ui {
class Text;
class Slider;
}

namespace game {

class Player;

class UIPlayerInfo : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lvText;
    engine::Ref<engine::ui::Slider> hp;
    engine::Ref<engine::ui::Slider> stamina;
    engine::Ref<engine::ui::Slider> resouce;
    engine::Ref<engine::ui::Text> respawnTime;

    static void Reflect(engine::Fields<UIPlayerInfo>& f);

    void Awake() override;
    void InitInfo(Player* player);
    void SetLv();
    // Takes the amount lost, not the health that remains; SetRecoveryHP likewise takes the amount
    // gained.
    void SetHP(float damage);
    void SetRecoveryHP(float recovery);
    void SetStamina(float ratio);
    void SetResouce(float ratio);
    void SetRespawnTime(int time);
    // Reads the slider itself, and gives 0 when none is bound.
    float HpValue() const;
    float HpMax() const;
};

}  // namespace game
