#pragma once
// The currency bar across the top of the play screens: gold, oil against the cargo
// capacity, and gems; icons that fly from where currency was earned to its counter;
// short-lived notices (not enough gold or gems, cargo full, ad and connection failures)
// and the cover shown while an interstitial ad is prepared.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"

#include <vector>

namespace engine::ui {
class Text;
}

namespace game {

class UI_DropItem;
class UI_BottomMenu;

class UIGlobal : public engine::Component {
public:
    static constexpr int kDropItemPoolSize = 25;

    engine::TemplateRef dropItem;
    engine::Ref<engine::GameObject> goldIcon, oilIcon, gemIcon;
    engine::Ref<engine::ui::Text> text_GemAmount, text_GoldAmount, text_OilAmount, text_OilMaxAmount;
    engine::Ref<engine::GameObject> dropItemBase;
    std::vector<engine::Ref<UI_DropItem>> dropItemList;
    engine::Ref<engine::GameObject> gemNotEnough, goldNotEnough, cargoFull, oilNotEnough;
    engine::Ref<engine::GameObject> notifyAdsFail, notifyInternetFail, notifyNotEnoughGold;
    engine::Ref<engine::GameObject> debugUI;
    engine::Ref<engine::GameObject> ui_AdsInterLoading;
    engine::Ref<engine::GameObject> btn_InterLoadingOff;  // the cover's close button
    engine::Ref<UI_BottomMenu> ui_BottomMenu;
    int cargoMaxCount = 0;

    static void Reflect(engine::Fields<UIGlobal>& f);

    void Awake() override;

    // The bar of the UI root (or the first one in the scene when the root has none).
    static UIGlobal* instance();

    engine::GameObject* AdsInterLoading() const { return ui_AdsInterLoading.Get(); }
    UI_BottomMenu* GetBottomMenu() const { return ui_BottomMenu.Get(); }

    // --- counters ---
    void InitUI(bool clear);
    void RefreshGold();
    void RefreshGem();
    void RefreshOil();
    void RefreshGold_Rolling(int value);
    void RefreshGem_Rolling(int value);
    void RefreshOil_Rolling(int value);
    void SetCargoMaxCount();
    void SetGoldAmount(int) {}
    void SetOilAmount(int) {}

    // --- flying icons ---
    void LoadItem();
    void CreateDropItem();
    // How many icons a drop of `amount` flies: one per unit up to 10, and one more for
    // every whole 30 above 30.
    static int IconCount(int amount) { return FlyingIconCount(amount); }
    // Credits `amount` at once (gold, oil, gems) and flies icons from `pos` (a world point,
    // or a point on the canvas when `isUI`) to the matching counter.
    void GetDropItem(ItemType itemType, int amount, const engine::Vec3& pos, bool isUI);
    void DropItem(ItemType itemType, const engine::Vec3& startPosition_01, const engine::Vec3& startPosition_02, int addGold,
                  int index, bool isUI, int addAllValue);
    void ReturnDropItem(UI_DropItem* item);

    // --- notices and covers ---
    void ShowGoldNotEnough();
    void ShowGemNotEnough();
    void ShowCargoFull();
    void ShowOilNotEnough();
    void ShowAdsFail();
    void ShowInternetFail();
    void ShowNotEnoughGold();
    void ShowInterLoading(bool show);
    void InterLoadingOff_OnClick();

    // --- icon taps: currency in debug mode, else the hidden sequence that switches it on ---
    void OnOilIcon();
    void OnGoldIcon();
    void OnGemIcon();
    // How many oil taps open the hidden sequence (setting "debug_tap_count").
    static int DebugTapCount();

private:
    static int FlyingIconCount(int amount);
    void ChooseOilText(int oil);
    void ShowFor(engine::GameObject* notice, float seconds);
    void WireTap(engine::GameObject* icon, void (UIGlobal::*handler)());
};

}  // namespace game
