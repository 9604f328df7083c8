/*
 * Shows a building either standing or as an empty plot, as the save dictates, and keeps its screen
 * labels placed over it. Init may run many times: isBuild remembers that the building was already
 * seen standing, so the construction sequence plays once, for a new purchase. That sequence clears
 * the screen, plays the clip and ends in BuildEnd, which returns the controls and reports the
 * quest. LateUpdate then moves the labels, and OnDestroy removes them.
 */
#include "game/stage/StageBuild.h"

#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CommonFunc.h"
#include "game/data/QuestData.h"
#include "game/quest/QuestRules.h"
#include "game/progression/UIPopup_Factory.h"
#include "game/progression/UIPopup_Radar.h"
#include "game/quest/UI_QuestInfo.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPopup_Market.h"
#include "game/ui/UI_BuildInfo.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

// Clips are looked up by these names, so the Animation on a repair station's building object has
// to carry both.
constexpr const char* kRepairIdle = "Build_Repair_Idle";
constexpr const char* kRepairAttack = "Build_Repair_Attack";

// Ignores null, so parts a building does not have need no check by the caller, and touches the
// active flag just when it changes, so repeated Init calls do not toggle anything.
void SetShown(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void ShowJoystick(bool on) {
    if (UIPlay* hud = UIPlay::instance())
        if (engine::ui::Joystick* stick = hud->Joystick()) SetShown(stick->gameObject(), on);
}

void QuestInfoOnOff(bool on) {
    if (UI_QuestInfo* info = UI_QuestInfo::GetInst()) info->InfoOnOff(on);
}

// The stage this building stands in; a building placed on its own answers to the played one.
Stage* PlayStage(const engine::Component* self) {
    if (Stage* s = self->GetComponentInParent<Stage>()) return s;
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    return sm ? sm->CurrentStage() : nullptr;
}

std::string Upper(std::string s) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char may hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

void StageBuild::Reflect(engine::Fields<StageBuild>& f) {
    f("BuildType", &StageBuild::buildType)("building", &StageBuild::building)("notBuilding", &StageBuild::notBuilding)(
        "range", &StageBuild::range)("addPos", &StageBuild::addPos)("nameSign", &StageBuild::nameSign)(
        "signPos", &StageBuild::signPos);
}

// The save knows buildings by enumerator name, so renaming one would make existing purchases
// impossible to find.
bool StageBuild::IsBuilt() const {
    return UserDataManager::instance()->IsBuildingData(engine::EnumName(buildType));
}

bool StageBuild::IsBuildQuestTarget() const {
    const Stage* stage = PlayStage(this);
    const QuestData* q = stage ? stage->questCurrentData : nullptr;
    // Type None is ruled out first, so a building without a type cannot match a goal that maps to
    // None.
    return q && q->QuestType == QuestType::Build && buildType != BuildType::None &&
           QuestRules::GoalBuilding(q->QuestGoalType) == buildType;
}

// Reads the save afresh and sets every part to match, whatever was shown before. isBuildNow
// separates a purchase from a load: after Init(false) on a standing building, a later Init(true)
// finds isBuild set and plays nothing.
void StageBuild::Init(bool isBuildNow) {
    Stage* stage = PlayStage(this);
    if (IsBuilt()) {
        if (buildType == BuildType::Market && stage) stage->_isMarketOpen = true;
        SetName(Upper(engine::EnumName(buildType)));
        SetShown(building.Get(), true);
        SetShown(notBuilding.Get(), false);
        if (isBuildNow && !isBuild) {
            // The default time holds when there is no Animation or its clip is missing. Otherwise
            // the clip's own length is used, so BuildEnd resumes when the animation is over.
            float t = kDefaultBuildTime;
            engine::GameObject* b = building.Get();
            if (auto* anim = b ? b->GetComponent<engine::Animation>() : nullptr) {
                if (!anim->clip.empty() && anim->GetClip(anim->clip)) {
                    anim->Play();
                    t = anim->Length(anim->clip);
                }
            }
            // Set before the coroutine starts, so another Init(true) during construction cannot
            // launch a second sequence.
            isBuild = true;
            // From here until BuildEnd clears building_, no interstitial is asked for.
            UIPlay* hud = UIPlay::instance();
            if (hud) hud->MoveAvoidUI(false);
            QuestInfoOnOff(false);
            if (hud) hud->SetOnOffTargetIndicator();
            building_ = true;
            StartCoroutine(BuildEnd(t));
        } else {
            isBuild = true;
        }
        // A standing building no longer invites a purchase, so its label and the marked range go.
        // Clearing the reference keeps LateUpdate and OnDestroy off the destroyed label.
        if (UI_BuildInfo* label = uiBuildInfo.Get()) engine::Destroy(label->gameObject());
        uiBuildInfo.Reset();
        if (engine::Transform* r = range.Get()) SetShown(r->gameObject(), false);
        return;
    }

    // An empty name hides an existing sign and does not create one for a bare plot.
    SetName("");
    SetShown(building.Get(), false);
    SetShown(notBuilding.Get(), true);
    if (IsBuildQuestTarget()) {
        // The market counts as open as soon as the quest asks for it, before it is bought.
        if (buildType == BuildType::Market && stage) stage->_isMarketOpen = true;
        if (engine::Transform* r = range.Get()) SetShown(r->gameObject(), true);
        // An existing label is kept, so repeated calls while the quest runs do not stack up
        // copies.
        if (!uiBuildInfo) {
            UIPlay* hud = UIPlay::instance();
            engine::GameObject* go = hud ? engine::Instantiate(hud->BuildInfoUI()) : nullptr;
            if (UI_BuildInfo* label = go ? go->GetComponent<UI_BuildInfo>() : nullptr) {
                label->SetInfo(buildType);
                uiBuildInfo.Reset(label);
                // The HUD needs no second test here: without it nothing would have been
                // instantiated and label would be null.
                hud->SetBuildInfoUI(label);
            } else if (go) {
                engine::Log::Info("UI_BuildInfo null !!! : {}", engine::EnumName(buildType));
                engine::Destroy(go);
            }
        }
    } else if (engine::Transform* r = range.Get()) {
        SetShown(r->gameObject(), false);
    }
}

// Waits out the animation, refreshes the matching screen if one exists and returns the joystick.
// After a further pause the quest is checked before its panel comes back, and building_ is cleared
// last, so the whole sequence counts as construction.
engine::Routine StageBuild::BuildEnd(float t) {
    co_await engine::WaitGameTime{t};
    switch (buildType) {
        case BuildType::Market:
            if (UIPopup_Market* m = UIPopup_Market::GetInst()) m->Refresh();
            ShowJoystick(true);
            break;
        case BuildType::Factory:
            if (UIPopup_Factory* f = UIPopup_Factory::GetInst()) f->Refresh();
            ShowJoystick(true);
            break;
        case BuildType::Radar:
            // The reveal opens the radar's first area and gives the joystick back at its end;
            // it needs no open screen, since the player may have closed it while the radar went up.
            UIPopup_Radar::BuildRadar();
            break;
        default: ShowJoystick(true); break;
    }
    co_await engine::WaitGameTime{kQuestDelay};
    // Interstitials may be asked for again from here.
    if (IsBuildQuestTarget())
        if (Stage* stage = PlayStage(this)) stage->CheckQuest(1, true);
    QuestInfoOnOff(true);
    building_ = false;
}

void StageBuild::PlayRepairAni() {
    if (buildType != BuildType::Repair) return;
    engine::GameObject* b = building.Get();
    if (auto* anim = b ? b->GetComponent<engine::Animation>() : nullptr) anim->Play(kRepairAttack);
}

// Stopping means playing the idle clip; the Animation itself is not halted.
void StageBuild::StopRepairAni() {
    if (buildType != BuildType::Repair) return;
    engine::GameObject* b = building.Get();
    if (auto* anim = b ? b->GetComponent<engine::Animation>() : nullptr) anim->Play(kRepairIdle);
}

// ---------------------------------------------------------------- screen labels

void StageBuild::EnsureNameSign() {
    // Creates the sign once, on the first name to be shown. When the HUD is not there yet nothing
    // is stored, so the next SetName tries again.
    if (signRoot_ || nameSign.empty()) return;
    UIPlay* hud = UIPlay::instance();
    if (!hud) return;
    engine::GameObject* go = engine::Instantiate(nameSign);
    if (!go) return;
    signRoot_.Reset(go);
    text_Name.Reset(go->GetComponentInChildren<engine::ui::Text>(true));
    hud->SetBuildNameUI(go);
}

void StageBuild::SetName(const std::string& name) {
    // The sign has to exist before the text is set, since text_Name is found inside it.
    if (!name.empty()) EnsureNameSign();
    if (engine::ui::Text* t = text_Name.Get()) t->SetText(name.empty() ? name : engine::ui::Text::Format("{0}", name));
    SetShown(signRoot_.Get(), !name.empty());
}

// The offset is added after projection, in UI units, so a label keeps the same screen shift
// however far the camera is. Widgets without a RectTransform are placed through their plain
// transform at depth 0.
void StageBuild::Follow(engine::GameObject* widget, const engine::Vec3& world, engine::Vec2 offset) {
    UIManager* root = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    engine::Vec2 p = CommonFunc::WorldToUISpace(engine::Camera::main(), root ? root->Canvas() : nullptr, world) + offset;
    if (auto* rt = widget->GetComponent<engine::ui::RectTransform>())
        rt->SetLocalPoint(p);
    else
        widget->transform()->SetLocalPosition(engine::Vec3(p, 0));
}

// Hidden labels are skipped, which saves their projection. The info label follows the range marker
// shifted by addPos; the sign follows signPos, or the building itself when none is set.
void StageBuild::LateUpdate() {
    engine::Transform* r = range.Get();
    UI_BuildInfo* label = uiBuildInfo.Get();
    if (r && label && label->gameObject()->activeInHierarchy()) Follow(label->gameObject(), r->position(), addPos);
    engine::GameObject* sign = signRoot_.Get();
    if (sign && sign->activeSelf()) {
        engine::Transform* at = signPos ? signPos.Get() : transform();
        Follow(sign, at->position(), engine::Vec2(0));
    }
}

// Both labels were instantiated without this building as their parent, so they would outlive it on
// screen if not destroyed here.
void StageBuild::OnDestroy() {
    if (UI_BuildInfo* label = uiBuildInfo.Get()) engine::Destroy(label->gameObject());
    if (engine::GameObject* sign = signRoot_.Get()) engine::Destroy(sign);
}

}  // namespace game
