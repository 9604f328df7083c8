/*
 * Shows the build page with its price until the repair station is built, and passes the build
 * button on to BuildPurchase. Start and Refresh share Initialize, so calling Refresh after a
 * change in the save brings the page up to date.
 */
#include "game/ui/UIPopup_Repair.h"

#include "engine/scene/EnumNames.h"
#include "engine/ui/Text.h"
#include "game/data/BuildData.h"
#include "game/save/UserDataManager.h"
#include "game/stage/BuildPurchase.h"
#include "game/ui/ButtonWire.h"

namespace game {

void UIPopup_Repair::Reflect(engine::Fields<UIPopup_Repair>& f) {
    f("build", &UIPopup_Repair::build)("text_BuildPrice", &UIPopup_Repair::text_BuildPrice)(
        "btn_Build", &UIPopup_Repair::btn_Build)("btn_Close", &UIPopup_Repair::btn_Close);
}

void UIPopup_Repair::Awake() {
    WireButton(this, btn_Build.Get(), &UIPopup_Repair::Build_OnClick);
    WireButton(this, btn_Close.Get(), &UIPopup_Repair::Close_OnClick);
}

void UIPopup_Repair::Start() { Initialize(); }
void UIPopup_Repair::Refresh() { Initialize(); }

void UIPopup_Repair::Initialize() {
    engine::GameObject* page = build.Get();
    const bool built = UserDataManager::instance()->IsBuildingData(engine::EnumName(BuildType::Repair));
    if (page) page->SetActive(!built);
    // The price is looked up only while the page is needed; once the station is built, buildData
    // is not touched.
    if (!built) SetBuildInfo();
}

void UIPopup_Repair::SetBuildInfo() {
    buildData = BuildPurchase::Row(BuildType::Repair);
    // A missing row leaves the label as it was, and Build_OnClick does not depend on buildData.
    if (buildData)
        if (engine::ui::Text* t = text_BuildPrice.Get()) t->SetText(engine::ui::Text::Format("{0}", buildData->Price));
}

void UIPopup_Repair::Build_OnClick() { BuildPurchase::Buy(BuildType::Repair, build.Get()); }

void UIPopup_Repair::Close_OnClick() { SetActive(false); }

}  // namespace game
