#pragma once
// Shown after the tank is destroyed: give up the oil, or watch a video and keep it.
// It has no countdown: the tank stays wrecked until one of the two ways back succeeds.
#include "engine/scene/Reflect.h"
#include "game/ui/SingleInstancePopup.h"

namespace engine::ui {
class Text;
}

namespace game {

class UIPopup_Revival : public SingleInstancePopup<UIPopup_Revival> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Revival";
    static constexpr const char* kObjectName = "UIPopup_Revival";
    static constexpr PopupLayer kLayer = PopupLayer::UpperPopup;

    int keep_GoldPrice = 0;  // only shown
    engine::Ref<engine::ui::Text> text_GoldPrice;
    engine::Ref<engine::ui::Text> text_KeepCount;
    engine::Ref<engine::GameObject> btn_Revival, btn_Close;

    static void Reflect(engine::Fields<UIPopup_Revival>& f);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Initialize();
    // Gives up: all carried oil is lost and the tank comes back at once.
    void Close_OnClick();
    // Keeps the oil through a rewarded video; anything but a watched video changes nothing.
    void Revival_OnClick();
    void OnRevival();
};

}  // namespace game
