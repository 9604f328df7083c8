/*
 * Plays an in clip on opening and an out clip on closing, both on the animation found on
 * `contents`. The close button queues two steps delayed by the out clip, OnClose and hiding the
 * object, so the notice stays visible while it springs out.
 */
#include "game/collection/UIPopup_StuffNotify.h"

#include "engine/anim/Animation.h"
#include "game/core/GameManager.h"
#include "game/ui/ButtonWire.h"

namespace game {

void UIPopup_StuffNotify::Reflect(engine::Fields<UIPopup_StuffNotify>& f) {
    f("contents", &UIPopup_StuffNotify::contents)("stuffImage", &UIPopup_StuffNotify::stuffImage)(
        "btn_Close", &UIPopup_StuffNotify::btn_Close);
}

void UIPopup_StuffNotify::Awake() { WireButton(this, btn_Close.Get(), &UIPopup_StuffNotify::Close_OnClick); }

engine::Animation* UIPopup_StuffNotify::ContentsAnimation() const {
    engine::GameObject* go = contents.Get();
    return go ? go->GetComponent<engine::Animation>() : nullptr;
}

float UIPopup_StuffNotify::PlayOnContents(const char* clip) {
    engine::Animation* a = ContentsAnimation();
    // Zero covers both a missing animation and a refused clip, so the caller does not wait for a
    // clip that is not running.
    if (!a || !a->Play(clip)) return 0;
    return a->Length(clip);
}

void UIPopup_StuffNotify::Open(int) { PlayOnContents(kInClip); }

void UIPopup_StuffNotify::ClosePopupCustom() {
    const float length = PlayOnContents(kOutClip);
    // The popup is held as a Ref and looked up again after the wait, since it may be gone by then.
    GameManager::instance()->Delay(length, [self = engine::Ref<UIPopup_StuffNotify>(this)] {
        if (UIPopup_StuffNotify* p = self.Get()) p->OnClose();
    });
}

// The scene's close button: the notice springs out, then it is put away.
void UIPopup_StuffNotify::Close_OnClick() {
    ClosePopupCustom();
    engine::Animation* a = ContentsAnimation();
    const float length = a ? a->Length(kOutClip) : 0.f;
    GameManager::instance()->Delay(length, [go = engine::Ref<engine::GameObject>(gameObject())] {
        if (engine::GameObject* g = go.Get()) g->SetActive(false);
    });
}

}  // namespace game
