#pragma once
// A box's detail: its picture, the keys owned and the price to pay, in gems or, when enough
// are owned, in keys. Paying opens the box result. During the box-opening tutorial only the
// tutorial button (a key price) is offered.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/ui/SingleInstancePopup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct ShopTableData;

class UIPopup_ShopItemInfo : public SingleInstancePopup<UIPopup_ShopItemInfo> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_ShopItemInfo";
    static constexpr const char* kObjectName = "UIPopup_ShopItemInfo";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    engine::Ref<engine::ui::Text> text_Name;
    engine::Ref<engine::ui::Image> icon_Box;
    engine::Ref<engine::ui::Text> text_KeyCount, text_PriceA, text_PriceB, text_PriceTutorial;
    engine::Ref<engine::GameObject> priceA, priceB;  // the gem and key price buttons
    engine::Ref<engine::GameObject> btn_Tutorial, btn_Close;
    engine::Ref<engine::GameObject> keyInfo;
    const ShopTableData* shopTableData = nullptr;

    static void Reflect(engine::Fields<UIPopup_ShopItemInfo>& f);

    using SingleInstancePopup::SetActive;
    static void SetActive(bool bActive, const ShopTableData* row);

    void Awake() override;
    void Start() override;
    void Initialize();
    void SetInfo();
    // `priceType` is the PriceType of the pressed price (Gem or Key); any other buys nothing.
    void Buy_OnClick(int priceType);
    void Close_OnClick();
    void OpenBox() {}
};

}  // namespace game
