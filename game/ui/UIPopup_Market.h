#pragma once
// The market: sells carried oil for gold, or builds the market first.
//
// Two fixed offers sell `sellCountA` and `sellCountB` oil, a third sells all that is carried;
// each pays the game's gold per oil times the amount, cut to whole gold. An offer the cargo
// cannot cover shows its disabled face.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/ui/SingleInstancePopup.h"

namespace engine::ui {
class Text;
}

namespace game {

struct BuildData;

class UIPopup_Market : public SingleInstancePopup<UIPopup_Market> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Market";
    static constexpr const char* kObjectName = "UIPopup_Market";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    engine::Ref<engine::GameObject> build, market;
    engine::Ref<engine::ui::Text> text_SellOilCount_A, text_SellOilCount_A_Dis, text_GetGoldCount_A;
    engine::Ref<engine::ui::Text> text_SellOilCount_B, text_SellOilCount_B_Dis, text_GetGoldCount_B;
    engine::Ref<engine::ui::Text> text_GetGoldCount_All;
    engine::Ref<engine::GameObject> btn_Sell_A, btn_Sell_A_Dis, btn_Sell_B, btn_Sell_B_Dis, btn_Sell_All, btn_Sell_All_Dis;
    engine::Ref<engine::GameObject> btn_Build, btn_Close;
    int sellCountA = 10;
    int sellCountB = 30;
    engine::Ref<engine::ui::Text> text_BuildPrice;
    const BuildData* buildData = nullptr;  // a row of the build table (rows live for the run)

    static void Reflect(engine::Fields<UIPopup_Market>& f);

    // The gold `oil` sells for: the gold per oil times the amount, cut to whole gold.
    static int GoldFor(int oil);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    void Initialize();
    void SetBuildInfo();
    void SellA_OnClick();
    void SellB_OnClick();
    void SellAll_OnClick();
    void Build_OnClick();
    void Close_OnClick();

private:
    // Sells `count` oil; `allOffer` is the sell-all button, whose oil quest counts for any
    // quest that is not a collecting quest.
    void Sell(int count, engine::GameObject* pressed, bool allOffer);
};

}  // namespace game
