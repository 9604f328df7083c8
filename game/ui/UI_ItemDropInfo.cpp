/*
 * Keeps a label at a fixed offset from a followed object and switches it between remaining seconds
 * and an amount. Init has to run first, because LateUpdate does nothing until isInit is set.
 * SetTime and SetCount each hide the other's text, so the latest call decides what is seen. Once
 * the target is gone or inactive, the label leaves the HUD and destroys itself.
 */
#include "game/ui/UI_ItemDropInfo.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CommonFunc.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"

#include <string>

namespace game {

namespace {
void Show(engine::ui::Text* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
}  // namespace

// Through the rectangle, so the layout keeps the place from the label's first frame on.
void UI_ItemDropInfo::PlaceLocal(engine::Vec2 local) {
    if (auto* rt = GetComponent<engine::ui::RectTransform>())
        rt->SetLocalPoint(local);
    else
        transform()->SetLocalPosition(engine::Vec3(local, 0));
}

void UI_ItemDropInfo::Reflect(engine::Fields<UI_ItemDropInfo>& f) {
    f("text_Time", &UI_ItemDropInfo::text_Time)("text_Count", &UI_ItemDropInfo::text_Count);
}

void UI_ItemDropInfo::Init(engine::Transform* t) {
    target.Reset(t);
    isInit = true;
}

void UI_ItemDropInfo::SetTime(int time) {
    engine::ui::Text* t = text_Time.Get();
    Show(t, true);
    Show(text_Count.Get(), false);
    if (!t) return;
    // Nothing left to count: the label hides, its text reads "0 sec".
    if (time < 1) t->gameObject()->SetActive(false);
    t->SetText(CommonFunc::SecondsText(static_cast<float>(time)));
}

void UI_ItemDropInfo::SetCount(int count) {
    if (engine::ui::Text* c = text_Count.Get()) {
        c->gameObject()->SetActive(true);
        c->SetText(engine::ui::Text::Format("{0}", count));
    }
    Show(text_Time.Get(), false);
}

void UI_ItemDropInfo::LateUpdate() {
    if (!isInit) return;
    engine::Transform* t = target.Get();
    if (!t || !t->gameObject()->activeInHierarchy()) {
        if (UIPlay* hud = UIPlay::instance()) hud->RemoveItemDropInfoUI(this);
        engine::Destroy(gameObject());
        // Keeps a further LateUpdate from repeating the removal if one runs before the object is
        // gone.
        isInit = false;
        return;
    }
    UIManager* root = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    engine::Vec2 p = CommonFunc::WorldToUISpace(engine::Camera::main(), root ? root->Canvas() : nullptr, t->position());
    // The offset is subtracted after projection, so it does not vary with distance: a projected y
    // of 900 puts the label at 200.
    PlaceLocal(engine::Vec2(p.x, p.y - kDropOffset));
}

}  // namespace game
