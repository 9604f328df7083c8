#pragma once
// A list of stages in two tabs, the ordinary stages and the ones played for a video. No
// game rule opens it; a control set up in a scene can.
#include "engine/scene/Reflect.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPopup.h"

#include <vector>

namespace game {

// One stage of a group: its number and how it was picked.
class UI_ItemStage : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text_StageNo;
    int stageNo = 0;
    int selectType = 0;

    static void Reflect(engine::Fields<UI_ItemStage>& f);

    void SetInfo(int stageNo, int type);
    void RefreshInfo() {}
};

// A group of stage items under one parent.
class UI_ItemStageGroup : public engine::Component {
public:
    engine::Ref<engine::GameObject> itemBase;
    engine::TemplateRef item;
    std::vector<engine::Ref<UI_ItemStage>> stageList;

    static void Reflect(engine::Fields<UI_ItemStageGroup>& f);

    // Visits the items; nothing of theirs changes.
    void RefreshInfo();
};

class UIPopup_StageList : public UIPopup {
public:
    engine::Ref<engine::GameObject> itemBase;
    engine::TemplateRef item;
    // Two faces per tab: [0] selected, [1] not selected.
    std::vector<engine::Ref<engine::GameObject>> tabNormal, tabADS;
    std::vector<engine::Ref<UI_ItemStageGroup>> groupListNormal, groupListADS;

    static void Reflect(engine::Fields<UIPopup_StageList>& f);

    void Open();
    void OnSelectNormal();
    void OnSelectADS();

private:
    void Select(bool normal);
};

}  // namespace game
