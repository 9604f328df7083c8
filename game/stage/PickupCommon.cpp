/*
 * Gives the pickups one way to reach the stage and the player, to pay, to play sounds and to
 * manage labels. It keeps no state: the managers and screens are looked up on each call. A label
 * made by MakeLabel belongs to the caller, who must hand it back through DropLabel so that the
 * play screen's list and the object are cleared together.
 */
#include "game/stage/PickupCommon.h"

#include "engine/physics/Collider.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "game/core/GameSound.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPopup_Noti.h"
#include "game/ui/UI_ItemDropInfo.h"

namespace game {

Stage* PickupCommon::CurrentStage() {
    // IsInstance is asked first so that instance() is not called while there is no manager.
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    return sm ? sm->CurrentStage() : nullptr;
}

Player* PickupCommon::CurrentPlayer() {
    Stage* s = CurrentStage();
    return s ? s->GetPlayer() : nullptr;
}

bool PickupCommon::IsPickupSensor(const engine::Collider* other) { return other && other->CompareTag("PlayerCheckCol"); }

// Item_Drop, Item_DropBox and Item_SupplyBox ignore the result, so for a type that cannot be paid
// the log line is the only trace.
bool PickupCommon::Credit(ItemType type, int amount, const engine::Vec3& pos, const std::string& what) {
    UserDataManager* ud = UserDataManager::instance();
    switch (type) {
        case ItemType::Gold:
        case ItemType::Oil:
        case ItemType::Gem:
            // Either the bar or the save gets the amount, not both; doing both would risk counting
            // it twice. The direct branches are what keeps the pickup from being lost without a
            // bar.
            if (UIGlobal* bar = UIGlobal::instance()) {
                bar->GetDropItem(type, amount, pos, false);
            } else if (type == ItemType::Gold) {
                ud->AddGold(amount, false);
            } else if (type == ItemType::Oil) {
                ud->AddOil(amount, false);
            } else {
                ud->AddGem(amount, false);
            }
            break;
        // The bar counts neither; a box that holds them must still pay them.
        case ItemType::Key: ud->SetItemData_Key(amount); break;
        case ItemType::Badge: ud->SetItemData_Badge(amount); break;
        default:
            // Returning here also skips the sound.
            engine::Log::Info("pickup item type not collectable !!! : {} ({})", static_cast<int>(type), what);
            return false;
    }
    PlayPickupSound(type);
    return true;
}

std::string PickupCommon::PickupSoundPath(ItemType type) {
    switch (type) {
        case ItemType::Gold: return "Sounds/coin";
        case ItemType::Oil: return "Sounds/oil";
        default: return std::string();
    }
}

// The one place a pickup makes its sound: a rising coin or a bubbling oil blip.
void PickupCommon::PlayPickupSound(ItemType type) {
    const std::string path = PickupSoundPath(type);
    // Gems, keys and badges have an empty path and stay silent.
    if (!path.empty()) GameSound::Play(path);
}

void PickupCommon::ShowCargoFull() {
    if (UIGlobal* bar = UIGlobal::instance()) bar->ShowCargoFull();
    // The popup does not depend on the bar and is requested even when there is none.
    UIPopup_Noti::SetActive(true, NotiType::CargoFull);
}

UI_ItemDropInfo* PickupCommon::MakeLabel(engine::Transform* target) {
    UIPlay* hud = UIPlay::instance();
    if (!hud || hud->ItemDropInfoUI().empty()) return nullptr;
    engine::GameObject* go = engine::Instantiate(hud->ItemDropInfoUI(), engine::InstantiateOptions::Under(hud->transform()));
    if (!go) return nullptr;
    UI_ItemDropInfo* label = go->GetComponent<UI_ItemDropInfo>();
    if (!label) {
        engine::Log::Info("UI_ItemDropInfo null !!! : {}", hud->ItemDropInfoUI().path);
        // Without its component the new object could be neither bound nor found again, so it must
        // not stay under the play screen.
        engine::Destroy(go);
        return nullptr;
    }
    // The label is bound to its target before the screen gets to know it.
    label->Init(target);
    hud->AddItemDropInfoUI(label);
    return label;
}

void PickupCommon::DropLabel(engine::Ref<UI_ItemDropInfo>& label) {
    // The pointer is taken out before the reference is emptied. A repeated call finds null and
    // returns, which lets pickups drop the label both on collection and in OnDestroy.
    UI_ItemDropInfo* l = label.Get();
    label.Reset();
    if (!l) return;
    if (UIPlay* hud = UIPlay::instance()) hud->RemoveItemDropInfoUI(l);
    engine::Destroy(l->gameObject());
}

float PickupCommon::SecondsUntil(int64_t ticks) {
    // The order of the arguments gives the sign: a moment 30 seconds ahead gives 30, one 10
    // seconds ago gives -10.
    return static_cast<float>(engine::WallClock::SecondsBetween(engine::WallClock::Now(), ticks));
}

}  // namespace game
