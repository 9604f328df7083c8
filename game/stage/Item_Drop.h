#pragma once
// Gold or oil scattered by a destroyed enemy. It lies for its hold time on the play clock
// (and longer while the tank stands on it), is handed to the tank's pickup queue when the
// pickup sensor touches it, and keeps its save record in step with what is left. Oil can
// be taken in parts when the cargo has less room than the drop holds.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/data/DropItemInfo.h"

namespace game {

class UI_ItemDropInfo;

class Item_Drop : public engine::Component {
public:
    ItemType itemType = ItemType::None;  // set on the template
    int dropDataId = 0;
    DropItemInfo dropItemInfo;
    bool hasInfo = false;  // Init ran: a drop copied without it gives nothing
    bool isGet = false;    // a pickup happened during the current contact
    int addAmount = 0;     // still on the ground
    bool isAllGet = false;
    float remainTime = 0;
    bool isEnter = false;  // the pickup sensor is inside
    engine::Ref<UI_ItemDropInfo> itemDropInfo;

    static void Reflect(engine::Fields<Item_Drop>& f) { f("itemType", &Item_Drop::itemType); }

    ItemType GetItemType() const { return itemType; }
    const DropItemInfo& GetDropItemInfo() const { return dropItemInfo; }

    // `time`: seconds until the drop vanishes.
    void Init(int dataId, DropItemInfo info, float time);
    // Takes `amount` (all of it for gold); called by the tank's pickup queue.
    void GetDropItem(int amount);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDestroy() override;

private:
    engine::Routine Countdown();
};

}  // namespace game
