/*
 * Keeps the rows sorted by state and follows the chosen item through the message bus. Open
 * refreshes the rows, sorts them by the flags this leaves, gives the row objects the same order
 * and asks the first row to select its first item. That item does not touch the popup directly: it
 * broadcasts a message, from which OnMessage takes the item, its stage and its row. Awake must
 * therefore have subscribed before Open for that first choice to be noted.
 */
#include "game/collection/UIPopup_StuffInventory.h"

#include "engine/scene/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collection/CollectionScreens.h"
#include "game/collection/UI_ItemStageStuff.h"
#include "game/ui/ButtonWire.h"

namespace game {

void UIPopup_StuffInventory::Reflect(engine::Fields<UIPopup_StuffInventory>& f) {
    using C = UIPopup_StuffInventory;
    f("itemListPart", &C::itemListPart)("itemBase", &C::itemBase)("stuffItem", &C::stuffItem)(
        "text_selectName", &C::text_selectName)("selectItemPos", &C::selectItemPos)("locked", &C::locked)(
        "unlock", &C::unlock)("button_Get", &C::button_Get)("text_Price", &C::text_Price)("itemList", &C::itemList)(
        "btn_Close", &C::btn_Close);
}

void UIPopup_StuffInventory::Awake() {
    if (UIMessageProcess* bus = UIMessageProcess::instance())
        bus->AddListener({this, &UIPopup_StuffInventory::OnMessage});
    WireButton(this, btn_Close.Get(), &UIPopup_StuffInventory::Close_OnClick);
}

void UIPopup_StuffInventory::OnDisable() {
    DestroyModel(create3DInstance);
}

std::vector<engine::Ref<UI_ItemStageStuff>> UIPopup_StuffInventory::Ordered(
    const std::vector<engine::Ref<UI_ItemStageStuff>>& rows) {
    // A row's place: the first of its states in showing order; -1 for none.
    auto rank = [](const UI_ItemStageStuff& r) {
        // Tested in order, so a row with several flags takes the earliest: one both unlocked and
        // cleared ranks 1, not 3.
        if (r.GetRewardEnable()) return 0;
        if (r.IsUnlock()) return 1;
        if (r.IsLock()) return 2;
        if (r.IsRewardFinish()) return 3;
        return -1;
    };
    std::vector<engine::Ref<UI_ItemStageStuff>> out;
    // One pass per rank keeps rows of equal rank in their given order. Rows ranked 2, 0, -1, 0
    // come out as the second, the fourth, then the first.
    for (int want = 0; want < 4; ++want)
        for (const auto& row : rows)
            if (UI_ItemStageStuff* r = row.Get(); r && rank(*r) == want) out.push_back(row);
    return out;
}

void UIPopup_StuffInventory::Open() {
    ShowFace(button_Get, false);
    for (const auto& row : itemList)
        if (UI_ItemStageStuff* r = row.Get()) r->RefreshInfo();
    itemList = Ordered(itemList);
    // Ordered passes on only live rows, so these need no null check.
    for (size_t i = 0; i < itemList.size(); ++i) itemList[i]->transform()->SetSiblingIndex(static_cast<int>(i));
    // With no row in any state there is nothing to choose: the choice stays as it was.
    if (itemList.empty())
        engine::Log::Info("stuff list empty !!!");
    else
        OnSelectItem();
    if (engine::GameObject* part = itemListPart.Get())
        if (auto* rt = part->GetComponent<engine::ui::RectTransform>()) rt->anchoredPosition = engine::Vec2(0, 0);
}

void UIPopup_StuffInventory::OnSelectItem() {
    if (itemList.empty()) return;
    if (UI_ItemStageStuff* first = itemList.front().Get()) first->SelectItem();
}

void UIPopup_StuffInventory::OnMessage(UIMessage message) {
    if (message.messageID != UIMessageDefine::SelectStuff) return;
    currentSelectStuffNo = message.param1;
    currentSelectStageNo = message.param4;
    // Cleared first, so that a number found in no row leaves none chosen instead of the previous
    // one.
    selectItem.Reset();
    for (const auto& row : itemList)
        if (UI_ItemStageStuff* r = row.Get(); r && r->GetInvenNo() == message.param2) {
            selectItem.Reset(r);
            break;
        }
}

void UIPopup_StuffInventory::Close_OnClick() {
    ClosePopup();
    gameObject()->SetActive(false);
}

}  // namespace game
