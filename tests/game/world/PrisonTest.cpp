// Prisons on the live stage 1: breaking the cage sets the captives cheering, the countdown
// and the captives' drop box wait 2 s, the return moment is saved on the wall clock and
// kept across a rebuild, the cage closes again with idle captives, and a prison model
// without captives still breaks and pays.
#include "QuietStageFixture.h"

#include "engine/anim/Animator.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Item_DropBox.h"
#include "game/stage/Stage.h"
#include "game/stage/StagePrison.h"

#include <glm/geometric.hpp>

#include <optional>

namespace worldtest {
namespace {

using namespace game;
using engine::Vec3;
using engine::WallClock;

// Each prison is broken with one blow and then followed through its release, its countdown and its
// return. Prison sets up a marker beside the player and lets StagePrison spawn the real thing,
// while one test assembles a prison by hand. The countdown runs on game time, but the return
// moment is saved on the wall clock under the prison's id, and a prison built later with that id
// reads it to decide whether it starts broken. The record is written only when the 2 s release
// ends, so tests that need it run 2.1 s first.
constexpr int kPrisonId = 3;

class PrisonTest : public QuietStageTest {
protected:
    // About 7.2 units from the tank (4 across, 6 ahead), so the box a prison leaves does not land
    // on the player. It follows the player's current position at each call.
    Vec3 Home() const { return player()->transform()->position() + Vec3(4, 0, 6); }
    // Init spawns from prisonInfo, so the id, template path and level must be set before it. The
    // result is null when the template has no EnemyPrison.
    EnemyPrison* Prison(const char* tpl = "Prefab/Enemy/Prison") {
        engine::GameObject* m = game_->scene().CreateGameObject("PrisonMarker", stage()->transform());
        m->transform()->SetPosition(Home());
        auto* sp = m->AddComponent<StagePrison>();
        sp->prisonInfo.Id = kPrisonId;
        sp->prisonInfo.prison.path = tpl;
        sp->prisonInfo.level = 1;
        sp->Init();
        return sp->spawned.Get();
    }
    // 50 above the maximum kills from any health; a 200 hp prison takes 250.
    static void Break(EnemyPrison* p) { p->tankHealth->TakeDamage(p->tankHealth->maxHp + 50, false); }
    static bool CountdownShown(EnemyPrison* p) { return p->uiEnemyInfo->respawnTime->gameObject()->activeSelf(); }
};

TEST_F(PrisonTest, BrokenPrisonCheersAtOnceAndLeavesItsBoxTwoSecondsLater) {
    UserDataManager* ud = UserDataManager::instance();
    const int64_t t0 = WallClock::Now();
    // Setting the wall clock to a known moment lets the saved return time be compared exactly.
    WallClock::SetNowForTests(t0);
    EnemyPrison* p = Prison();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->animator.Get(), nullptr);
    // Stage 1, Prison, level 1: 200 hp, back after 240 s, drop box 1201.
    EXPECT_FLOAT_EQ(p->tankHealth->maxHp, 200);
    EXPECT_EQ(p->prisonInfo.dropItemBoxId, 1201);
    ASSERT_EQ(stage()->prisonList.size(), 1u);
    EXPECT_TRUE(p->cage->activeSelf());

    Break(p);
    EXPECT_TRUE(p->isDie);
    EXPECT_TRUE(p->animator->GetBool("Victory"));
    EXPECT_FALSE(p->animator->GetBool("Idle"));
    EXPECT_FALSE(p->cage->activeSelf()) << "the bars go at once";
    EXPECT_TRUE(p->prison->activeSelf()) << "the base and the captives stay for the cheer";
    EXPECT_FALSE(CountdownShown(p));
    EXPECT_FLOAT_EQ(p->remainRespawnTime, 240);

    // 1.9 s stops just short of the 2 s release; the 0.2 s run below steps just past it.
    Run(1.9f);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(CountdownShown(p)) << "no countdown during the release";
    EXPECT_EQ(ud->GetPrisonData(kPrisonId), nullptr);
    EXPECT_TRUE(p->prison->activeSelf());

    Run(0.2f);
    std::vector<Item_DropBox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->dropBoxInfo.dropBoxId, 1201);
    EXPECT_LT(glm::length(boxes[0]->transform()->position() - p->transform()->position()), 1e-3f);
    EXPECT_TRUE(CountdownShown(p));
    EXPECT_FALSE(p->prison->activeSelf());
    const PrisonData* rec = ud->GetPrisonData(kPrisonId);
    ASSERT_NE(rec, nullptr);
    // The return is 240 s after the break, not shortened by the 2 s release.
    EXPECT_EQ(rec->time, WallClock::AddSeconds(t0, 240));
    // 240 less 2.1 s is 237.9. A countdown that began only after the release would still stand
    // near 239.9.
    EXPECT_LT(p->remainRespawnTime, 238.1f) << "the countdown ran through the release";

    // A second break while down does nothing.
    p->OnDie();
    // Longer than a whole release, so a second one would have left its box by now.
    Run(2.2f);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(PrisonTest, ReopenedPrisonClosesItsCageWithIdleCaptivesAndForgetsItsRecord) {
    EnemyPrison* p = Prison();
    ASSERT_NE(p, nullptr);
    // Must be set before the break, which starts the countdown from it. 4 s outlasts the release,
    // so the record can be seen at 2.1 s and the reopening at 4.3 s.
    p->prisonInfo.abilityInfo.respawnTime = 4;
    Break(p);
    Run(2.1f);
    ASSERT_NE(UserDataManager::instance()->GetPrisonData(kPrisonId), nullptr);
    Run(2.2f);
    EXPECT_FALSE(p->isDie);
    EXPECT_TRUE(p->prison->activeSelf());
    EXPECT_TRUE(p->cage->activeSelf());
    EXPECT_TRUE(p->animator->GetBool("Idle"));
    EXPECT_FALSE(p->animator->GetBool("Victory"));
    EXPECT_FLOAT_EQ(p->tankHealth->m_CurrentHealth, p->tankHealth->maxHp);
    EXPECT_FALSE(p->tankHealth->IsDead());
    EXPECT_EQ(UserDataManager::instance()->GetPrisonData(kPrisonId), nullptr);
}

TEST_F(PrisonTest, ReturnMomentSurvivesARebuildOfTheStage) {
    struct Case { double after; bool dead; float remain; };
    // With 240 s to wait, 10 s later leaves 230, and 300 s later the prison is already back. With
    // the clock set back a day the plain difference would be 86,640 s, so the wait is held to the
    // full 240.
    for (Case c : {Case{10, true, 230}, Case{300, false, 0}, Case{-86400, true, 240}}) {
        SCOPED_TRACE(c.after);
        const int64_t t0 = WallClock::Now();
        WallClock::SetNowForTests(t0);
        EnemyPrison* p = Prison();
        ASSERT_NE(p, nullptr);
        Break(p);
        Run(2.1f);
        ASSERT_NE(UserDataManager::instance()->GetPrisonData(kPrisonId), nullptr);

        WallClock::SetNowForTests(WallClock::AddSeconds(t0, c.after));
        ReloadWithRadar(UserDataManager::instance()->radarData.level);
        SidelinePlayer();
        EnemyPrison* again = Prison();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->isDie, c.dead);
        EXPECT_EQ(again->prison->activeSelf(), !c.dead);
        if (c.dead) {
            EXPECT_NEAR(again->remainRespawnTime, c.remain, 3.f);
        }
        // Clears what this case saved. Otherwise the next case's prison, which has the same id,
        // would find the old record and could start broken, and the saved box would return with
        // the stage.
        UserDataManager::instance()->RemovePrison(kPrisonId);
        UserDataManager::instance()->dropBoxData.DropBoxDatas.clear();
        UserDataManager::instance()->SaveDropBoxData();
        ReloadWithRadar(UserDataManager::instance()->radarData.level);
        SidelinePlayer();
    }
}

TEST_F(PrisonTest, PrisonWithoutCaptivesStillBreaksAndPays) {
    // A prison put together without an Animator among its children.
    engine::GameObject* root = game_->scene().CreateGameObject("BarePrison", stage()->transform());
    root->transform()->SetPosition(Home());
    engine::GameObject* body = game_->scene().CreateGameObject("Body", root->transform());
    // The bars hang under the body, so hiding the body later hides them too; the check on the
    // bars' own flag comes before that.
    engine::GameObject* bars = game_->scene().CreateGameObject("Bars", body->transform());
    root->AddComponent<TankHealth>();
    auto* p = root->AddComponent<EnemyPrison>();
    p->prison.Reset(body);
    p->cage.Reset(bars);
    PrisonInfo info;
    info.Id = 9;
    info.level = 1;
    info.abilityInfo.maxHp = 30;
    info.abilityInfo.respawnTime = 50;
    info.dropItemBoxId = 1201;
    // Opened before InitPrison so that its message is caught. The count is taken again after the
    // release to show that breaking does not repeat it.
    engine::LogCapture log;
    p->InitPrison(info, nullptr, 0);
    EXPECT_EQ(log.Count("without captives"), 1);

    Break(p);
    EXPECT_TRUE(p->isDie);
    EXPECT_FALSE(bars->activeSelf());
    Run(2.2f);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_NE(UserDataManager::instance()->GetPrisonData(9), nullptr);
    EXPECT_EQ(log.Count("without captives"), 1) << "said once";
}

TEST_F(PrisonTest, SpawnPointWithoutAPrisonComponentBuildsButDoesNotRegister) {
    engine::LogCapture log;
    // The robot template has no EnemyPrison, so nothing joins prisonList and the log says why.
    EXPECT_EQ(Prison("Prefab/Enemy/EnemyRobot"), nullptr);
    EXPECT_TRUE(stage()->prisonList.empty());
    EXPECT_TRUE(log.Contains("EnemyPrison null")) << log.Text();
}

}  // namespace
}  // namespace worldtest
