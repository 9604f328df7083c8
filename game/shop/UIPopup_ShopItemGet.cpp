/*
 * Draws one soldier box and shows who came out of it. Open stores the row, and Initialize and
 * OpenBox then run inside the same call, so the drawn soldier's data id goes straight back to the
 * buyer, which takes the price only for an id of 0 or more. drawnDataId keeps the outcome until
 * the button is pressed, where Get_OnClick uses it to decide how the box tutorial goes on.
 */
#include "game/shop/UIPopup_ShopItemGet.h"

#include "engine/anim/Animation.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ResourcesManager.h"
#include "game/crew/SoldierBoxDraw.h"
#include "game/data/ShopTableData.h"
#include "game/data/TableDataManager.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/shop/ShopRewards.h"
#include "game/shop/UIPopup_Shop.h"
#include "game/shop/UIPopup_ShopItemInfo.h"
#include "game/ui/ButtonWire.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITutorial.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
void SetSprite(const engine::Ref<engine::ui::Image>& img, const std::string& path) {
    if (engine::ui::Image* i = img.Get()) i->SetSprite(path);
}
// An icon the asset registry has no entry for is hidden rather than drawn as a blank tile.
void SetIcon(const engine::Ref<engine::ui::Image>& img, const std::string& path) {
    engine::ui::Image* i = img.Get();
    if (!i) return;
    i->gameObject()->SetActive(!path.empty());
    if (!path.empty()) i->SetSprite(path);
}
// Null when there is no UI manager, so callers test the result before using it.
UITutorial* Tutorial() {
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    return ui ? ui->GetTutorialUI() : nullptr;
}
}  // namespace

void UIPopup_ShopItemGet::Reflect(engine::Fields<UIPopup_ShopItemGet>& f) {
    f("text_Name", &UIPopup_ShopItemGet::text_Name)("text_Level", &UIPopup_ShopItemGet::text_Level)(
        "icon_Box", &UIPopup_ShopItemGet::icon_Box)("icon_GradeBg", &UIPopup_ShopItemGet::icon_GradeBg)(
        "icon_Soldier", &UIPopup_ShopItemGet::icon_Soldier)("icon_TypeBg", &UIPopup_ShopItemGet::icon_TypeBg)(
        "icon_SoldierType", &UIPopup_ShopItemGet::icon_SoldierType)("getSoldier", &UIPopup_ShopItemGet::getSoldier)(
        "emptyNotice", &UIPopup_ShopItemGet::emptyNotice)("boxObject", &UIPopup_ShopItemGet::boxObject)(
        "btn_Get", &UIPopup_ShopItemGet::btn_Get);
}

// The outcome of Open is dropped here; a caller that charges for the box has to call Open itself.
void UIPopup_ShopItemGet::SetActive(bool bActive, const ShopTableData* row) {
    if (!bActive) {
        Close();
        return;
    }
    Open(row);
}

int UIPopup_ShopItemGet::Open(const ShopTableData* row) {
    UIPopup_ShopItemGet* p = Inst();
    if (!p) return -1;
    // One box per opening: while a result is on screen nothing is drawn, so nothing is paid.
    if (p->opened_) return -1;
    // Initialize takes no argument and OpenBox reads the row from this member, so it has to be set
    // first.
    p->shopTableData = row;
    p->Initialize();
    return p->drawnDataId;
}

void UIPopup_ShopItemGet::Awake() { WireButton(this, btn_Get.Get(), &UIPopup_ShopItemGet::Get_OnClick); }

// Both result panels start hidden because OpenBox only switches one on. opened_ is set before the
// draw, and from then on Open refuses this instance.
void UIPopup_ShopItemGet::Initialize() {
    opened_ = true;
    Show(getSoldier, false);
    Show(emptyNotice, false);
    OpenBox();
    // OnTutorial(false) here has its counterpart in Get_OnClick, which calls OnTutorial(true) if
    // nobody came out.
    if (BoxTutorialRuns())
        if (UITutorial* t = Tutorial()) t->OnTutorial(false);
}

void UIPopup_ShopItemGet::OpenBox() {
    // Reset first, so each early return below already reports that nobody came out.
    drawnDataId = -1;
    const ShopTableData* row = shopTableData;
    if (!row) {
        Show(emptyNotice, true);
        return;
    }
    if (engine::GameObject* box = boxObject.Get())
        if (auto* anim = box->GetComponent<engine::Animation>()) anim->Play("UI_BoxOpen_01");
    SetSprite(icon_Box, "Images\\UIIcon\\" + row->BoxImage);
    // The draw gives only a data id, and 0 is a valid one. The saved soldier under that id
    // supplies the table id, level and grade, and these three together pick the table row that is
    // shown.
    const int dataId = drawBox ? drawBox(row->BoxId) : OpenSoldierBox(row->BoxId);
    const SoldierData* soldier = dataId >= 0 ? UserDataManager::instance()->GetSoldierData(dataId) : nullptr;
    const SoldierTableData* data =
        soldier ? TableDataManager::instance()->GetSoldierTableData(soldier->id, soldier->level,
                                                                    static_cast<SoldierGrade>(soldier->soldierGrade))
                : nullptr;
    // One test covers three cases: the draw gave a negative id, no saved soldier has the id, or
    // the table has no row for its level and grade. In each of them drawnDataId is still -1.
    if (!data) {
        engine::Log::Info("OpenBox Data null !!!! : {}", row->BoxId);
        Show(emptyNotice, true);
        return;
    }
    // Set only after the table row is found; from here on Open reports success and the buyer pays.
    drawnDataId = dataId;
    Show(getSoldier, row->ItemType == ItemType::Soldier);
    if (engine::ui::Text* t = text_Name.Get()) t->SetText(engine::ui::Text::Format("{0}", data->Name));
    if (engine::ui::Text* t = text_Level.Get()) t->SetText(engine::ui::Text::Format("Lv. {0}", data->Level));
    // Without a resources manager the name and level are still written, and the pictures stay as
    // they were.
    if (ResourcesManager* res = ResourcesManager::IsInstance() ? ResourcesManager::instance() : nullptr) {
        const std::string typeIcon = res->GetSoldierTypeIcon(data->SoldierType);
        SetIcon(icon_SoldierType, typeIcon);
        // The backing is switched together with its icon, so it does not stay behind as an empty
        // badge.
        if (engine::ui::Image* bg = icon_TypeBg.Get()) bg->gameObject()->SetActive(!typeIcon.empty());
        SetIcon(icon_Soldier, res->GetSoldierIcon(data->SoldierType));
        const std::string gradeBg = res->GetSoldierGradeBgcon(data->SoldierGrade);
        // Unlike the icons, the grade background is not hidden when it has no path; it keeps its
        // present sprite.
        if (!gradeBg.empty()) SetSprite(icon_GradeBg, gradeBg);
    }
}

void UIPopup_ShopItemGet::Get_OnClick() {
    // A box that yielded nobody took no price: the tutorial stays on its box step.
    if (BoxTutorialRuns() && drawnDataId < 0) {
        if (UITutorial* t = Tutorial()) t->OnTutorial(true);
    } else if (BoxTutorialRuns()) {
        // The tutorial type moves on first and both shop popups close before SetTutorial runs, so
        // the next step begins without them on screen.
        GamePlayManager::instance()->currentTutorialType = TutorialType::SoldierEquip;
        UIPopup_Shop::SetActive(false);
        UIPopup_ShopItemInfo::SetActive(false);
        if (UITutorial* t = Tutorial()) t->SetTutorial();
    }
    // Reached from every branch, so the result closes whether or not a soldier came out.
    SetActive(false);
}

}  // namespace game
