#include "game/ui/UI_StageClear.h"

#include "game/stage/StageManager.h"
#include "game/ui/ButtonWire.h"
#include "game/ui/UIPopup_WorldMap.h"

namespace game {

void UI_StageClear::Reflect(engine::Fields<UI_StageClear>& f) {
    f("btn_Next", &UI_StageClear::btn_Next)("bossList", &UI_StageClear::bossList);
}

void UI_StageClear::Awake() {
    WireButton(this, btn_Next.Get(), &UI_StageClear::NextStage_OnClick);
    ShowBeatenBoss();
}

// The cleared stage keeps its number until the next stage is loaded.
void UI_StageClear::ShowBeatenBoss() {
    const int index = StageManager::IsInstance() ? StageManager::instance()->currentStageNo - 1 : -1;
    for (size_t i = 0; i < bossList.size(); ++i)
        if (engine::GameObject* go = bossList[i].Get()) go->SetActive(static_cast<int>(i) == index);
}

// While it is up no interstitial interrupts the victory.
void UI_StageClear::OnEnable() {
    SingleInstancePopup::OnEnable();
    StageManager::SetScreenOpen(kObjectName, true);
}

void UI_StageClear::OnDisable() {
    StageManager::SetScreenOpen(kObjectName, false);
    SingleInstancePopup::OnDisable();
}

void UI_StageClear::NextStage_OnClick() {
    UIPopup_WorldMap::SetActive(true);
    SetActive(false);
}

}  // namespace game
