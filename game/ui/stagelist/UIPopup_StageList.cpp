/*
 * Switches a stage list between its two tabs by turning tab faces and groups of stages on and off.
 * Open refreshes the groups of both tabs and then selects the normal one, whatever was selected
 * before. Both tab handlers go through Select, which sets all four lists in one pass so that tabs
 * and groups agree.
 */
#include "game/ui/stagelist/UIPopup_StageList.h"

#include "engine/scene/GameObject.h"

namespace game {

namespace {
// A tab with fewer faces than expected, or an empty reference, is ignored, so content may leave a
// face out.
void Show(const std::vector<engine::Ref<engine::GameObject>>& faces, size_t i, bool on) {
    if (i < faces.size())
        if (engine::GameObject* go = faces[i].Get()) go->SetActive(on);
}

void ShowGroups(const std::vector<engine::Ref<UI_ItemStageGroup>>& groups, bool on) {
    for (const auto& g : groups)
        if (UI_ItemStageGroup* group = g.Get()) group->gameObject()->SetActive(on);
}

// A tab shows its selected face or its unselected one, never both.
void ShowTab(const std::vector<engine::Ref<engine::GameObject>>& tab, bool selected) {
    Show(tab, 0, selected);
    Show(tab, 1, !selected);
}
}  // namespace

void UI_ItemStage::Reflect(engine::Fields<UI_ItemStage>& f) {
    f("text_StageNo", &UI_ItemStage::text_StageNo)("stageNo", &UI_ItemStage::stageNo)("selectType", &UI_ItemStage::selectType);
}

// Only the number reaches the screen; the type is just stored.
void UI_ItemStage::SetInfo(int no, int type) {
    stageNo = no;
    selectType = type;
    if (engine::ui::Text* t = text_StageNo.Get()) t->SetText(engine::ui::Text::Format("{0}", no));
}

void UI_ItemStageGroup::Reflect(engine::Fields<UI_ItemStageGroup>& f) {
    f("itemBase", &UI_ItemStageGroup::itemBase)("item", &UI_ItemStageGroup::item)("stageList", &UI_ItemStageGroup::stageList);
}

void UI_ItemStageGroup::RefreshInfo() {
    for (auto& s : stageList)
        if (UI_ItemStage* stage = s.Get()) stage->RefreshInfo();
}

void UIPopup_StageList::Reflect(engine::Fields<UIPopup_StageList>& f) {
    f("itemBase", &UIPopup_StageList::itemBase)("item", &UIPopup_StageList::item)("tabNormal", &UIPopup_StageList::tabNormal)(
        "tabADS", &UIPopup_StageList::tabADS)("groupListNormal", &UIPopup_StageList::groupListNormal)(
        "groupListADS", &UIPopup_StageList::groupListADS);
}

void UIPopup_StageList::Open() {
    // Hidden groups are refreshed too, because switching tabs later only toggles visibility.
    for (auto* list : {&groupListNormal, &groupListADS})
        for (auto& g : *list)
            if (UI_ItemStageGroup* group = g.Get()) group->RefreshInfo();
    OnSelectNormal();
}

void UIPopup_StageList::OnSelectNormal() { Select(true); }
void UIPopup_StageList::OnSelectADS() { Select(false); }

// Select(false) turns tabNormal[0] off and [1] on, tabADS[0] on and [1] off, then hides the normal
// groups and shows the ADS ones.
void UIPopup_StageList::Select(bool normal) {
    ShowTab(tabNormal, normal);
    ShowTab(tabADS, !normal);
    ShowGroups(groupListNormal, normal);
    ShowGroups(groupListADS, !normal);
}

}  // namespace game
