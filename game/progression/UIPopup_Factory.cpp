/*
 * Shows the factory either as a build page with its price or as the finished building with the
 * tank, its experience bar and the upgrade rows, as the saved building record decides. Initialize
 * picks the page and creates the rows once; RefreshRows then refills them from the saved levels.
 * AddExp expects the experience to be saved already and works back from the new total to find
 * where the bar started. When a level is crossed, pendingLevelUp marks the level-up still owed to
 * the player: LevelUpRoll delivers it once the bar is full, or OnPopupDisabled if the screen goes
 * first.
 */
#include "game/progression/UIPopup_Factory.h"

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/core/ResourcesManager.h"
#include "game/data/TableDataManager.h"
#include "game/play/AniEvent.h"
#include "game/play/CharacterFace.h"
#include "game/play/Player.h"
#include "game/play/TankCharacter.h"
#include "game/play/TankRange.h"
#include "game/progression/BuildingScreen.h"
#include "game/ui/ButtonWire.h"
#include "game/stage/BuildPurchase.h"
#include "game/progression/UIListItem_Factory.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"
#include "game/ui/tween/RollingSlider.h"

namespace game {

namespace {

// Both the creation of the rows and their refill walk this array, so its order is the order on
// screen and ties row k to type k.
constexpr FactoryUpgradeType kRowTypes[] = {FactoryUpgradeType::Hp, FactoryUpgradeType::Damage,
                                            FactoryUpgradeType::FireSpeed, FactoryUpgradeType::Cargo,
                                            FactoryUpgradeType::Speed};

using BuildingScreen::Show;

int SavedExp() { return UserDataManager::instance()->tankData.exp; }

void LevelUpPlayer() {
    if (Stage* stage = BuildingScreen::CurrentStage())
        if (Player* p = stage->GetPlayer()) p->LevelUp();
}

}  // namespace

void TankUIInfo::Reflect(engine::Fields<TankUIInfo>& f) {
    f("Level", &TankUIInfo::Level)("pos", &TankUIInfo::pos)("scale", &TankUIInfo::scale)("rot", &TankUIInfo::rot);
}

// Members missing from this list, such as the row list, buildData, tank and pendingLevelUp, are
// filled at run time.
void UIPopup_Factory::Reflect(engine::Fields<UIPopup_Factory>& f) {
    f("tr_Tank", &UIPopup_Factory::tr_Tank)("tankUIInfos", &UIPopup_Factory::tankUIInfos)(
        "slider_Exp", &UIPopup_Factory::slider_Exp)("text_Level", &UIPopup_Factory::text_Level)(
        "levelUpEffect", &UIPopup_Factory::levelUpEffect)("build", &UIPopup_Factory::build)(
        "factory", &UIPopup_Factory::factory)("listItem_Factory", &UIPopup_Factory::listItem_Factory)(
        "grid", &UIPopup_Factory::grid)("text_BuildPrice", &UIPopup_Factory::text_BuildPrice)(
        "btn_Build", &UIPopup_Factory::btn_Build)("btn_Close", &UIPopup_Factory::btn_Close)(
        "rollingSlider", &UIPopup_Factory::rollingSlider);
}

void UIPopup_Factory::Awake() {
    WireButton(this, btn_Build.Get(), &UIPopup_Factory::Build_OnClick);
    WireButton(this, btn_Close.Get(), &UIPopup_Factory::Close_OnClick);
}

void UIPopup_Factory::Start() {
    Show(levelUpEffect, false);
    Initialize();
}

void UIPopup_Factory::Refresh() { Initialize(); }

// Can be repeated on an open screen: the rows are created only while the list is empty, and later
// calls just switch the page and refill. The rows are made on the build page too, so they are
// ready when the factory stands.
void UIPopup_Factory::Initialize() {
    if (UserDataManager::instance()->IsBuildingData("Factory")) {
        Show(build, false);
        Show(factory, true);
        SetTankInfo();
    } else {
        Show(factory, false);
        Show(build, true);
        SetBuildInfo();
    }
    if (uIListItem_FactoryList.empty() && !listItem_Factory.empty()) {
        for (FactoryUpgradeType type : kRowTypes) {
            engine::GameObject* go = engine::Instantiate(listItem_Factory, engine::InstantiateOptions::Under(grid.Get()));
            UIListItem_Factory* row = go ? go->GetComponent<UIListItem_Factory>() : nullptr;
            // The same template serves each type, so one failure ends the loop. The stray object
            // is destroyed so that it does not stay in the grid, and an empty list lets the next
            // Initialize try again.
            if (!row) {
                engine::Log::Info("listItem_Factory null !!!");
                if (go) engine::Destroy(go);
                break;
            }
            go->SetName(std::string("UIListItem_Factory_") + std::string(engine::EnumName(type)));
            go->transform()->SetLocalScale(engine::Vec3(1));
            uIListItem_FactoryList.emplace_back(row);
        }
    }
    RefreshRows();
}

// Also called by a row shortly after its purchase, which updates the other rows' buttons to the
// gold that is left. Rows that no longer exist are skipped.
void UIPopup_Factory::RefreshRows() {
    UserDataManager* ud = UserDataManager::instance();
    for (size_t k = 0; k < uIListItem_FactoryList.size() && k < std::size(kRowTypes); ++k)
        if (UIListItem_Factory* row = uIListItem_FactoryList[k].Get()) row->InitInfo(kRowTypes[k], ud->GetFactoryDataLevel(kRowTypes[k]));
}

// The price depends on the stage being played. Without a table row the label keeps its text and
// only a log line is written.
void UIPopup_Factory::SetBuildInfo() {
    const TableDataManager* tables = TableDataManager::instance();
    buildData = tables ? tables->GetBuildData(StageManager::instance()->currentStageNo, BuildType::Factory) : nullptr;
    if (!buildData) {
        engine::Log::Info("buildData null !!! : Factory");
        return;
    }
    if (engine::ui::Text* t = text_BuildPrice.Get()) t->SetText(std::to_string(buildData->Price));
}

void UIPopup_Factory::Build_OnClick() { BuildPurchase::Buy(BuildType::Factory, build.Get()); }

// The bar runs in absolute experience, not in a fraction: with a range of 100 to 200, a total of
// 150 stands at the middle. Callers set the range before the value.
void UIPopup_Factory::SetRange(const TankLevelData& row) {
    if (engine::ui::Slider* s = slider_Exp.Get()) {
        s->minValue = static_cast<float>(row.MinExp);
        s->maxValue = static_cast<float>(row.MaxExp);
    }
}

// Finds the level from the saved experience rather than from a stored level number. A level of 0
// at the end means that neither lookup gave a row, and then no tank is shown.
void UIPopup_Factory::SetTankInfo() {
    const TableDataManager* tables = TableDataManager::instance();
    const int exp = SavedExp();
    int level = 0;
    if (const TankLevelData* row = tables->GetTankLevelData(exp)) {
        level = row->Level;
        if (engine::ui::Text* t = text_Level.Get()) t->SetText(std::to_string(row->Level));
        SetRange(*row);
        if (engine::ui::Slider* s = slider_Exp.Get()) s->SetValueWithoutNotify(static_cast<float>(exp));
        // Has to come after the range and value above, because at the top level it replaces both.
        LastLevel();
    } else if (const TankLevelData* last = tables->GetTankLastLevelData()) {
        // Experience beyond the table: the last level, its bar full.
        level = last->Level;
        if (engine::ui::Text* t = text_Level.Get()) t->SetText(std::to_string(last->Level));
        SetRange(*last);
        if (engine::ui::Slider* s = slider_Exp.Get()) s->SetValueWithoutNotify(static_cast<float>(last->MaxExp));
    }
    // A model already on show is kept, so a refresh does not rebuild it; a level-up swaps it
    // through ShowTank.
    if (!tank && level > 0) ShowTank(level);
}

// At the top level there is nothing left to fill, so the bar is set to 1 on a scale of 0 to 1 and
// looks full whatever the experience.
void UIPopup_Factory::LastLevel() {
    if (!TableDataManager::instance()->IsTankMaxLevel()) return;
    if (engine::ui::Slider* s = slider_Exp.Get()) {
        s->minValue = 0;
        s->maxValue = 1;
        s->SetValueWithoutNotify(1);
    }
}

// The old model goes and the handle is cleared before anything can fail. A missing template or
// parent therefore leaves no tank, and SetTankInfo will try again at its next run.
void UIPopup_Factory::ShowTank(int level) {
    if (engine::GameObject* old = tank.Get()) engine::Destroy(old);
    tank.Reset();
    ResourcesManager* res = ResourcesManager::instance();
    engine::TemplateRef tpl = res ? res->GetTank(level) : engine::TemplateRef{};
    engine::Transform* parent = tr_Tank.Get();
    if (tpl.empty() || !parent) {
        engine::Log::Info("tank null !!! : {}", level);
        return;
    }
    engine::GameObject* model = engine::Instantiate(tpl, engine::InstantiateOptions::Under(parent));
    if (!model) return;
    tank.Reset(model);
    tankLevel = level;
    if (auto* ani = model->GetComponentInChildren<engine::Animation>(true)) ani->Play();
    if (auto* face = model->GetComponentInChildren<CharacterFace>(true)) {
        face->SetFace(FaceType::Attack);
        face->gameObject()->SetActive(UIManager::instance()->IsChOn());
    }
    if (auto* rider = model->GetComponentInChildren<TankCharacter>(true)) rider->gameObject()->SetActive(UIManager::instance()->IsChOn());
    // A model on show takes no hits, raises no animation events and draws no range ring.
    for (auto* c : model->GetComponentsInChildren<engine::Collider>(true)) engine::DestroyImmediate(c);
    for (auto* e : model->GetComponentsInChildren<AniEvent>(true)) engine::DestroyImmediate(e);
    // Here the whole object is removed, while the two loops above take only the component and
    // leave its object in the model.
    for (auto* r : model->GetComponentsInChildren<TankRange>(true)) engine::DestroyImmediate(r->gameObject());
    // The first entry for the level wins. Without one the model keeps the placement it was created
    // with.
    for (const TankUIInfo& info : tankUIInfos) {
        if (info.Level != level) continue;
        model->transform()->SetLocalPosition(info.pos);
        model->transform()->SetLocalScale(info.scale);
        model->transform()->SetLocalEulerAngles(info.rot);
        break;
    }
    model->SetLayerRecursively(UIManager::NameToLayer("UI"));
}

// Say 50 was added and 130 is now saved: the bar started at 80. If both lie in one level it rolls
// from 80 to 130. If a level ends at 100, it rolls from 80 to 100 here, and LevelUpRoll continues
// from the new level's minimum to 130.
void UIPopup_Factory::AddExp(int addExp) {
    const TableDataManager* tables = TableDataManager::instance();
    const int exp = SavedExp();
    const TankLevelData* now = tables->GetTankLevelData(exp);
    const TankLevelData* before = tables->GetTankLevelData(exp - addExp);
    if (!before) return;  // the bar was already past the table: nothing to roll
    SetRange(*before);
    RollingSlider* roll = rollingSlider.Get();
    // The gain went past the end of the table: the old level's bar is simply filled, with no roll
    // and no level-up.
    if (!now) {
        if (engine::ui::Slider* s = slider_Exp.Get()) s->SetValueWithoutNotify(static_cast<float>(before->MaxExp));
        return;
    }
    if (now->Level <= before->Level) {
        if (roll) roll->PlayToTime(exp - addExp, exp);
        return;
    }
    // A gain across several levels also rolls just the old bar to its end and then goes straight
    // to the final level's range.
    if (roll) roll->PlayToTime(exp - addExp, before->MaxExp);
    Show(levelUpEffect, false);
    // Set before the routine starts, so that closing the screen at any point of the wait finds the
    // level-up still owed.
    pendingLevelUp = true;
    StartCoroutine(LevelUpRoll(now->Level, exp));
}

// Waits as long as the rolling bar takes, so the effect and the new model appear when the old
// range is full. Without a rolling bar the wait is zero.
engine::Routine UIPopup_Factory::LevelUpRoll(int level, int exp) {
    RollingSlider* roll = rollingSlider.Get();
    co_await engine::WaitGameTime{roll ? roll->DurinTime() : 0.f};
    Show(levelUpEffect, true);
    ShowTank(level);
    // Cleared before the player is levelled, so that a later close does not grant the same level
    // again.
    pendingLevelUp = false;
    LevelUpPlayer();
    if (engine::ui::Text* t = text_Level.Get()) t->SetText(std::to_string(level));
    if (const TankLevelData* now = TableDataManager::instance()->GetTankLevelData(exp)) {
        SetRange(*now);
        // The handle is read again instead of reusing roll, because the object may have been
        // destroyed during the wait.
        if (RollingSlider* r = rollingSlider.Get()) r->PlayToTime(now->MinExp, exp);
    }
    LastLevel();
}

// Without the test each close would level up the tank. The flag is cleared first, and only the
// player is changed, as the model and bar are no longer on view.
void UIPopup_Factory::OnPopupDisabled() {
    if (!pendingLevelUp) return;
    pendingLevelUp = false;
    LevelUpPlayer();
}

// Camera and target indicator are handed back to play before the screen hides; either step is
// skipped when its owner does not exist.
void UIPopup_Factory::Close_OnClick() {
    if (CameraController* cam = CameraController::instance()) cam->OnEnterBuild(false);
    if (UIPlay* play = UIPlay::instance()) play->SetOnOffTargetIndicator();
    SetActive(false);
}

}  // namespace game
