#pragma once
// One stage's row of the collection: its name, its items, the faces of the row's state
// (cleared, unlocked, reward to get, locked) and the buttons to get the row's reward.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

#include <vector>

namespace engine::ui {
class Text;
}

namespace game {

class UI_ItemStuffInfo;

class UI_ItemStageStuff : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text_Name;
    std::vector<engine::Ref<UI_ItemStuffInfo>> items;
    engine::Ref<engine::GameObject> BG_Clear, BG_Unlock, BG_Get, BG_Lock;
    engine::Ref<engine::GameObject> Button_Clear, Button_Unlock, Button_Get, Button_GetAds, Button_Lock;
    engine::Ref<engine::ui::Text> Text_UnlockRewardAmount, Text_GetRewardAmount, Text_GetRewardAmountAds;
    int invenNo = 0;
    bool unlock = false;
    bool locked = false;
    bool pass = false;
    bool clear = false;
    bool getRewardReady = false;

    static void Reflect(engine::Fields<UI_ItemStageStuff>& f);

    int GetInvenNo() const { return invenNo; }

    void Awake() override;
    void SetInfo(int no) { invenNo = no; }
    virtual void RefreshInfo();
    void SelectItem();
    bool GetAllStuff() const { return true; }
    bool GetRewardEnable() const { return getRewardReady; }
    bool IsUnlock() const { return unlock; }
    bool IsLock() const { return locked; }
    bool IsRewardFinish() const { return clear; }
    void OnGetRewardAds();
};

}  // namespace game
