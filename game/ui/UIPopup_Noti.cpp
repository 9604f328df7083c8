#include "game/ui/UIPopup_Noti.h"

namespace game {

void NotiPopup::Reflect(engine::Fields<NotiPopup>& f) { f("NotiType", &NotiPopup::notiType)("noti", &NotiPopup::noti); }

void UIPopup_Noti::Reflect(engine::Fields<UIPopup_Noti>& f) {
    f("notiList", &UIPopup_Noti::notiList)("showTime", &UIPopup_Noti::showTime);
}

void UIPopup_Noti::SetActive(bool bActive, NotiType type) {
    if (!bActive) {
        Close();
        return;
    }
    if (UIPopup_Noti* p = Inst()) p->notiType = type;
}

void UIPopup_Noti::Start() { Initialize(); }
void UIPopup_Noti::Initialize() {}
void UIPopup_Noti::Close_OnClick() { SetActive(false); }

}  // namespace game
