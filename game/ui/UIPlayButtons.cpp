// The HUD's buttons (map, shop, tank, zoom), the faces the shop and tank buttons show for
// the tutorials, the quest badge, and the debug panel with its message-bus handler.
#include "engine/scene/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/core/CommonFunc.h"
#include "game/core/GameManager.h"
#include "game/core/UIMessageProcess.h"
#include "game/crew/UIPopup_Tank.h"
#include "game/data/QuestData.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPopup_WorldMap.h"
#include "game/ui/UITutorial.h"
#include "game/services/RvManager.h"
#include "game/shop/UIPopup_Shop.h"
#include "game/shop/UI_InPlayRv.h"

#include <algorithm>
#include <map>

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    // An empty reference is skipped, so a handler still does the rest of its work when the
    // template lacks one of the faces.
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// Without user data nothing counts as seen, so the shop and tank buttons fall back to their locked
// faces.
bool TutorialSeen(TutorialType type) {
    UserDataManager* ud = UserDataManager::instance();
    if (!ud) return false;
    const auto& seen = ud->tutorialData.TutorialDatas;
    return std::find(seen.begin(), seen.end(), type) != seen.end();
}

// With no play manager the answer is None, which skips the tutorial branch of the click handlers
// and sends OnTutorial to its default case.
TutorialType CurrentTutorial() {
    return GamePlayManager::IsInstance() ? GamePlayManager::instance()->currentTutorialType : TutorialType::None;
}

// Asks for the instance before reading it, so a handler that got past this check can use
// GameManager::instance() directly.
bool DebugOn() { return GameManager::IsInstance() && GameManager::instance()->DebugMode; }

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

using Handler = void (UIPlay::*)();
// The keys are the strings a template stores in onClick, so renaming a method must leave its key
// alone. A handler missing from this table cannot be run by name: WireButtons leaves its button
// unwired and RunButtonHandler returns false.
const std::map<std::string, Handler>& Handlers() {
    static const std::map<std::string, Handler> handlers = {
        {"Map_OnClick", &UIPlay::Map_OnClick},
        {"Shop_OnClick", &UIPlay::Shop_OnClick},
        {"Soldier_OnClick", &UIPlay::Soldier_OnClick},
        {"OnCameraZoomIn", &UIPlay::OnCameraZoomIn},
        {"OnCameraZoomOut", &UIPlay::OnCameraZoomOut},
        {"OnRvAdsOff_OnClick", &UIPlay::OnRvAdsOff_OnClick},
        {"OnInterAdsOff_OnClick", &UIPlay::OnInterAdsOff_OnClick},
        {"OnQuestClear_OnClick", &UIPlay::OnQuestClear_OnClick},
        {"OnAddBadge_OnClick", &UIPlay::OnAddBadge_OnClick},
        {"OnAddKey_OnClick", &UIPlay::OnAddKey_OnClick},
        {"OnUIOnOff_OnClick", &UIPlay::OnUIOnOff_OnClick},
        {"OnDebugOff_OnClick", &UIPlay::OnDebugOff_OnClick},
    };
    return handlers;
}

// "Open:NAME" on a developer button opens that screen by name (screens nothing else opens).
constexpr std::string_view kOpenPrefix = "Open:";
// Only the prefix is tested here. RunButtonHandler cuts its five characters off, so "Open:Abc"
// asks the directory for "Abc".
bool OpensScreen(const std::string& name) { return name.starts_with(kOpenPrefix); }
}  // namespace

void UIPlayButton::Reflect(engine::Fields<UIPlayButton>& f) {
    f("button", &UIPlayButton::button)("onClick", &UIPlayButton::onClick);
}

// Adds listeners and removes none, so it belongs to the creation of the HUD and not to a refresh.
// A bad entry is logged and skipped, and the buttons after it are still wired.
void UIPlay::WireButtons() {
    for (const UIPlayButton& b : buttons) {
        engine::GameObject* go = b.button.Get();
        auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr;
        if (!button) {
            engine::Log::Info("button null !!! : {}", b.onClick);
            continue;
        }
        // A misspelt handler shows up in the log at wiring time instead of as a button that
        // silently does nothing. An "Open:" name passes whatever follows the prefix; whether that
        // screen exists is only found out on the tap.
        if (!Handlers().count(b.onClick) && !OpensScreen(b.onClick)) {
            engine::Log::Info("button handler unknown !!! : {}", b.onClick);
            continue;
        }
        // The listener keeps a reference to the HUD and its own copy of the name. A tap after the
        // HUD is gone then finds null and does nothing, and the name does not depend on the loop's
        // entry.
        button->AddListener([self = engine::Ref<UIPlay>(this), name = b.onClick] {
            if (UIPlay* hud = self.Get()) hud->RunButtonHandler(name);
        });
    }
}

bool UIPlay::RunButtonHandler(const std::string& name) {
    // The prefix is tested before the table. With debug mode off the result is false and the
    // directory is not asked at all.
    if (OpensScreen(name)) return DebugOn() && PopupDirectory::Open(name.substr(kOpenPrefix.size()));
    auto it = Handlers().find(name);
    if (it == Handlers().end()) return false;
    (this->*(it->second))();
    // True means that a handler was found and called, not that it had an effect: a debug handler
    // that returns early because debug mode is off still ends here.
    return true;
}

// ---------------------------------------------------------------- buttons

void UIPlay::Map_OnClick() {
    // This may come before the map opens because it only starts a routine. That routine waits 0.1
    // s of game time and then checks which screens are open, so it already sees the map. The HUD
    // must still be active at this point, or no check is started.
    SetOnOffTargetIndicator();
    if (UIGlobal* bar = UIGlobal::instance()) bar->gameObject()->SetActive(false);
    if (GamePlayManager::IsInstance()) GamePlayManager::instance()->DamageOff(true);
    UIPopup_WorldMap::SetActive(true);
}

void UIPlay::Shop_OnClick() {
    // A tap during the shop's own tutorial ends the highlight: the tutorial face and its focus go,
    // and the locked face takes their place. The unlocked face comes back when SetShopAndTankFaces
    // runs with this tutorial in the seen list.
    if (CurrentTutorial() == TutorialType::ShopBoxOpen) {
        Show(btn_ShopUnLock, false);
        Show(btn_ShopLock, true);
        Show(btn_ShopUnLockTutorial, false);
        CommonFunc::ActiveFocusUI(btn_ShopUnLockTutorial.Get(), false);
    }
    SetOnOffTargetIndicator();
    if (GamePlayManager::IsInstance()) GamePlayManager::instance()->DamageOff(true);
    UIPopup_Shop::SetActive(true);
}

void UIPlay::Soldier_OnClick() {
    // The same exchange as in Shop_OnClick, on the tank button's faces and tied to the
    // SoldierEquip tutorial.
    if (CurrentTutorial() == TutorialType::SoldierEquip) {
        Show(btn_TankUnLock, false);
        Show(btn_TankLock, true);
        Show(btn_TankUnLockTutorial, false);
        CommonFunc::ActiveFocusUI(btn_TankUnLockTutorial.Get(), false);
    }
    SetOnOffTargetIndicator();
    if (GamePlayManager::IsInstance()) GamePlayManager::instance()->DamageOff(true);
    UIPopup_Tank::SetActive(true);
}

// Zooming in passes -1 and zooming out passes 1, so the sign alone carries the direction.
void UIPlay::OnCameraZoomIn() {
    if (CameraController::IsInstance()) CameraController::instance()->SetZoomLevel(-1);
}

void UIPlay::OnCameraZoomOut() {
    if (CameraController::IsInstance()) CameraController::instance()->SetZoomLevel(1);
}

// ---------------------------------------------------------------- tutorials

// Each of the two buttons shows one face: unlocked once its tutorial was seen, else locked.
void UIPlay::SetShopAndTankFaces() {
    // With only ShopBoxOpen in the seen list, the shop shows its unlocked face and the tank its
    // locked one. The tutorial faces are not touched here; OnTutorial hides them after this call.
    const bool shop = TutorialSeen(TutorialType::ShopBoxOpen);
    Show(btn_ShopUnLock, shop);
    Show(btn_ShopLock, !shop);
    const bool tank = TutorialSeen(TutorialType::SoldierEquip);
    Show(btn_TankUnLock, tank);
    Show(btn_TankLock, !tank);
}

// A running shop or tank tutorial changes only its own button, and the other keeps the faces it
// had.
void UIPlay::OnTutorial() {
    switch (CurrentTutorial()) {
        case TutorialType::ShopBoxOpen:
            // Both ordinary faces go, since the tutorial face stands in for them and two faces
            // must not show at once.
            Show(btn_ShopUnLock, false);
            Show(btn_ShopLock, false);
            Show(btn_ShopUnLockTutorial, true);
            CommonFunc::ActiveFocusUI(btn_ShopUnLockTutorial.Get(), true);
            break;
        case TutorialType::SoldierEquip:
            // Only the tank's tutorial also switches on the separate tutorial layer; the shop's
            // makes do with the focus.
            if (UIManager* ui = UIManager::instance())
                if (UITutorial* layer = ui->GetTutorialUI()) layer->OnTutorial(true);
            Show(btn_TankUnLock, false);
            Show(btn_TankLock, false);
            Show(btn_TankUnLockTutorial, true);
            CommonFunc::ActiveFocusUI(btn_TankUnLockTutorial.Get(), true);
            break;
        // Reached with no tutorial running and also during one that concerns neither button.
        default:
            SetShopAndTankFaces();
            Show(btn_ShopUnLockTutorial, false);
            Show(btn_TankUnLockTutorial, false);
            break;
    }
}

// Switches tutorialUI but moves moveUI, and the move happens when hiding too.
void UIPlay::ShowTutorial(bool show, const engine::Vec3& pos) {
    Show(tutorialUI, show);
    if (engine::GameObject* hint = moveUI.Get()) PlaceAtScreenPoint(hint->transform(), pos);
}

void UIPlay::OnOffQuestUI(bool isActive) {
    // Cleared first, so that each early exit below leaves the badge off. It returns only when the
    // current quest is a LevelUp quest whose goal is Soldier.
    Show(tankQuestNoti, false);
    if (!isActive) return;
    StageManager* sm = StageManager::instance();
    Stage* stage = sm ? sm->CurrentStage() : nullptr;
    const QuestData* q = stage ? stage->questCurrentData : nullptr;
    if (q && q->QuestType == QuestType::LevelUp && q->QuestGoalType == QuestGoalType::Soldier) Show(tankQuestNoti, true);
}

// The offer itself (showing it with its reward) comes with the in-play videos.
void UIPlay::OffnPlayRv() { Show(inPlayRv, false); }

void UIPlay::ShowInPlayRv(const InPlayRvInfo* info) {
    if (!info || !inPlayRv || (StageManager::IsInstance() && StageManager::instance()->StageClear())) return;
    engine::GameObject* slot = inPlayRv.Get();
    // The slot is switched on before the offer is handed over, so a component that wakes for the
    // first time is awake when Show reaches it.
    if (!slot->activeSelf()) slot->SetActive(true);
    if (UI_InPlayRv* offer = slot->GetComponent<UI_InPlayRv>()) offer->Show(*info);
}

// ---------------------------------------------------------------- debug panel

void UIPlay::WriteDebugLabels() {
    GameManager* gm = GameManager::IsInstance() ? GameManager::instance() : nullptr;
    if (!gm) return;
    if (engine::ui::Text* t = text_Debug_RvAds.Get()) t->SetText(engine::ui::Text::Format("RV Ads {0}", TrueFalse(gm->RvAdsOn)));
    if (engine::ui::Text* t = text_Debug_InterAds.Get())
        t->SetText(engine::ui::Text::Format("Inter Ads {0}", TrueFalse(gm->InterAdsOn)));
}

void UIPlay::OnRvAdsOff_OnClick() {
    if (!DebugOn()) return;
    GameManager* gm = GameManager::instance();
    // The flag flips before the label is written, so the text shows the new state: from true, the
    // label becomes "RV Ads False".
    gm->RvAdsOn = !gm->RvAdsOn;
    if (engine::ui::Text* t = text_Debug_RvAds.Get()) t->SetText(engine::ui::Text::Format("RV Ads {0}", TrueFalse(gm->RvAdsOn)));
}

void UIPlay::OnInterAdsOff_OnClick() {
    if (!DebugOn()) return;
    GameManager* gm = GameManager::instance();
    gm->InterAdsOn = !gm->InterAdsOn;
    if (engine::ui::Text* t = text_Debug_InterAds.Get())
        t->SetText(engine::ui::Text::Format("Inter Ads {0}", TrueFalse(gm->InterAdsOn)));
}

void UIPlay::OnQuestClear_OnClick() {
    if (!DebugOn()) return;
    StageManager* sm = StageManager::instance();
    Stage* stage = sm ? sm->CurrentStage() : nullptr;
    // The test completion needs a running stage with its player in it; before that the button does
    // nothing.
    if (!stage || !stage->GetPlayer()) return;
    stage->TestCompleteQuest();
}

void UIPlay::OnAddBadge_OnClick() {
    if (!DebugOn()) return;
    if (UserDataManager* ud = UserDataManager::instance()) ud->SetItemData_Badge(1);
}

void UIPlay::OnAddKey_OnClick() {
    if (!DebugOn()) return;
    if (UserDataManager* ud = UserDataManager::instance()) ud->SetItemData_Key(1);
}

void UIPlay::OnUIOnOff_OnClick() {
    if (!DebugOn()) return;
    if (UIManager* ui = UIManager::instance()) ui->UIOnOff();
}

void UIPlay::OnDebugOff_OnClick() { GameManager::instance()->DebugOff(); }

// Answers two message ids and ignores the others. On enabling, the labels are written before the
// panel appears, so it does not open with old text.
void UIPlay::OnMessage(UIMessage message) {
    if (message.messageID == UIMessageDefine::DisableDebugUI) {
        Show(debugUI, false);
    } else if (message.messageID == UIMessageDefine::EnableDebugUI) {
        WriteDebugLabels();
        Show(debugUI, true);
    }
}

}  // namespace game
