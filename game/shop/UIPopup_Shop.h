#pragma once
// The shop: the soldier boxes on sale, one row each, and up to three video offers (gold,
// gems, keys) that each cool down after use. An offer the ad configuration does not define
// is hidden.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/ui/SingleInstancePopup.h"

#include <vector>

namespace game {

struct ShopTableData;
class UIListItem_ShopRv;
class UIListItem_ShopSoldierBox;

class UIPopup_Shop : public SingleInstancePopup<UIPopup_Shop> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Shop";
    static constexpr const char* kObjectName = "UIPopup_Shop";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    engine::Ref<engine::Transform> content;           // parent of the box rows
    engine::TemplateRef listItem_ShopSoldierBox;       // one box row
    engine::Ref<UIListItem_ShopRv> item_ShopRv_Gold, item_ShopRv_Gem, item_ShopRv_Key;
    engine::Ref<engine::GameObject> btn_Close, btn_GoldGetAds;
    std::vector<const ShopTableData*> shopSoldierDatas;
    std::vector<engine::Ref<UIListItem_ShopSoldierBox>> uIListItem_ShopSoldierBoxList;

    static void Reflect(engine::Fields<UIPopup_Shop>& f);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Initialize();
    void SetSoldierBoxList();
    void SetRvInfos();
    void Refresh();
    void GoldGetAds_OnClick();
    void Close_OnClick();
};

}  // namespace game
