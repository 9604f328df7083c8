#pragma once
// The grade upgrade: soldiers of one type and grade are picked into the material slots;
// once every slot holds one, the price of the highest-level pick buys one soldier of the
// next grade at that level, and every material is used up.
#include "engine/scene/Reflect.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "game/save/SoldierSaveData.h"
#include "game/ui/SingleInstancePopup.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct SoldierTableData;
class UIListItem_Soldier;

class UIPopup_SoldierUpgrade : public SingleInstancePopup<UIPopup_SoldierUpgrade> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_SoldierUpgrade";
    static constexpr const char* kObjectName = "UIPopup_SoldierUpgrade";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    std::vector<engine::Ref<engine::Transform>> slots;
    engine::Ref<engine::Transform> slot_Upgrade;
    engine::Ref<engine::Transform> content;
    engine::TemplateRef listItem_Soldier;
    engine::Ref<engine::GameObject> btn_Upgrade, btn_Close;
    engine::Ref<engine::ui::Text> text_Price;
    engine::Ref<engine::ui::Image> icon_PriceType;
    engine::Ref<engine::GameObject> badgeInfo;
    engine::Ref<engine::ui::Text> text_BadgeCount;
    engine::Ref<engine::GameObject> badgeNotEnough;

    // Slot index to the soldier in it (copies of the owned records).
    std::map<int, std::optional<SoldierData>> slotSoldierDatas;
    std::vector<engine::Ref<UIListItem_Soldier>> uIListItem_SoldierList;
    std::map<int, engine::Ref<UIListItem_Soldier>> slotItems;
    engine::Ref<UIListItem_Soldier> nextItem;
    std::optional<SoldierData> soldierData;  // the reference soldier
    const SoldierTableData* nextGradeSoldierData = nullptr;
    int maxLevel = 1;

    static void Reflect(engine::Fields<UIPopup_SoldierUpgrade>& f);

    void Awake() override;
    void Start() override;

    // A list item asks to put its soldier into the first free slot; `callback` gets whether
    // it went in.
    void AddSlot(const SoldierData& data, const std::function<void(bool)>& callback);
    // Takes the soldier out of its slot. `fromSlot`: pressed inside the slot; otherwise the
    // list item's check mark, whose `callback` gets whether the mark stays.
    void RemoveSlot(const SoldierData& data, bool fromSlot, const std::function<void(bool)>& callback);
    void RefreshList();
    bool AllSlotsFilled() const;

    void Upgrade_OnClick();
    void Close_OnClick();

private:
    void UpdateReference();
    void UpdatePreview();
    void ShowBadgeNotice();
    engine::Routine BadgeNoticeOff();
    engine::Routine ConsumeMaterials(std::vector<int> dataIds);
};

}  // namespace game
