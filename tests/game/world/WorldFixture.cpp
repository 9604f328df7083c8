/*
 * Boots a whole game for each test, hands out pointers into its live stage, and shuts it all down
 * again. SetUp leaves a game in play, and the helpers then change the stage directly and call Run,
 * since the game only moves on when frames are run. Time limits here count simulated frames rather
 * than clock time. Lookups start from the current stage and give null or an empty list when there
 * is none.
 */
#include "WorldFixture.h"

#include "support/HeadlessGame.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/quest/UIPopup_QuestInfo.h"
#include "game/quest/UI_QuestInfo.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/TimeManager.h"
#include "game/core/UIMessageProcess.h"
#include "game/data/CSVReader.h"
#include "game/enemy/Enemy.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageGroup.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIManager.h"

#include <cstdlib>

namespace worldtest {

namespace {
// The managers live as long as their scene; a finished game leaves them unable to come back
// (quitting forbids creation), so each test starts them afresh.
void ResetManagers() { support::ResetGameManagers(); }
}  // namespace

void WorldTest::SetUp() {
    ResetManagers();
    engine::Physics::ResetLayerCollisions();
    // The folder comes before the game because the game's options take its path.
    data_ = std::make_unique<TempFolder>();
    game_ = std::make_unique<app::GameApp>(support::HeadlessGameOptions(data_->path(), 7));
    ASSERT_TRUE(game_->Boot());
    ASSERT_TRUE(RunUntil([] { return game::GamePlayManager::IsInstance() && game::GamePlayManager::instance()->startPlay; }, 10))
        << "play did not start";
    ASSERT_NE(stage(), nullptr);
}

void WorldTest::ReadQuestIntro() {
    auto popup = [] { return game::UIPopup_QuestInfo::GetActive() ? game::UIPopup_QuestInfo::GetInst() : nullptr; };
    // A failed ASSERT leaves only this helper; the calling test carries on unless it checks for
    // the failure.
    ASSERT_TRUE(RunUntil([&] { return popup() != nullptr; }, 3)) << "the first quest was not announced";
    popup()->Start_OnClick();
    ASSERT_TRUE(RunUntil([&] { return popup() == nullptr; }, 2));
}

void WorldTest::TearDown() {
    // The game goes first, while its managers and store still exist; the folder goes last, once
    // the store in it is closed.
    game_.reset();
    support::ReleaseHeadlessGame();
    data_.reset();
}

void WorldTest::Run(float seconds) {
    // Rounds to the nearest whole frame, so 0.8 s gives 48 frames. The loop runs at least one,
    // even for 0 seconds.
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < std::max(frames, 1); ++i) game_->Frame(kFrame);
}

void WorldTest::ReloadWithRadar(int level) {
    game::UserDataManager* ud = game::UserDataManager::instance();
    ud->radarData.level = level;
    ud->SaveRadarData();
    game::GamePlayManager* gm = game::GamePlayManager::instance();
    // Read before LoadStage, so the wait below ends on a new start and not on the one already
    // counted.
    int started = gm->startPlayCount;
    gm->LoadStage();
    ASSERT_TRUE(RunUntil([&] { return gm->startPlayCount > started && stage(); }, 5)) << "the stage was not rebuilt";
    Run(0.6f);
}

void WorldTest::LeaveLastQuestToClaim() {
    game::UserDataManager* ud = game::UserDataManager::instance();
    const int stageNo = ud->PlayStage();
    int last = 0;
    // The highest id is found in a pass of its own, so the records may be in any order.
    for (game::QuestCompleteData& r : ud->questData.QuestCompleteDatas)
        if (r.stage == stageNo) last = std::max(last, r.id);
    for (game::QuestCompleteData& r : ud->questData.QuestCompleteDatas) {
        if (r.stage != stageNo) continue;
        r.isStart = r.isComplete = true;
        // With ids 1, 2 and 3, the first two become claimed and 3 stays unclaimed.
        r.isGetReward = r.id != last;
    }
    ud->SaveQuestData();
    if (game::UI_QuestInfo* panel = game::UI_QuestInfo::GetInst()) panel->Refresh();
}

game::Stage* WorldTest::stage() const {
    return game::StageManager::IsInstance() ? game::StageManager::instance()->CurrentStage() : nullptr;
}

game::Player* WorldTest::player() const {
    game::Stage* s = stage();
    return s ? s->GetPlayer() : nullptr;
}

// Filters by type alone, so dead enemies are included; entries whose object is gone are skipped.
std::vector<game::Enemy*> WorldTest::Enemies(int enemyType) const {
    std::vector<game::Enemy*> out;
    if (game::Stage* s = stage())
        for (auto& r : s->enemyList)
            if (game::Enemy* e = r.Get(); e && static_cast<int>(e->enemyInfo.enemyType) == enemyType) out.push_back(e);
    return out;
}

game::StageGroup* WorldTest::Group(int groupNo) const {
    if (game::Stage* s = stage())
        for (auto& r : s->stageGroups)
            if (game::StageGroup* g = r.Get(); g && g->groupNo == groupNo) return g;
    return nullptr;
}

void WorldTest::SidelinePlayer() {
    if (game::Player* p = player()) p->gameObject()->SetActive(false);
    game::Stage* s = stage();
    if (!s) return;
    // Done before the run below, so that enemies do not keep the hidden tank as their target.
    for (auto& r : s->enemyList)
        if (game::Enemy* e = r.Get()) e->SetTargetPlayer(false);
    // The nearest enemies may already be fighting when play starts: let the shells in
    // flight burst, then bring everyone back to full health.
    Run(2.5f);
    for (auto& r : s->enemyList) {
        game::Enemy* e = r.Get();
        if (!e) continue;
        // Ends the respawn wait, giving the dead the short run below to return before the healing.
        if (e->isDie) e->remainRespawnTime = 0;
    }
    Run(0.1f);
    for (auto& r : s->enemyList)
        if (game::Enemy* e = r.Get(); e && e->tankHealth) e->tankHealth->RecoveryHp(e->tankHealth->maxHp);
}

// Height is ignored: (0, 5, 0) and (3, 0, 4) are 5 apart.
float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace worldtest
