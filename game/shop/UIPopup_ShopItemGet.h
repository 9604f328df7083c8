#pragma once
// The box result: the box opens and the soldier drawn from it is shown and joins the crew.
// A box that yields nobody (no rows, weights summing to zero, a soldier missing from the
// soldier table) shows its notice instead.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/ui/SingleInstancePopup.h"

#include <functional>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct ShopTableData;

class UIPopup_ShopItemGet : public SingleInstancePopup<UIPopup_ShopItemGet> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_ShopItemGet";
    static constexpr const char* kObjectName = "UIPopup_ShopItemGet";
    static constexpr PopupLayer kLayer = PopupLayer::UpperPopup;

    engine::Ref<engine::ui::Text> text_Name, text_Level;
    engine::Ref<engine::ui::Image> icon_Box, icon_GradeBg, icon_Soldier, icon_TypeBg, icon_SoldierType;
    engine::Ref<engine::GameObject> getSoldier;   // shown when a soldier came out
    engine::Ref<engine::GameObject> emptyNotice;  // shown when the box yielded nobody
    engine::Ref<engine::GameObject> boxObject;    // the box that plays its opening clip
    engine::Ref<engine::GameObject> btn_Get;
    const ShopTableData* shopTableData = nullptr;
    int drawnDataId = -1;  // the new soldier's data id; -1 while none came out

    // How a box is drawn: the box id in, the new soldier's data id out (-1 for nobody).
    // The crew's draw by default; tests put a seeded one in.
    static inline std::function<int(int boxId)> drawBox;

    static void Reflect(engine::Fields<UIPopup_ShopItemGet>& f);

    using SingleInstancePopup::SetActive;
    static void SetActive(bool bActive, const ShopTableData* row);
    // Opens the result for `row` and draws at once: the new soldier's data id, or -1 when
    // nobody came out, a result is already on screen or the screen could not be shown.
    static int Open(const ShopTableData* row);

    void Awake() override;
    void Initialize();
    void OpenBox();
    void Get_OnClick();

private:
    bool opened_ = false;
};

}  // namespace game
