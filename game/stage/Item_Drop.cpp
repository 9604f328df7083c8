/*
 * Carries a gold or oil drop from setup to removal. Init stores the amount and starts Countdown; a
 * touch of the sensor hands the drop to the player, and the pickup itself arrives as a separate
 * call to GetDropItem, which credits it and either destroys the drop or leaves the rest lying. The
 * trigger handlers and Countdown share isEnter: while it is set, the drop does not expire.
 */
#include "game/stage/Item_Drop.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/play/Player.h"
#include "game/save/UserDataManager.h"
#include "game/stage/PickupCommon.h"
#include "game/stage/Stage.h"
#include "game/ui/UI_ItemDropInfo.h"

#include <fmt/format.h>

namespace game {

void Item_Drop::Init(int dataId, DropItemInfo info, float time) {
    dropItemInfo = info;
    dropDataId = dataId;
    hasInfo = true;
    addAmount = info.DropAmount;
    if (info.ItemType == ItemType::Oil) itemDropInfo.Reset(PickupCommon::MakeLabel(transform()));
    // Any other type stops here with no countdown and remainTime left at its initial 0, so
    // OnTriggerEnter turns it away.
    if (info.ItemType != ItemType::Gold && info.ItemType != ItemType::Oil) return;
    if (UI_ItemDropInfo* label = itemDropInfo.Get()) {
        label->gameObject()->SetActive(true);
        label->SetCount(addAmount);
    }
    remainTime = time;
    StartCoroutine(Countdown());
}

engine::Routine Item_Drop::Countdown() {
    for (;;) {
        // Time goes in whole steps: 2.5 becomes 1.5, 0.5, then -0.5, so the drop leaves at the
        // third step. A restored drop with 0 or less still lasts one step.
        co_await engine::WaitGameTime{1.f};
        remainTime -= 1.f;
        // A drop that runs out under the tank stays until the tank has left it.
        if (remainTime <= 0 && !isEnter) {
            UserDataManager::instance()->RemoveDropItem(dropDataId);
            engine::Destroy(gameObject());
            co_return;
        }
    }
}

void Item_Drop::OnTriggerEnter(engine::Collider* other) {
    if (!PickupCommon::IsPickupSensor(other)) return;
    if (isAllGet || !hasInfo || remainTime <= 0) return;
    isEnter = true;
    Player* player = other->GetComponentInParent<Player>();
    if (!player) player = PickupCommon::CurrentPlayer();
    if (player) player->AddDropItem(this);
}

void Item_Drop::OnTriggerExit(engine::Collider* other) {
    if (!PickupCommon::IsPickupSensor(other)) return;
    // Clearing isGet lets the next contact take from what is left of a partly taken drop.
    isGet = false;
    isEnter = false;
}

void Item_Drop::GetDropItem(int amount) {
    if (isAllGet) return;
    if (dropItemInfo.ItemType == ItemType::Oil) {
        Player* player = PickupCommon::CurrentPlayer();
        const int capacity = player ? player->CargoCapacity() : 0;
        // With capacity 100 and 80 oil aboard, 30 is refused (100 < 110) and 20 fits exactly. The
        // refusal comes before isGet is set, so a smaller amount can still be tried in the same
        // contact.
        if (capacity < amount + UserDataManager::instance()->Oil()) {
            PickupCommon::ShowCargoFull();
            return;
        }
    } else if (dropItemInfo.ItemType == ItemType::Gold) {
        // Gold ignores the caller's amount, so it always ends in the whole-drop branch below.
        amount = addAmount;
    }
    if (isGet) return;
    isGet = true;

    PickupCommon::Credit(dropItemInfo.ItemType, amount, transform()->position(), fmt::format("drop {}", dropDataId));
    if (Stage* stage = PickupCommon::CurrentStage()) {
        if (dropItemInfo.ItemType == ItemType::Oil) stage->ReportQuest(QuestType::GetItem, QuestGoalType::Oil, amount);
        if (dropItemInfo.ItemType == ItemType::Gold) stage->ReportQuest(QuestType::GetItem, QuestGoalType::Gold, amount);
    }

    UserDataManager* ud = UserDataManager::instance();
    if (amount == addAmount) {
        ud->RemoveDropItem(dropDataId, addAmount);
        isAllGet = true;
        isEnter = false;
        // OnDestroy drops the label again; that is harmless because this call has already emptied
        // the reference.
        PickupCommon::DropLabel(itemDropInfo);
        engine::Destroy(gameObject());
        return;
    }
    // Taking 20 of 50 leaves 30 here, on the label and in the amount passed to the save. isGet
    // stays true, so the rest waits for a new contact.
    addAmount -= amount;
    // The drop's own amount is what the queue takes next time: it must be what is left.
    dropItemInfo.DropAmount = addAmount;
    PickupCommon::ShowCargoFull();
    if (UI_ItemDropInfo* label = itemDropInfo.Get()) label->SetCount(addAmount);
    ud->RemoveDropItem(dropDataId, addAmount);
    isEnter = false;
}

void Item_Drop::OnDestroy() {
    // The label follows the drop; without it, it would stay on screen over nothing.
    PickupCommon::DropLabel(itemDropInfo);
}

}  // namespace game
