/*
 * Runs the cycle of a supply box: fall, land, be collected, refill, fall again. InitSupplyBox
 * enters it either ready or in the middle of a refill, GetSupplyBox pays the contents and starts
 * the wait, and RefillCountdown ends in RespawnSupplyBox. remainRespawnTime is the gate they
 * share: above 0 the box is hidden and a touch does nothing. A box without a respawn time leaves
 * the cycle at its first pickup and is destroyed.
 */
#include "game/stage/Item_SupplyBox.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "game/save/UserDataManager.h"
#include "game/stage/PickupCommon.h"
#include "game/stage/Stage.h"
#include "game/ui/UI_ItemDropInfo.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
void ShowLabel(const engine::Ref<UI_ItemDropInfo>& label, bool on) {
    if (UI_ItemDropInfo* l = label.Get()) l->gameObject()->SetActive(on);
}
}  // namespace

void Item_SupplyBox::InitSupplyBox(int dataId, SupplyBoxInfo boxInfo, int64_t spawnTime) {
    isSupplyBox = true;
    // An existing label is kept, so running this again does not put a second one on screen.
    if (!itemDropInfo) itemDropInfo.Reset(PickupCommon::MakeLabel(transform()));
    ShowLabel(itemDropInfo, false);

    Show(supplyBoxEffect, true);
    // A box that never refills comes without a parachute. This reads boxInfo and so must stay
    // above the move below.
    Show(parachute, boxInfo.respawnTime != 0);
    Fall();

    dropDataId = dataId;
    supplyBoxInfo = std::move(boxInfo);
    hasInfo = true;

    if (engine::WallClock::IsPassed(spawnTime)) {
        ShowBox(true);
        remainRespawnTime = 0;
        if (UI_ItemDropInfo* l = itemDropInfo.Get()) l->SetTime(0);
        ShowLabel(itemDropInfo, false);
    } else {
        ShowBox(false);
        // The saved moment may lie partly in the past, so only the rest of the refill is waited
        // for. The label shows whole seconds, cut off: 12.7 reads 12.
        remainRespawnTime = PickupCommon::SecondsUntil(spawnTime);
        if (UI_ItemDropInfo* l = itemDropInfo.Get()) l->SetTime(static_cast<int>(remainRespawnTime));
        ShowLabel(itemDropInfo, true);
        StartRefill();
    }

    if (Stage* stage = PickupCommon::CurrentStage()) {
        auto& list = stage->supplyBoxList;
        // The stage list holds a box once, even when it is set up again.
        if (std::none_of(list.begin(), list.end(), [this](const engine::Ref<Item_SupplyBox>& r) { return r.Get() == this; }))
            list.emplace_back(this);
    }
}

// While it refills the box is neither seen nor in the way.
void Item_SupplyBox::ShowBox(bool on) {
    Show(renderer, on);
    if (auto* c = GetComponent<engine::BoxCollider>()) c->SetEnabled(on);
}

// Undoes the freeze that OnCollisionEnter applies on landing; without it a box that has landed
// once would hang in the air after its refill.
void Item_SupplyBox::Fall() {
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        rb->useGravity = true;
        rb->isKinematic = false;
    }
}

// The first contact with anything counts as landing; what was hit is not looked at.
void Item_SupplyBox::OnCollisionEnter(const engine::Collision&) {
    if (itemType != ItemType::SupplyBox) return;
    // Landed: it stays where it came down.
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        rb->useGravity = false;
        rb->isKinematic = true;
        rb->SetVelocity(engine::Vec3(0));
    }
    Show(parachute, false);
}

void Item_SupplyBox::OnTriggerEnter(engine::Collider* other) {
    if (!PickupCommon::IsPickupSensor(other)) return;
    if (hasInfo && remainRespawnTime <= 0 && itemType == ItemType::SupplyBox) GetSupplyBox();
}

void Item_SupplyBox::OnTriggerExit(engine::Collider* other) {
    if (!PickupCommon::IsPickupSensor(other)) return;
    // The contact that took the box may end while it refills. isGet then stays set, and
    // RespawnSupplyBox clears it when there is something to collect again.
    if (!(isSupplyBox && remainRespawnTime > 0)) isGet = false;
}

void Item_SupplyBox::GetSupplyBox() {
    if (isGet) return;
    // RespawnSupplyBox puts the box back on the ready layer.
    gameObject()->SetLayer(kTakenLayer);
    isGet = true;
    const engine::Vec3 pos = transform()->position();
    for (const DropItemInfo& d : supplyBoxInfo.dropItemInfos) {
        PickupCommon::Credit(d.ItemType, d.DropAmount, pos, fmt::format("supply box {}", dropDataId));
        if (d.ItemType == ItemType::Gold)
            if (Stage* stage = PickupCommon::CurrentStage())
                stage->ReportQuest(QuestType::GetItem, QuestGoalType::Gold, d.DropAmount);
    }
    if (Stage* stage = PickupCommon::CurrentStage()) stage->ReportQuest(QuestType::GetItem, QuestGoalType::SupplyBox, 1);

    UserDataManager* ud = UserDataManager::instance();
    // A one-time box has to leave the stage list before it is destroyed, or the list would keep an
    // entry for a box that is gone.
    if (supplyBoxInfo.respawnTime <= 0) {
        if (Stage* stage = PickupCommon::CurrentStage()) {
            auto& list = stage->supplyBoxList;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [this](const engine::Ref<Item_SupplyBox>& r) { return r.Get() == this; }),
                       list.end());
        }
        PickupCommon::DropLabel(itemDropInfo);
        ud->RemoveSupplyBox(dropDataId);
        engine::Destroy(gameObject());
        return;
    }
    // The due moment is saved, not the seconds left. With a respawn time of 60, a game reopened 50
    // seconds after the pickup finds 10 left.
    const int64_t due = engine::WallClock::AddSeconds(engine::WallClock::Now(), supplyBoxInfo.respawnTime);
    ud->AddSupplyBox(dropDataId, pos.x, pos.y, pos.z, supplyBoxInfo, due);
    remainRespawnTime = PickupCommon::SecondsUntil(due);
    ShowBox(false);
    ShowLabel(itemDropInfo, true);
    StartRefill();
}

void Item_SupplyBox::StartRefill() {
    // The old countdown is stopped first; two running together would take off two seconds for each
    // one that passes.
    StopCoroutine(refill_);
    refill_ = StartCoroutine(RefillCountdown());
}

// A wait of 3.5 shows 3, 2, 1, 0 and refills at the fourth step, when the value reaches -0.5.
engine::Routine Item_SupplyBox::RefillCountdown() {
    SetRespawnTime(remainRespawnTime);
    for (;;) {
        co_await engine::WaitGameTime{1.f};
        remainRespawnTime -= 1.f;
        if (remainRespawnTime <= 0) {
            RespawnSupplyBox();
            // The record held the due moment of this refill, which is now over.
            UserDataManager::instance()->RemoveSupplyBox(dropDataId);
            co_return;
        }
        SetRespawnTime(remainRespawnTime);
    }
}

void Item_SupplyBox::SetRespawnTime(float time) {
    if (UI_ItemDropInfo* l = itemDropInfo.Get()) l->SetTime(static_cast<int>(time));
}

void Item_SupplyBox::RespawnSupplyBox() {
    gameObject()->SetLayer(kReadyLayer);
    remainRespawnTime = 0;
    isGet = false;
    ShowLabel(itemDropInfo, false);
    Show(supplyBoxEffect, true);
    // The lift counts from where the box rests: one lying at height 2 starts again from 12.
    transform()->SetPosition(transform()->position() + engine::Vec3(0, kDropHeight, 0));
    Fall();
    Show(parachute, true);
    ShowBox(true);
}

void Item_SupplyBox::OnDestroy() { PickupCommon::DropLabel(itemDropInfo); }

}  // namespace game
