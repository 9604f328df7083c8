/*
 * Keeps one row's state flags and hands them down to its items. RefreshInfo clears the flags,
 * hides the row's faces and passes the flags on; the popup then reads them through the getters to
 * place the row. Selecting a row means selecting its first item, which does the announcing.
 */
#include "game/collection/UI_ItemStageStuff.h"

#include "engine/ui/Text.h"
#include "game/collection/CollectionScreens.h"
#include "game/collection/NetworkReach.h"
#include "game/collection/UI_ItemStuffInfo.h"
#include "game/ui/ButtonWire.h"

namespace game {

void UI_ItemStageStuff::Reflect(engine::Fields<UI_ItemStageStuff>& f) {
    using C = UI_ItemStageStuff;
    f("text_Name", &C::text_Name)("items", &C::items)("BG_Clear", &C::BG_Clear)("BG_Unlock", &C::BG_Unlock)(
        "BG_Get", &C::BG_Get)("BG_Lock", &C::BG_Lock)("Button_Clear", &C::Button_Clear)(
        "Button_Unlock", &C::Button_Unlock)("Button_Get", &C::Button_Get)("Button_GetAds", &C::Button_GetAds)(
        "Button_Lock", &C::Button_Lock)("Text_UnlockRewardAmount", &C::Text_UnlockRewardAmount)(
        "Text_GetRewardAmount", &C::Text_GetRewardAmount)("Text_GetRewardAmountAds", &C::Text_GetRewardAmountAds)(
        "invenNo", &C::invenNo)("unlock", &C::unlock)("locked", &C::locked)("pass", &C::pass)("clear", &C::clear)(
        "getRewardReady", &C::getRewardReady);
}

void UI_ItemStageStuff::Awake() { WireButton(this, Button_GetAds.Get(), &UI_ItemStageStuff::OnGetRewardAds); }

void UI_ItemStageStuff::RefreshInfo() {
    // Settled before the items are refreshed, since they get these flags as arguments.
    unlock = locked = pass = clear = getRewardReady = false;
    for (auto* face : {&BG_Clear, &BG_Unlock, &BG_Get, &BG_Lock, &Button_Clear, &Button_Unlock, &Button_Get,
                       &Button_GetAds, &Button_Lock})
        ShowFace(*face, false);
    for (const auto& item : items)
        if (UI_ItemStuffInfo* info = item.Get()) info->RefreshInfo(unlock, locked, getRewardReady, clear);
}

// Does nothing for a row without items or with an empty first entry; later items are not tried.
void UI_ItemStageStuff::SelectItem() {
    if (items.empty()) return;
    if (UI_ItemStuffInfo* first = items.front().Get()) first->SelectItem();
}

void UI_ItemStageStuff::OnGetRewardAds() { PauseSoundForVideo(); }

}  // namespace game
