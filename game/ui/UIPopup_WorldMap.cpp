#include "game/ui/UIPopup_WorldMap.h"

#include "engine/ui/Image.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageManager.h"
#include "game/ui/ButtonWire.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"

#include <algorithm>

namespace game {

namespace {
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

void Show(const std::vector<engine::Ref<engine::GameObject>>& list, int index, bool on) {
    if (engine::GameObject* go = At(list, index)) go->SetActive(on);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// Whether the last stage was won: cleared just now, or every quest of it claimed earlier
// (the map was closed after the clear and is opened again from the HUD).
bool LastStageWon(const StageManager& sm) {
    if (sm.currentStageNo < sm.GetStageCount() || sm.currentStageNo < 1) return false;
    if (sm.stageClear) return true;
    const UserDataManager* ud = UserDataManager::instance();
    if (!ud) return false;
    bool any = false;
    for (const QuestCompleteData& q : ud->questData.QuestCompleteDatas) {
        if (q.stage != sm.currentStageNo) continue;
        if (!q.isGetReward) return false;
        any = true;
    }
    return any;
}

void StartSavedStage() {
    if (UIManager::IsInstance()) UIManager::instance()->ShowLoading(true);
    if (GamePlayManager::IsInstance()) GamePlayManager::instance()->LoadStage();
}
}  // namespace

void UIPopup_WorldMap::Reflect(engine::Fields<UIPopup_WorldMap>& f) {
    f("btn_Close", &UIPopup_WorldMap::btn_Close)("startBtnList", &UIPopup_WorldMap::startBtnList)(
        "completeBtnList", &UIPopup_WorldMap::completeBtnList)("stagemImageList", &UIPopup_WorldMap::stagemImageList)(
        "lockList", &UIPopup_WorldMap::lockList)("hereList", &UIPopup_WorldMap::hereList)("title", &UIPopup_WorldMap::title)(
        "titleAllCleared", &UIPopup_WorldMap::titleAllCleared)("btn_Loop", &UIPopup_WorldMap::btn_Loop);
}

void UIPopup_WorldMap::Awake() {
    WireButton(this, btn_Close.Get(), &UIPopup_WorldMap::Close_OnClick);
    WireButton(this, btn_Loop.Get(), &UIPopup_WorldMap::Loop_OnClick);
    for (auto& b : startBtnList) WireButton(this, b.Get(), &UIPopup_WorldMap::StartStage_OnClick);
}

void UIPopup_WorldMap::Start() { Initialize(); }

// The turret holds fire and the off-screen indicators hide while the map covers play.
void UIPopup_WorldMap::OnEnable() {
    SingleInstancePopup::OnEnable();
    StageManager::SetScreenOpen(kObjectName, true);
}

void UIPopup_WorldMap::OnDisable() {
    StageManager::SetScreenOpen(kObjectName, false);
    SingleInstancePopup::OnDisable();
}

void UIPopup_WorldMap::SetPicture(int index, bool open) {
    if (engine::ui::Image* img = At(stagemImageList, index)) img->color = open ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
    Show(lockList, index, !open);
}

void UIPopup_WorldMap::Init() {
    Show(btn_Close, false);
    for (size_t i = 0; i < startBtnList.size(); ++i) Show(startBtnList, static_cast<int>(i), false);
    for (size_t i = 0; i < completeBtnList.size(); ++i) Show(completeBtnList, static_cast<int>(i), false);
    for (size_t i = 0; i < std::max(stagemImageList.size(), lockList.size()); ++i) SetPicture(static_cast<int>(i), false);
    for (size_t i = 0; i < hereList.size(); ++i) Show(hereList, static_cast<int>(i), false);
    Show(btn_Loop, false);
    Show(titleAllCleared, false);
    Show(title, true);
}

void UIPopup_WorldMap::Initialize() {
    Init();
    StageManager* sm = StageManager::instance();
    if (!sm) return;
    const int n = sm->currentStageNo;
    const int count = sm->GetStageCount();
    Show(hereList, n - 1, true);
    if (sm->stageClear && n < count) {
        // Cleared: the next stage is the only way on.
        Show(startBtnList, n, true);
        for (int i = 0; i < n; ++i) Show(completeBtnList, i, true);
        for (int i = 0; i <= n; ++i) SetPicture(i, true);
    } else if (sm->stageClear) {
        for (int i = 0; i < n; ++i) Show(completeBtnList, i, true);
        for (int i = 0; i < n; ++i) SetPicture(i, true);
        Show(btn_Close, true);
    } else if (n < count) {
        Show(btn_Close, true);
        SetPicture(n - 1, true);
    } else {
        Show(btn_Close, true);
        for (int i = 0; i < n; ++i) SetPicture(i, true);
    }
    // Every stage is done: the map says so and offers the next round. Closing the map
    // lifts the clear, so a won last stage is also known by its claimed quests; without
    // that the player who closed the map could never go on.
    if (LastStageWon(*sm)) {
        for (int i = 0; i < n; ++i) Show(completeBtnList, i, true);
        Show(btn_Loop, true);
        Show(title, false);
        Show(titleAllCleared, true);
    }
}

void UIPopup_WorldMap::StartStage_OnClick() {
    StartSavedStage();
    SetActive(false);
}

void UIPopup_WorldMap::Close_OnClick() {
    StageManager* sm = StageManager::instance();
    if (sm && sm->stageClear) sm->stageClear = false;
    if (UIGlobal* bar = UIGlobal::instance()) bar->gameObject()->SetActive(true);
    if (UIPlay* hud = UIPlay::instance()) hud->SetOnOffTargetIndicator();
    if (GamePlayManager::IsInstance()) GamePlayManager::instance()->DamageOff(false);
    SetActive(false);
}

void UIPopup_WorldMap::Loop_OnClick() {
    StageManager* sm = StageManager::instance();
    UserDataManager* ud = UserDataManager::instance();
    if (!sm || !ud) return;
    ud->IncStageLoop();
    ud->SaveStage(1);
    // The first round's records of every stage (quests claimed, buildings, levels) would
    // otherwise greet the player again as the round comes to them.
    ud->ForgetStageRecords(sm->GetStageCount());
    ud->LoadStageData();
    StartSavedStage();
    SetActive(false);
}

}  // namespace game
