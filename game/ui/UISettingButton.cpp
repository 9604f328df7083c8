/*
 * Awake wires the component's own object as the button; a click does nothing when the UI manager
 * or its popup manager is absent.
 */
#include "game/ui/UISettingButton.h"

#include "game/ui/ButtonWire.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupManager.h"

namespace game {

void UISettingButton::Awake() { WireButton(this, gameObject(), &UISettingButton::OnClick); }

void UISettingButton::OnClick() {
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    if (UIPopupManager* pm = ui ? ui->GetPopupManager() : nullptr) pm->OpenPopup_Setting();
}

}  // namespace game
