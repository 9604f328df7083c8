/*
 * Runs the play HUD: resets it for a stage, keeps the list of enemy bars, shows floating damage
 * and recovery numbers and times the dodge hint. InitUI destroys the old widgets and fills two
 * pools with idle numbers. Showing a number takes one from the front of its pool, places it and
 * hands it a callback that hides it and puts it back at the end, so numbers in use are not in the
 * pool. MoveAvoidUI brings up the hint and a coroutine takes it down.
 */
#include "game/ui/UIPlay.h"

#include "engine/ui/RectTransform.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/UIMessageProcess.h"
#include "game/data/QuestData.h"
#include "game/quest/UI_QuestInfo.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/play/JoystickRules.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIDamageInfo.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlayerInfo.h"
#include "game/ui/UIRecoveryInfo.h"
#include "game/ui/UI_TankAbilityInfo.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
// The parent itself stays, as new widgets are made under it afterwards.
void DestroyChildren(engine::GameObject* parent) {
    if (!parent) return;
    for (engine::Transform* ch : parent->transform()->children()) engine::Destroy(ch->gameObject());
}
}  // namespace

void UIPlay::Reflect(engine::Fields<UIPlay>& f) {
    f("m_joystick", &UIPlay::m_joystick)("tutorialUI", &UIPlay::tutorialUI)("battleMsg", &UIPlay::battleMsg)(
        "infoBase", &UIPlay::infoBase)("enemyInfoUI", &UIPlay::enemyInfoUI)("playerInfoUI", &UIPlay::playerInfoUI)(
        "damageInfoBase", &UIPlay::damageInfoBase)("damageInfoUI", &UIPlay::damageInfoUI)(
        "recoveryInfoUI", &UIPlay::recoveryInfoUI)("moveUI", &UIPlay::moveUI)("moveAvoidUI", &UIPlay::moveAvoidUI)(
        "btn_Map", &UIPlay::btn_Map);
    f("itemDropInfoUI", &UIPlay::itemDropInfoUI)("buildInfoUI", &UIPlay::buildInfoUI)("btn_ShopUnLock", &UIPlay::btn_ShopUnLock)(
        "btn_ShopUnLockTutorial", &UIPlay::btn_ShopUnLockTutorial)("btn_ShopLock", &UIPlay::btn_ShopLock)(
        "btn_TankUnLock", &UIPlay::btn_TankUnLock)("btn_TankLock", &UIPlay::btn_TankLock)(
        "btn_TankUnLockTutorial", &UIPlay::btn_TankUnLockTutorial)("tankQuestNoti", &UIPlay::tankQuestNoti)(
        "inPlayRv", &UIPlay::inPlayRv)("debugUI", &UIPlay::debugUI)("text_Debug_RvAds", &UIPlay::text_Debug_RvAds)(
        "text_Debug_InterAds", &UIPlay::text_Debug_InterAds)("buttons", &UIPlay::buttons);
}

// The UI root's HUD is preferred; without a root, or when it holds none, the current scene is
// searched. The result is null when that finds nothing, so callers must test it.
UIPlay* UIPlay::instance() {
    if (UIManager::IsInstance())
        if (UIPlay* p = UIManager::instance()->GetPlayUI()) return p;
    engine::Scene* s = engine::Scene::Current();
    return s ? s->FindObjectOfType<UIPlay>(true) : nullptr;
}

void UIPlay::Awake() {
    if (engine::ui::Joystick* j = m_joystick.Get()) ApplyJoystickRules(*j);
    SetActive(debugUI, false);
    UIMessageProcess::instance()->AddListener(UIMessageProcess::OnMessage(this, &UIPlay::OnMessage));
    WireButtons();
}

void UIPlay::InitUI() {
    SetActive(tutorialUI, false);
    SetActive(moveUI, false);
    SetActive(moveAvoidUI, false);
    // The hint's remembered state follows the object, or the next request to show it is lost.
    isMoveUI = false;
    SetBattleMsg("");
    DestroyChildren(infoBase.Get());
    DestroyChildren(damageInfoBase.Get());
    // The handles go together with their objects; otherwise a number from before the reset could
    // be handed out again.
    enemyInfoUIList.clear();
    damageInfoUIList.clear();
    recoveryInfoUIList.clear();
    itemDropInfoUIList.clear();
    if (UIPlayerInfo* p = playerInfoUI.Get()) p->gameObject()->SetActive(false);
    // The offer and the button faces, which the stage-clear case below needs as well.
    OffnPlayRv();
    SetShopAndTankFaces();
    SetActive(btn_ShopUnLockTutorial, false);
    SetActive(btn_TankUnLockTutorial, false);
    SetActive(tankQuestNoti, false);

    StageManager* sm = StageManager::instance();
    // After a stage clear the map button stays hidden and the pools stay empty; a number asked for
    // then is made singly by TakeFromPool.
    if (sm && sm->stageClear) {
        SetActive(btn_Map, false);
        return;
    }
    SetActive(btn_Map, true);
    engine::Transform* base = damageInfoBase ? damageInfoBase->transform() : nullptr;
    // The last argument only carries a type: the null pointer is never read, and T is the
    // component looked for on each copy.
    auto fill = [base](const engine::TemplateRef& tpl, auto& pool, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        for (int i = 0; i < kPoolSize; ++i) {
            engine::GameObject* go = engine::Instantiate(tpl, engine::InstantiateOptions::Under(base));
            // A template that yields no object ends the fill, as further tries would use the same
            // template.
            if (!go) return;
            // Idle numbers are kept inactive; TakeFromPool activates them when they are taken.
            go->SetActive(false);
            if (T* c = go->GetComponent<T>()) pool.emplace_back(c);
        }
    };
    fill(damageInfoUI, damageInfoUIList, static_cast<UIDamageInfo*>(nullptr));
    fill(recoveryInfoUI, recoveryInfoUIList, static_cast<UIRecoveryInfo*>(nullptr));
}

void UIPlay::HoldJoystick() {
    if (engine::ui::Joystick* j = m_joystick.Get()) {
        // The stick is released before it is hidden, so a drag in progress ends here and does not
        // carry over to the next showing.
        j->OnPointerUp();
        j->gameObject()->SetActive(false);
    }
}

void UIPlay::ShowJoystick() {
    if (engine::ui::Joystick* j = m_joystick.Get()) j->gameObject()->SetActive(true);
}

// Brings back the joystick that HoldJoystick hides, along with the quest and ability panels.
void UIPlay::StartPlay() {
    ShowJoystick();
    UI_QuestInfo::SetActive(true);
    UI_TankAbilityInfo::SetActive(true);
}

void UIPlay::AddEnemyInfoUI(UIEnemyInfo* ui) {
    if (!ui) return;
    // Adding a bar that is already listed changes nothing, so each bar has one entry.
    for (auto& r : enemyInfoUIList)
        if (r.Get() == ui) return;
    if (infoBase) ui->transform()->SetParent(infoBase->transform(), false);
    // Set after the change of parent, so the bar has local scale 1 under its new parent whatever
    // it had before.
    ui->transform()->SetLocalScale(engine::Vec3(1));
    enemyInfoUIList.emplace_back(ui);
}

// Takes the bar off the list only; its object is neither hidden nor destroyed here. A bar that is
// not listed is ignored.
void UIPlay::RemoveEnemyInfoUI(UIEnemyInfo* ui) {
    auto it = std::find_if(enemyInfoUIList.begin(), enemyInfoUIList.end(), [ui](auto& r) { return r.Get() == ui; });
    if (it != enemyInfoUIList.end()) enemyInfoUIList.erase(it);
}

// UI nodes live in screen pixels: a screen point is the world point of the UI. A widget
// with a rectangle is placed through it, as the layout would otherwise lay a bare world
// position back onto its anchor, the screen centre.
void UIPlay::PlaceAtScreenPoint(engine::Transform* t, const engine::Vec3& screenPos) const {
    auto* rt = t->gameObject()->GetComponent<engine::ui::RectTransform>();
    engine::Transform* parent = t->parent();
    auto* parentRt = parent ? parent->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::Vec2 local{0, 0};
    // The point is converted into the parent's space, so the parent needs a rectangle as well. If
    // either rectangle is missing or the conversion fails, the plain position below is used, with
    // z at 0.
    if (rt && parentRt && parentRt->ScreenPointToLocal({screenPos.x, screenPos.y}, local)) {
        rt->SetLocalPoint(local);
        return;
    }
    t->SetPosition(engine::Vec3(screenPos.x, screenPos.y, 0));
}

namespace {
// Takes the first idle number of `pool`, or makes a new one when the pool is empty.
template <class T>
T* TakeFromPool(std::vector<engine::Ref<T>>& pool, const engine::TemplateRef& tpl, engine::GameObject* base) {
    while (!pool.empty()) {
        // Each entry is taken out before it is tested, so handles of destroyed numbers are thrown
        // away on the way: from one dead and one live entry the live one is returned, and neither
        // stays in the pool.
        T* c = pool.front().Get();
        pool.erase(pool.begin());
        if (c) {
            c->gameObject()->SetActive(true);
            return c;
        }
    }
    // A number made here goes into the pool when its rise is over, so a burst of hits can leave
    // the pool larger than kPoolSize.
    engine::GameObject* go = engine::Instantiate(tpl, engine::InstantiateOptions::Under(base ? base->transform() : nullptr));
    return go ? go->GetComponent<T>() : nullptr;
}

// What a floating number does when its rise is over: hides and goes back to the HUD's
// `pool`, when both still exist.
template <class T>
std::function<void()> BackToPool(UIPlay* hud, std::vector<engine::Ref<T>> UIPlay::*pool, T* number) {
    // The pool is named by a member pointer, not a reference, so it is reached only after the HUD
    // is known to exist.
    return [self = engine::Ref<UIPlay>(hud), num = engine::Ref<T>(number), pool] {
        UIPlay* h = self.Get();
        T* n = num.Get();
        if (!h || !n) return;
        n->gameObject()->SetActive(false);
        (h->*pool).emplace_back(n);
    };
}
}  // namespace

void UIPlay::ShowDamageUI(bool isPlayer, int damage, int dir, const engine::Vec3& screenPos) {
    UIDamageInfo* info = TakeFromPool(damageInfoUIList, damageInfoUI, damageInfoBase.Get());
    if (!info) return;
    // A reused number still stands where its last showing left it, so it is moved before SetDamage
    // starts the new one.
    PlaceAtScreenPoint(info->transform(), screenPos);
    info->SetDamage(isPlayer, std::to_string(damage), dir, BackToPool(this, &UIPlay::damageInfoUIList, info));
}

void UIPlay::ShowRecoveryUI(bool isPlayer, float recovery, int dir, const engine::Vec3& screenPos) {
    UIRecoveryInfo* info = TakeFromPool(recoveryInfoUIList, recoveryInfoUI, damageInfoBase.Get());
    if (!info) return;
    PlaceAtScreenPoint(info->transform(), screenPos);
    // One decimal is kept, unlike the whole damage numbers: 5 shows as "5.0" and 12.34 as "12.3".
    info->SetRecovery(isPlayer, fmt::format("{:.1f}", recovery), dir, BackToPool(this, &UIPlay::recoveryInfoUIList, info));
}

void UIPlay::MoveUIOnOff(bool isActive) {
    // Callers may repeat a request freely; the object is switched only when the state changes.
    if (isActive == isMoveUI) return;
    isMoveUI = isActive;
    SetActive(moveUI, isActive);
}

// The dodge hint is a lesson of the first stage's first quests only.
void UIPlay::MoveAvoidUI(bool isActive) {
    StageManager* sm = StageManager::instance();
    // This holds for hiding as well as showing: from stage 2 on the call changes nothing, and
    // InitUI is what hides the hint.
    if (sm && sm->currentStageNo > 1) return;
    engine::GameObject* hint = moveAvoidUI.Get();
    // Hiding comes before the quest tests, so none of them can keep the hint up.
    if (!isActive) {
        if (hint) hint->SetActive(false);
    } else if (hint && hint->activeSelf()) {
        // A hint that is already up is not started over; it only gets a timer if none is running.
        EnsureMoveAvoidTimer();
        return;
    }
    Stage* stage = sm ? sm->CurrentStage() : nullptr;
    // Without a stage or a current quest these tests are skipped. Otherwise the quest needs an
    // Index of at most 3 and a completion record, and Index 3 passes only while incomplete: a
    // completed quest with Index 2 still lets the hint show, one with Index 3 does not.
    if (const QuestData* q = stage ? stage->questCurrentData : nullptr) {
        if (q->Index > 3) return;
        UserDataManager* ud = UserDataManager::instance();
        const QuestCompleteData* done = ud ? ud->GetQuestCompleteData(q->StageNo, q->Id) : nullptr;
        if (!done) return;
        if (done->isComplete && q->Index == 3) return;
    }
    if (!hint) return;
    hint->SetActive(isActive);
    moveAvoidOff_ = StartCoroutine(MoveAvoidUIOff(MoveAvoidLength()));
}

// The hint stays up for one run of its clip. Without a hint or an Animation the length is 0, which
// leaves no time to wait.
float UIPlay::MoveAvoidLength() const {
    engine::GameObject* hint = moveAvoidUI.Get();
    auto* ani = hint ? hint->GetComponent<engine::Animation>() : nullptr;
    return ani ? ani->Length(ani->clip) : 0.f;
}

// Covers a hint that is up while its timer has stopped, which would otherwise stay on screen. The
// new timer runs the full clip length, not what was left of the old one.
void UIPlay::EnsureMoveAvoidTimer() {
    engine::GameObject* hint = moveAvoidUI.Get();
    if (hint && hint->activeSelf() && !moveAvoidOff_.IsRunning()) moveAvoidOff_ = StartCoroutine(MoveAvoidUIOff(MoveAvoidLength()));
}

// When the HUD is switched on again, a hint that was left up gets a timer here.
void UIPlay::OnEnable() { EnsureMoveAvoidTimer(); }

engine::Routine UIPlay::MoveAvoidUIOff(float waitTime) {
    co_await engine::WaitGameTime{waitTime};
    SetActive(moveAvoidUI, false);
}

// An empty string blanks the line, which is how InitUI clears the last stage's message.
void UIPlay::SetBattleMsg(const std::string& msg) {
    if (engine::ui::Text* t = battleMsg.Get()) t->SetText(msg);
}

}  // namespace game
