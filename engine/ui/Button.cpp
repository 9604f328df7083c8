#include "engine/ui/Button.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool GroupsAllowInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Button::Reflect(Fields<Button>& f) {
    f("interactable", &Button::interactable);
    f("targetGraphic", &Button::targetGraphic);
    f("normalColor", &Button::normalColor);
    f("pressedColor", &Button::pressedColor);
    f("disabledColor", &Button::disabledColor);
    f("pressedScale", &Button::pressedScale);
    f("clickSound", &Button::clickSound);
}

void Button::Validate(LoadContext& ctx) const {
    if (!clickSound.empty() && !SoundBank::Exists(clickSound)) {
        ScopedPath sp(ctx, "clickSound");
        ctx.Error("no sound \"" + clickSound + "\" (Resources/Sounds/" + SoundBank::NameOf(clickSound) + ".sound)");
    }
}

std::function<void(Button&)>& Button::onAnyClick() {
    static std::function<void(Button&)> hook;
    return hook;
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    restScale_ = transform()->localScale();
    ApplyVisual();
}

int Button::AddListener(std::function<void()> fn) {
    listeners_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

bool Button::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

void Button::SetInteractable(bool on) {
    interactable = on;
    if (!on && pressed_) {
        pressed_ = false;
        transform()->SetLocalScale(restScale_);
    }
    ApplyVisual();
}

void Button::Click() {
    if (!IsInteractable()) return;
    Ref<Button> self(this);
    if (auto& hook = onAnyClick()) hook(*this);
    // A handler may remove listeners or destroy this button: run a copy, stop if gone.
    auto copy = listeners_;
    for (auto& [id, fn] : copy) {
        if (!self) return;
        if (fn) fn();
    }
}

void Button::ApplyVisual() {
    // Remember what is shown, so that Update notices the next change of a canvas group
    // whichever way the look was last set.
    lastInteractable_ = IsInteractable();
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    g->tint = !lastInteractable_ ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::Update() {
    // Canvas groups above may lock or unlock the button at any time.
    if (IsInteractable() != lastInteractable_) ApplyVisual();
}

void Button::OnDisable() {
    if (pressed_) {
        pressed_ = false;
        transform()->SetLocalScale(restScale_);
        ApplyVisual();
    }
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    restScale_ = transform()->localScale();
    transform()->SetLocalScale(restScale_ * pressedScale);
    ApplyVisual();
}

void Button::OnPointerUp(PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    transform()->SetLocalScale(restScale_);
    ApplyVisual();
}

void Button::OnPointerClick(PointerEventData&) {
    // Only a real tap clicks audibly: code that presses a button (a tutorial) stays quiet.
    if (IsInteractable() && !clickSound.empty()) Audio::PlayOneShot(clickSound);
    Click();
}

}  // namespace engine::ui
