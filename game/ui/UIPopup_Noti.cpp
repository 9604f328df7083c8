/*
 * Shows one entry of a list of notices and starts the timer that closes the popup. The static
 * SetActive stores the wanted type on the instance, Start hides all entries, and Initialize then
 * turns on the entry that matches the type and starts NotiOff. The type therefore has to be stored
 * before Start runs.
 */
#include "game/ui/UIPopup_Noti.h"

#include "engine/time/Routine.h"
#include "engine/ui/Button.h"

namespace game {

void NotiPopup::Reflect(engine::Fields<NotiPopup>& f) { f("NotiType", &NotiPopup::notiType)("noti", &NotiPopup::noti); }

void UIPopup_Noti::Reflect(engine::Fields<UIPopup_Noti>& f) {
    f("notiList", &UIPopup_Noti::notiList)("showTime", &UIPopup_Noti::showTime)("closeButton", &UIPopup_Noti::closeButton);
}

void UIPopup_Noti::SetActive(bool bActive, NotiType type) {
    if (!bActive) {
        Close();
        return;
    }
    // An open notice keeps showing what it showed: only the stored type changes.
    if (UIPopup_Noti* p = Inst()) p->notiType = type;
}

void UIPopup_Noti::Awake() {
    engine::GameObject* go = closeButton.Get();
    if (auto* b = go ? go->GetComponent<engine::ui::Button>() : nullptr)
        b->AddListener([self = engine::Ref<UIPopup_Noti>(this)] {
            if (UIPopup_Noti* p = self.Get()) p->Close_OnClick();
        });
}

void UIPopup_Noti::Start() {
    for (auto& entry : notiList)
        if (engine::GameObject* g = entry.noti.Get()) g->SetActive(false);
    Initialize();
}

void UIPopup_Noti::Initialize() {
    for (auto& entry : notiList) {
        if (entry.notiType != notiType) continue;
        if (engine::GameObject* g = entry.noti.Get()) g->SetActive(true);
        StartCoroutine(NotiOff());
        // The first match ends the search, so a second entry of the same type stays hidden and
        // only one timer starts.
        return;
    }
    // A type without a notice shows nothing and stays until it is closed.
}

engine::Routine UIPopup_Noti::NotiOff() {
    co_await engine::WaitGameTime{showTime};
    SetActive(false, NotiType::None);
}

void UIPopup_Noti::Close_OnClick() { SetActive(false); }

}  // namespace game
