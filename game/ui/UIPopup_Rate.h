#pragma once
// The rating popup (lives in the scene): five stars, a submit button that works once a
// rating is chosen, and a thank-you page. High ratings open the game's store page; closing
// the popup remembers that the player was asked, so it is never offered again.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/ui/UIPopup.h"

#include <string>
#include <vector>

namespace game {

class UIPopup_Rate : public UIPopup {
public:
    // The filled stars, in order.
    std::vector<engine::Ref<engine::GameObject>> rates;
    // The star buttons, in order: the i-th rates i + 1.
    std::vector<engine::Ref<engine::GameObject>> starButtons;
    engine::Ref<engine::GameObject> btn_Rate;
    engine::Ref<engine::GameObject> btn_Rate_Dis;
    engine::Ref<engine::GameObject> rate;
    engine::Ref<engine::GameObject> thanks;
    // Close buttons of both pages.
    std::vector<engine::Ref<engine::GameObject>> closeButtons;
    int rateCount = 0;

    static void Reflect(engine::Fields<UIPopup_Rate>& f);

    void Awake() override;
    void OnOpen() override { Open(); }
    void ClosePopup() override;

    void Open();
    void OnRate(int rate);
    void OnRateComplete();
    // Closes the popup: its state (ClosePopup) and its object.
    void Close_OnClick();

    // The store's page of the game: the app-details link with the package identifier.
    static std::string StoreUrl();
};

}  // namespace game
