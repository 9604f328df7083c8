#pragma once
// One item of a stage's collection row: its picture and the faces of its state (locked,
// unlocked, got, cleared, passed). A tap on an item that can be chosen announces it on the
// message bus to the collection popup.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

namespace game {

class UI_ItemStuffInfo : public engine::Component {
public:
    engine::Ref<engine::GameObject> image;
    engine::Ref<engine::GameObject> BG_Unlock, BG_Lock, BG_Get, BG_Clear, Icon_Lock, State_Pass, State_Clear;
    int invenNo = 0, actNo = 0, itemNo = 0, stageNo = 0, totalStageNo = 0;
    bool isLock = false;
    bool selectable = false;
    // The tap area (the item itself when empty).
    engine::Ref<engine::GameObject> button_Select;

    static void Reflect(engine::Fields<UI_ItemStuffInfo>& f);

    void Awake() override;
    void SetInfo(int invenNo, int actNo, int no, int stageNo);
    void RefreshInfo(bool unlock, bool locked, bool getRewardReady, bool clear);
    void SelectItem();
    void OnSelect() { SelectItem(); }

    // The stage the items are measured against: the saved play stage, or one past the last
    // stage once play has gone round the stages (stage loop above 0).
    static int ReferenceStage();
};

}  // namespace game
