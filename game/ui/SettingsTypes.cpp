#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupManager.h"
#include "game/ui/UIPopup_Rate.h"
#include "game/ui/UIPopup_Setting.h"
#include "game/ui/UISettingButton.h"

namespace game {

namespace {

UIPopupManager* Popups() {
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    return ui ? ui->GetPopupManager() : nullptr;
}

bool OpenSetting() {
    UIPopupManager* pm = Popups();
    if (!pm || !pm->Pop_Setting) return false;
    pm->OpenPopup_Setting();
    return true;
}

// For review the rating popup opens whatever the saved review state says.
UIPopup_Rate* OpenRate() {
    UIPopupManager* pm = Popups();
    if (!pm || !pm->Pop_Rate) return nullptr;
    pm->OpenPopup_Rating();
    return dynamic_cast<UIPopup_Rate*>(pm->Pop_Rate.Get());
}

// The thank-you page after a rating that does not send the player to the store.
bool OpenRateThanks() {
    UIPopup_Rate* rate = OpenRate();
    if (!rate) return false;
    rate->OnRate(3);
    rate->OnRateComplete();
    return true;
}

}  // namespace

// The settings and rating popups, the settings button, and their review openers.
void RegisterSettingsTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<UIPopup_Setting>("UIPopup_Setting");
    r.Register<UIPopup_Rate>("UIPopup_Rate");
    r.Register<UISettingButton>("UISettingButton");

    PopupDirectory::Register("UIPopup_Setting", OpenSetting);
    PopupDirectory::Register("UIPopup_Rate", [] { return OpenRate() != nullptr; });
    PopupDirectory::Register("UIPopup_Rate:Thanks", OpenRateThanks);
}

}  // namespace game
