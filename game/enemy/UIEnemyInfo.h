#pragma once
// The small widget that floats above an enemy: level, health bar, drop preview, and the
// seconds until it returns while it is down. Its owner places it every step.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/data/AbilityInfo.h"
#include "game/data/DropItemInfo.h"

#include <string>
#include <vector>

namespace engine::ui {
class Text;
class Slider;
class Image;
}  // namespace engine::ui

namespace game {

class UIEnemyInfo : public engine::Component {
public:
    engine::Ref<engine::GameObject> info;
    engine::Ref<engine::GameObject> level;
    engine::Ref<engine::ui::Text> lvText;
    engine::Ref<engine::ui::Slider> hp;
    engine::Ref<engine::ui::Text> respawnTime;
    engine::Ref<engine::GameObject> dropItem;
    std::vector<engine::Ref<engine::GameObject>> dropItems;
    std::vector<engine::Ref<engine::ui::Image>> dropItemIcons;
    std::vector<engine::Ref<engine::ui::Text>> dropItemTexts;
    engine::Ref<engine::Transform> enemyTr;
    std::vector<DropItemInfo> dropItemInfos;
    bool hasDropList = false;  // vehicles and prisons pass none
    int dropItemHoldTime = 0;
    float remainRespawnTime = 0;

    static void Reflect(engine::Fields<UIEnemyInfo>& f);

    void InitInfo(engine::Transform* enemyTr, int level, const AbilityInfo& ability, const std::vector<DropItemInfo>* drops,
                  int holdTime);
    void Init();
    void ActiveOnOff(bool on);
    void SetHP(float damage);
    void SetRecoveryHP(float recovery);
    void SetRespawnTime(float time);
    void RespawnTimeOnOff(bool on);
    void OnDie(bool isDropItem);
    void InfoOnOff(bool on);

    // "{0:N0} sec" for a positive time (rounded, digits grouped), "0 sec" otherwise.
    static std::string FormatRespawnTime(float time);
};

}  // namespace game
