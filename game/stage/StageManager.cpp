/*
 * Keeps one stage live at a time. LoadStage destroys the old stage, settles the new number and
 * starts a coroutine that builds the template after a short wait; until that finishes there is no
 * current stage. The manager also feeds the stage number to the resource and table lookups through
 * callbacks, and a shared set of open screens decides whether the turret may fire.
 */
#include "game/stage/StageManager.h"

#include "engine/scene/Template.h"
#include "game/core/ResourcesManager.h"
#include "game/core/StartupError.h"
#include "game/data/TableDataManager.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/ui/UILobby.h"
#include "game/ui/UIManager.h"

#include <set>

namespace game {

void StageManager::Awake() {
    SceneSingleton<StageManager>::Awake();
    // Tank models are looked up for the stage that is loaded.
    ResourcesManager::currentStageNo = [] { return StageManager::IsInstance() ? StageManager::instance()->currentStageNo : 0; };
    // The table lookups (tank levels, factory and radar rows) read the same stage.
    if (TableDataManager* t = TableDataManager::instance())
        t->gameState.currentStageNo = [] { return StageManager::IsInstance() ? StageManager::instance()->currentStageNo : 0; };
}

void StageManager::OnDestroy() {
    SceneSingleton<StageManager>::OnDestroy();
    // If another manager is the instance by now, the callbacks stay, since they already read from
    // that one.
    if (!IsInstance()) {
        ResourcesManager::currentStageNo = nullptr;
        TableDataManager::instance()->gameState.currentStageNo = nullptr;
    }
}

Player* StageManager::CurrentPlayer() {
    Stage* st = IsInstance() ? instance()->CurrentStage() : nullptr;
    return st ? st->GetPlayer() : nullptr;
}

void StageManager::LoadStage(int stageNo) {
    if (Stage* s = currentStage.Get()) engine::Destroy(s->gameObject());
    // From here until BuildStage sets the new stage, CurrentStage() returns null, so callers must
    // check it.
    currentStage.Reset();
    // The number is clamped to the list: with 5 stages, 0 or -3 loads stage 1 and 9 loads stage 5.
    // An empty list gives 0, which ends the load below.
    int n = stageNo < 2 ? 1 : stageNo;
    if (n > GetStageCount()) n = GetStageCount();
    if (UILobby* lobby = UIManager::IsInstance() ? UIManager::instance()->GetLobbyUI() : nullptr) lobby->SetStageInfo(0, n);
    // Set before the build starts, so lookups made while the stage is built already read the new
    // number.
    currentStageNo = n;
    if (n <= 0) {
        engine::Log::Info("stage null !!!");
        return;
    }
    // Stage numbers start at 1 and the list at 0: stage 3 is stageList[2].
    StartCoroutine(BuildStage(stageList[static_cast<size_t>(n - 1)]));
}

// The template is taken by value so the coroutine holds its own copy across the wait.
engine::Routine StageManager::BuildStage(engine::TemplateRef tpl) {
    co_await engine::WaitGameTime{0.2f};
    engine::InstantiateOptions o;
    o.position = engine::Vec3(0);
    o.rotation = engine::Quat(1, 0, 0, 0);
    engine::GameObject* go = engine::Instantiate(tpl, o);
    if (!go) {
        engine::Log::Info("stage null !!!");
        StartupError::Report("the stage template " + tpl.path + " cannot be built");
        co_return;
    }
    Stage* stage = go->GetComponent<Stage>();
    if (!stage) {
        engine::Log::Info("stage template {} has no Stage component", tpl.path);
        StartupError::Report("the stage template " + tpl.path + " has no Stage component");
        co_return;
    }
    // Must precede Stage::Init: spawn points register their enemies through CurrentStage() and
    // would find none if opened earlier.
    currentStage.Reset(stage);
    stage->Init();
}

namespace {
// Lives outside the manager, so the open screens outlast it. As a set it does not count: a screen
// reported open twice is closed by one report.
std::set<std::string>& OpenScreens() {
    static std::set<std::string> s;
    return s;
}
}  // namespace

void StageManager::SetScreenOpen(const std::string& screen, bool open) {
    if (open)
        OpenScreens().insert(screen);
    else
        OpenScreens().erase(screen);
}
bool StageManager::IsScreenOpen(const std::string& screen) { return OpenScreens().count(screen) != 0; }

bool StageManager::CheckPossibleFire() const {
    // These must match the reported names exactly; a screen not listed here leaves firing allowed.
    static const char* const kHoldFire[] = {"UIPopup_QuestInfo", "UIPopup_Tank", "UIPopup_Shop", "UIPopup_WorldMap",
                                            "UIPopup_Factory", "UIPopup_Market", "UIPopup_SoliderInfo"};
    for (const char* s : kHoldFire)
        if (IsScreenOpen(s)) return false;
    return true;
}

}  // namespace game
