/*
 * Shows one item's state and announces the item when it is chosen. The row passes its flags to
 * RefreshInfo, which picks the faces and sets isLock and selectable; SelectItem reads both, so a
 * refresh has to come first. The message carries the item, row and stage numbers that
 * UIPopup_StuffInventory works from.
 */
#include "game/collection/UI_ItemStuffInfo.h"

#include "game/collection/CollectionScreens.h"
#include "game/core/UIMessageProcess.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageManager.h"
#include "game/ui/ButtonWire.h"

namespace game {

void UI_ItemStuffInfo::Reflect(engine::Fields<UI_ItemStuffInfo>& f) {
    using C = UI_ItemStuffInfo;
    f("image", &C::image)("BG_Unlock", &C::BG_Unlock)("BG_Lock", &C::BG_Lock)("BG_Get", &C::BG_Get)(
        "BG_Clear", &C::BG_Clear)("Icon_Lock", &C::Icon_Lock)("State_Pass", &C::State_Pass)(
        "State_Clear", &C::State_Clear)("invenNo", &C::invenNo)("actNo", &C::actNo)("itemNo", &C::itemNo)(
        "stageNo", &C::stageNo)("totalStageNo", &C::totalStageNo)("isLock", &C::isLock)(
        "selectable", &C::selectable)("button_Select", &C::button_Select);
}

void UI_ItemStuffInfo::Awake() {
    WireButton(this, button_Select ? button_Select.Get() : gameObject(), &UI_ItemStuffInfo::OnSelect);
}

void UI_ItemStuffInfo::SetInfo(int inven, int act, int no, int stage) {
    invenNo = inven;
    actNo = act;
    itemNo = no;
    stageNo = stage;
}

// Gives the lowest stage number that counts as not reached. With a stage loop above 0 it is one
// past the stage count: for 40 stages it is 41, so 1 to 40 all count as reached. Without user data
// it is 1.
int UI_ItemStuffInfo::ReferenceStage() {
    UserDataManager* ud = UserDataManager::instance();
    if (!ud) return 1;
    if (ud->StageLoop() > 0) {
        const int count = StageManager::IsInstance() ? StageManager::instance()->GetStageCount() : 0;
        return count + 1;
    }
    return ud->PlayStage();
}

void UI_ItemStuffInfo::RefreshInfo(bool unlock, bool locked, bool getRewardReady, bool clear) {
    for (auto* face : {&BG_Unlock, &BG_Lock, &BG_Get, &BG_Clear, &Icon_Lock, &State_Pass, &State_Clear})
        ShowFace(*face, false);
    ShowFace(image, true);
    isLock = false;
    selectable = false;
    const int reference = ReferenceStage();
    // The flags are tried in this order, so locked beats clear and clear beats the rest. With none
    // set the picture shows, but the item cannot be selected.
    if (locked) {
        ShowFace(BG_Lock, true);
        ShowFace(Icon_Lock, true);
        isLock = true;
        ShowFace(image, false);
    } else if (clear) {
        ShowFace(State_Clear, true);
        ShowFace(BG_Clear, true);
        selectable = true;
    } else if (unlock || getRewardReady) {
        selectable = true;
        // An item of a stage not reached yet is shown but still counts as locked.
        if (totalStageNo >= reference) {
            // With a reference of 5, stage 4 leaves isLock false while stages 5 and 6 set it; all
            // three stay selectable.
            ShowFace(BG_Unlock, true);
            isLock = true;
        }
    }
}

void UI_ItemStuffInfo::SelectItem() {
    // An item that is not selectable sends nothing, so the popup keeps its earlier choice.
    if (!selectable) return;
    UIMessage m;
    m.messageID = UIMessageDefine::SelectStuff;
    m.param1 = itemNo;
    m.param2 = invenNo;
    m.param3 = isLock ? 1 : 0;
    m.param4 = totalStageNo;
    if (UIMessageProcess* bus = UIMessageProcess::instance()) bus->ProcessMessage(m);
}

}  // namespace game
