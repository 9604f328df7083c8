// The stage as a whole: areas opening with the radar level, the wall that sends the tank
// back to the start, and stage content that is broken in the ways content breaks.
#include "WorldFixture.h"

#include "engine/input/Input.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Joystick.h"
#include "game/camera/CameraController.h"
#include "game/enemy/Enemy.h"
#include "game/fx/ShaderControl.h"
#include "game/core/ResourcesManager.h"
#include "game/play/Player.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageGroup.h"
#include "game/stage/StageManager.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/ui/UIPlay.h"

#include <cmath>

namespace worldtest {
namespace {

using engine::Vec3;

// Spawn points per area of stage 1 (tools/gen_stage.py).
constexpr int kMarkersPerGroup[] = {6, 5, 6, 6};

class StageTest : public WorldTest {
protected:
    int ExpectedEnemies(int radar) const {
        int n = 0;
        for (int g = 1; g <= 4; ++g)
            if (g <= radar + 1) n += kMarkersPerGroup[g - 1];
        return n;
    }
    void ExpectGroups(int radar) {
        for (int g = 1; g <= 4; ++g) {
            game::StageGroup* group = Group(g);
            ASSERT_NE(group, nullptr) << g;
            const bool open = g <= radar + 1;
            EXPECT_EQ(group->gameObject()->activeSelf(), open) << "group " << g << " at radar " << radar;
            if (open) {
                EXPECT_EQ(group->groupWall->activeSelf(), g >= radar + 1) << "wall of group " << g << " at radar " << radar;
            }
        }
    }
};

TEST_F(StageTest, GroupsOpenByRadarLevelWithTheirWallsUntilTheRadarPassesThem) {
    EXPECT_EQ(stage()->stageGroups.size(), 4u) << "closed groups are listed too";
    for (int radar : {0, 1, 3}) {
        SCOPED_TRACE(radar);
        if (radar != 0) ReloadWithRadar(radar);
        ExpectGroups(radar);
        EXPECT_EQ(static_cast<int>(stage()->enemyList.size()), ExpectedEnemies(radar));
    }
}

TEST_F(StageTest, TheRadarFogClearsEveryEnemyOfTheOpenAreas) {
    // The fog target is the radar row's range, measured from the stage's shader control;
    // an enemy of an open area inside the fog could not be seen nor show its info.
    for (int radar : {0, 1, 2, 3}) {
        SCOPED_TRACE(radar);
        if (radar != 0) ReloadWithRadar(radar);
        game::ShaderControl* fog = stage()->GetShaderControl();
        ASSERT_NE(fog, nullptr);
        EXPECT_TRUE(fog->isInit);
        ASSERT_FALSE(stage()->enemyList.empty());
        for (auto& ref : stage()->enemyList) {
            game::Enemy* e = ref.Get();
            ASSERT_NE(e, nullptr);
            Vec3 d = e->transform()->position() - fog->transform()->position();
            EXPECT_LT(std::hypot(d.x, d.z), fog->nextGradientDistance) << e->gameObject()->name();
        }
    }
}

TEST_F(StageTest, RadarUpgradeOpensTheNextGroupAndLowersTheWallsBehind) {
    ReloadWithRadar(1);
    auto* nav = game_->scene().FindSystem<engine::NavMeshWorld>();
    ASSERT_TRUE(nav && nav->hasMesh());
    // Straight through the gap in group 2's wall, from area 2 into area 3.
    const Vec3 wall = Group(2)->groupWall->transform()->position();
    const Vec3 from(0, 0, wall.z - 4), to(0, 0, wall.z + 4);
    EXPECT_NE(nav->FindPath(from, to).status, engine::NavPathStatus::Complete) << "the wall is up";

    game::UserDataManager::instance()->radarData.level = 2;
    stage()->OnRadarUpgrade();
    ExpectGroups(2);
    EXPECT_EQ(static_cast<int>(stage()->enemyList.size()), ExpectedEnemies(2)) << "only the new group spawned";
    // The tiles under the lowered walls are baked over the next few frames, not in this one.
    EXPECT_TRUE(nav->rescanPending());
    for (int i = 0; i < 30 && nav->rescanPending(); ++i) Run(kFrame);
    EXPECT_FALSE(nav->rescanPending());
    EXPECT_EQ(nav->FindPath(from, to).status, engine::NavPathStatus::Complete) << "enemies may drive where the wall stood";
}

TEST_F(StageTest, DrivingIntoTheWallSendsTheTankToTheStartAndHidesTheStickForASecond) {
    game::Player* p = player();
    ASSERT_NE(p, nullptr);
    engine::GameObject* wall = Group(1)->groupWall.Get();
    ASSERT_TRUE(wall && wall->activeInHierarchy());
    // Just short of the wall, in the cleared middle of the stage.
    const Vec3 w = wall->transform()->position();
    p->transform()->SetPosition(Vec3(0, 0, w.z - 3.f));
    engine::ui::Joystick* stick = game::UIPlay::instance()->Joystick();
    ASSERT_NE(stick, nullptr);

    engine::Input::InjectGamepadStick({0, 1});
    const bool sentBack = RunUntil([&] { return glm::length(p->transform()->localPosition()) < 0.01f; }, 4);
    engine::Input::InjectGamepadStick({0, 0});
    ASSERT_TRUE(sentBack) << "the tank never reached the start point; it stands at z=" << p->transform()->position().z;
    EXPECT_FALSE(stick->gameObject()->activeSelf()) << "the stick hides at once";
    Run(0.8f);
    EXPECT_FALSE(stick->gameObject()->activeSelf());
    Run(0.4f);
    EXPECT_TRUE(stick->gameObject()->activeSelf()) << "and comes back after a second";
}

// A stage without a player or a navigation graph, whose spawn points are broken in every
// way: each is logged and skipped; the good one still spawns, and the game runs on.
TEST_F(StageTest, BrokenStageContentIsLoggedAndSkipped) {
    auto marker = [](const char* name, const char* tpl, const char* kind, int level) {
        engine::Json info = {{"enemyType", kind}, {"level", level}, {"abilityInfo", {{"maxHp", 30}, {"fireSpeed", 2}}}};
        if (tpl) info["enemy"] = tpl;
        return engine::Json{{"name", name}, {"position", {0, 0, 6}}, {"components", {{{"type", "StageEnemy"}, {"enemyInfo", info}}}}};
    };
    engine::Json group = {{"name", "Group_1"}, {"components", {{{"type", "StageGroup"}, {"groupNo", 1}}}},
                          {"children",
                           {marker("NoTemplate", nullptr, "Tank", 1), marker("Missing", "Prefab/Enemy/NoSuchEnemy", "Tank", 1),
                            marker("NotAnEnemy", "Prefab/Demo/SampleTank", "Robot", 1),
                            marker("Switched off", "Prefab/Enemy/EnemyRobot", "Robot", 0),
                            marker("Good", "Prefab/Enemy/EnemyRobot", "Robot", 1)}}};
    auto tpl = engine::Template::FromJson("BrokenStage", {{"name", "BrokenStage"}, {"components", {{{"type", "Stage"}}}},
                                                          {"children", {group}}});

    game::StageManager* sm = game::StageManager::instance();
    engine::Destroy(stage()->gameObject());
    Run(0.1f);
    engine::LogCapture log;
    engine::GameObject* root = engine::Instantiate(tpl);
    ASSERT_NE(root, nullptr);
    auto* broken = root->GetComponent<game::Stage>();
    sm->currentStage.Reset(broken);
    broken->Init();

    EXPECT_TRUE(log.Contains("navigation graph null !!!"));
    EXPECT_TRUE(log.Contains("player null !!!"));
    EXPECT_TRUE(log.Contains("StageEnemy enemy null !!! : NoTemplate"));
    EXPECT_TRUE(log.Contains("NoSuchEnemy"));
    EXPECT_TRUE(log.Contains("StageEnemy Enemy null !!! : NotAnEnemy"));
    ASSERT_EQ(broken->enemyList.size(), 1u);
    EXPECT_EQ(broken->enemyList[0]->enemyInfo.enemyType, game::EnemyType::Robot);

    Run(3.f);
    EXPECT_EQ(game_->scene().Find("SampleTank"), nullptr) << "a model without its Enemy does not stay in the stage";
    EXPECT_EQ(broken->GetPlayer(), nullptr);
    EXPECT_FALSE(broken->IsCargoFull());
    // A stage without the player's tank cannot be played: the game stops with that line.
    EXPECT_TRUE(game_->failed());
    EXPECT_NE(game_->fatalError().find("holds no player tank"), std::string::npos) << game_->fatalError();
}

TEST_F(StageTest, TankLevelWithoutAModelIsLoggedAndTheStagePlaysOn) {
    game::ResourcesManager::instance()->tankResList.clear();
    engine::LogCapture log;
    ReloadWithRadar(0);
    EXPECT_TRUE(log.Contains("tankRes null !!!"));
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->Tank(), nullptr);
    EXPECT_EQ(static_cast<int>(stage()->enemyList.size()), ExpectedEnemies(0));
    Run(3.f);
    EXPECT_FALSE(game_->failed());
}

TEST_F(StageTest, EnemyBarsGoWithTheirStage) {
    auto* play = game::UIPlay::instance();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->enemyInfoUIList.size(), stage()->enemyList.size()) << "one bar per enemy";
    // Rebuilt straight through the stage manager, without the play screen's reset.
    game::StageManager* sm = game::StageManager::instance();
    sm->LoadStage(1);
    ASSERT_TRUE(RunUntil([&] { return sm->CurrentStage() != nullptr; }, 1));
    Run(0.1f);
    EXPECT_EQ(play->enemyInfoUIList.size(), stage()->enemyList.size());
    // Drop and supply-box labels share the parent; only the enemy bars are counted here.
    size_t bars = 0;
    for (engine::Transform* ch : play->infoBase->transform()->children())
        if (ch->gameObject()->GetComponent<game::UIEnemyInfo>()) ++bars;
    EXPECT_EQ(bars, stage()->enemyList.size()) << "no bars of the old stage left";
}

TEST_F(StageTest, LoadStageClampsTheNumberToTheList) {
    game::StageManager* sm = game::StageManager::instance();
    const int count = sm->GetStageCount();
    ASSERT_GE(count, 1);
    struct Case { int asked, built; };
    for (Case c : {Case{0, 1}, {-3, 1}, {1, 1}, {count + 5, count}}) {
        sm->LoadStage(c.asked);
        EXPECT_EQ(sm->currentStageNo, c.built) << c.asked;
        EXPECT_EQ(sm->CurrentStage(), nullptr) << "the old stage goes at once, the new one 0.2 s later";
        ASSERT_TRUE(RunUntil([&] { return sm->CurrentStage() != nullptr; }, 1)) << c.asked;
    }
}

}  // namespace
}  // namespace worldtest
