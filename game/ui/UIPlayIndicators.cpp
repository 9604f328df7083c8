// The HUD's world-anchored drop labels and its list of off-screen target indicators: the
// overlay canvas that carries the indicators shows only while nothing covers play.
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageManager.h"
#include "game/ui/TargetIndicatorInCavas.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UI_BuildInfo.h"
#include "game/ui/UI_ItemDropInfo.h"

#include <algorithm>

namespace game {

namespace {
constexpr size_t kKeptIndicators = 4;

// The index of a layer by its name; -1 for a name the game does not define.
int NameToLayer(const std::string& name) { return name == "UI" ? 5 : -1; }
// A mask of that one layer; like the engine's layer masks, an unknown name (-1) wraps to
// the last layer.
int32_t SingleLayerMask(const std::string& name) { return static_cast<int32_t>(1u << (NameToLayer(name) & 31)); }
}  // namespace

void UIPlay::AddItemDropInfoUI(UI_ItemDropInfo* ui) {
    if (!ui) return;
    if (infoBase) ui->transform()->SetParent(infoBase->transform(), false);
    ui->transform()->SetLocalScale(engine::Vec3(1));
    itemDropInfoUIList.emplace_back(ui);
}

void UIPlay::SetBuildNameUI(engine::GameObject* sign) {
    if (!sign) return;
    if (infoBase) sign->transform()->SetParent(infoBase->transform(), false);
    sign->transform()->SetLocalScale(engine::Vec3(1));
}

void UIPlay::SetBuildInfoUI(UI_BuildInfo* ui) {
    if (ui) SetBuildNameUI(ui->gameObject());
}

void UIPlay::RemoveItemDropInfoUI(UI_ItemDropInfo* ui) {
    auto it = std::find_if(itemDropInfoUIList.begin(), itemDropInfoUIList.end(), [ui](auto& r) { return r.Get() == ui; });
    if (it != itemDropInfoUIList.end()) itemDropInfoUIList.erase(it);
}

void UIPlay::AddTargetIndicator(TargetIndicatorInCavas* indicator) {
    if (indicator) targetIndicatorList.insert(targetIndicatorList.begin(), engine::Ref<TargetIndicatorInCavas>(indicator));
}

void UIPlay::ResetTargetIndicator(bool isEnemyCheckTime) {
    // Markers already destroyed elsewhere are no entries any more: they must not take the
    // place of one of the newest four.
    std::erase_if(targetIndicatorList, [](auto& r) { return !r.Get(); });
    const size_t keep = isEnemyCheckTime ? std::min(kKeptIndicators, targetIndicatorList.size()) : 0;
    for (size_t i = keep; i < targetIndicatorList.size(); ++i) engine::Destroy(targetIndicatorList[i]->gameObject());
    targetIndicatorList.resize(keep);
}

void UIPlay::OffTargetIndicator(bool off) {
    for (auto& r : targetIndicatorList)
        if (TargetIndicatorInCavas* t = r.Get()) t->gameObject()->SetActive(off);
}

void UIPlay::SetOnOffTargetIndicator() {
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(OffIndicator());
}

bool UIPlay::IndicatorsAllowed() {
    // The covering screens report themselves open by name as they open and close.
    for (const char* popup : {"UIPopup_QuestInfo", "UIPopup_Revival", "UIPopup_WorldMap", "UIPopup_Shop", "UIPopup_Tank"})
        if (StageManager::IsScreenOpen(popup)) return false;
    UserDataManager* ud = UserDataManager::instance();
    const std::pair<const char*, const char*> buildingScreens[] = {
        {"UIPopup_Factory", "Factory"}, {"UIPopup_Radar", "Radar"}, {"UIPopup_Market", "Market"}};
    for (auto [popup, building] : buildingScreens)
        if (StageManager::IsScreenOpen(popup) && ud && ud->IsBuildingData(building)) return false;
    return true;
}

// Popups open and close within the frame that asks; the check waits for them to settle.
engine::Routine UIPlay::OffIndicator() {
    co_await engine::WaitGameTime{0.1f};
    UIManager* root = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    engine::ui::Canvas* overlay = root ? root->CanvasOverlay() : nullptr;
    if (overlay) overlay->gameObject()->SetActive(IndicatorsAllowed());
}

void UIPlay::ShowRadarUI(bool isShow) {
    UIManager* root = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    if (!root) return;
    if (engine::Camera* cam = root->GetCamera()) cam->cullingMask = SingleLayerMask(isShow ? "UI" : "Nothing");
    if (engine::ui::Canvas* overlay = root->CanvasOverlay()) overlay->gameObject()->SetActive(isShow);
}

}  // namespace game
