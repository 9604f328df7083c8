#pragma once
// A supply box at a spawn point: it floats down on a parachute, pays fixed contents when
// the pickup sensor touches it and, when it has a respawn time, refills after that many
// seconds on the wall clock (so also while the game is closed) and falls again.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/save/StageObjectSaveData.h"

#include <cstdint>

namespace game {

class UI_ItemDropInfo;

class Item_SupplyBox : public engine::Component {
public:
    static constexpr int kReadyLayer = 13;  // can be collected
    static constexpr int kTakenLayer = 2;
    static constexpr float kDropHeight = 10;  // a refilled box falls from this far up

    ItemType itemType = ItemType::None;  // must be SupplyBox for the box to work
    engine::Ref<engine::GameObject> parachute;
    engine::Ref<engine::GameObject> supplyBoxEffect;
    engine::Ref<engine::GameObject> renderer;  // the box's model, hidden while it refills
    int dropDataId = 0;
    bool isGet = false;
    SupplyBoxInfo supplyBoxInfo;
    bool hasInfo = false;
    float remainRespawnTime = 0;  // 0: ready
    engine::Ref<UI_ItemDropInfo> itemDropInfo;  // the refill countdown
    bool isSupplyBox = false;

    static void Reflect(engine::Fields<Item_SupplyBox>& f) {
        f("itemType", &Item_SupplyBox::itemType)("parachute", &Item_SupplyBox::parachute)(
            "supplyBoxEffect", &Item_SupplyBox::supplyBoxEffect)("renderer", &Item_SupplyBox::renderer);
    }

    bool IsSupplyBox() const { return isSupplyBox; }
    ItemType GetItemType() const { return itemType; }

    // `spawnTime`: the saved refill moment in wall-clock ticks, 0 for none.
    void InitSupplyBox(int dataId, SupplyBoxInfo boxInfo, int64_t spawnTime);
    void GetSupplyBox();
    void RespawnSupplyBox();
    void SetRespawnTime(float time);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

private:
    void Fall();
    void ShowBox(bool on);
    void StartRefill();
    engine::Routine RefillCountdown();
    engine::RoutineHandle refill_;
};

}  // namespace game
