// The autopilot between stages and on a radar built with its screen closed, on the shipped
// game: it claims a stage's last quest, passes the stage-clear screen and the world map by
// taps and plays on in the stage the map leads to; its summary times each clear.
#include "WorldFixture.h"

#include "app/Autopilot.h"
#include "app/AutopilotBoss.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/data/GameEnums.h"
#include "game/play/GamePlayManager.h"
#include "game/progression/UIPopup_Radar.h"
#include "game/save/UserDataManager.h"
#include "game/stage/BuildPurchase.h"
#include "game/stage/Stage.h"
#include "game/stage/StageGroup.h"
#include "game/stage/StageManager.h"

#include <string>

namespace worldtest {
namespace {

class AutopilotStagesTest : public WorldTest {
protected:
    static game::UserDataManager* Save() { return game::UserDataManager::instance(); }

    // Rebuilds the game on stage `stageNo`, as the stage switch does.
    void PlayStage(int stageNo) {
        Save()->SaveStage(stageNo);
        Save()->LoadStageData();
        ReloadWithRadar(0);
        ASSERT_EQ(game::StageManager::instance()->currentStageNo, stageNo);
    }
};

// After a stage's last claim the pilot taps NEXT, then the map's START of the next stage or,
// after the last stage, its button for a new round from stage 1; play goes on there.
TEST_F(AutopilotStagesTest, TapsThroughTheClearScreenAndTheMapIntoTheNextStage) {
    struct Case {
        int cleared;
        int next;
        int loop;  // the save's round counter afterwards
    };
    const int count = game::StageManager::instance()->GetStageCount();
    ASSERT_GE(count, 2) << "the shipped game has several stages";
    for (const Case c : {Case{1, 2, 0}, Case{count, 1, 1}}) {
        SCOPED_TRACE(c.cleared);
        if (c.cleared != 1) PlayStage(c.cleared);
        auto* pilot = game_->scene().CreateGameObject("Autopilot")->AddComponent<app::Autopilot>();
        LeaveLastQuestToClaim();
        game::GamePlayManager* gm = game::GamePlayManager::instance();
        const int started = gm->startPlayCount;
        ASSERT_TRUE(RunUntil([] { return game::StageManager::instance()->stageClear; }, 10.f)) << "the claim is tapped";
        ASSERT_TRUE(RunUntil([&] { return gm->startPlayCount > started && !game::StageManager::instance()->stageClear; }, 30.f))
            << "the screens were not passed";
        EXPECT_EQ(game::StageManager::instance()->currentStageNo, c.next);
        EXPECT_EQ(Save()->PlayStage(), c.next);
        EXPECT_EQ(Save()->StageLoop(), c.loop);
        const auto clears = pilot->summary().stageClears;
        ASSERT_EQ(clears.size(), 1u) << "one clear, counted once";
        EXPECT_EQ(clears[0].stage, c.cleared);
        EXPECT_GT(clears[0].seconds, 0.0);
        EXPECT_DOUBLE_EQ(clears[0].duration, clears[0].seconds) << "the first clear of the run counts from its start";
        EXPECT_NE(pilot->SummaryJson().find("\"stageClears\":[{\"stage\":" + std::to_string(c.cleared)), std::string::npos);
        Run(3.f);
        EXPECT_EQ(pilot->summary().stageClears.size(), 1u) << "the next stage is not a second clear";
        engine::Destroy(pilot->gameObject());
        Run(kFrame);
    }
}

// A player may close the radar's screen while the radar goes up: the reveal still opens the
// radar's first area, with the spawn points there built (the truck of area 2 among them).
TEST_F(AutopilotStagesTest, RadarBuiltWithItsScreenClosedOpensTheNextArea) {
    ReadQuestIntro();
    Save()->userData.oil = 100;
    game::UIPopup_Radar::SetActive(true);
    Run(0.1f);
    ASSERT_EQ(game::BuildPurchase::Buy(game::BuildType::Radar, nullptr), game::BuildPurchase::Result::Bought);
    game::UIPopup_Radar::SetActive(false);
    ASSERT_FALSE(Group(2)->gameObject()->activeSelf()) << "area 2 waits for the construction";
    ASSERT_TRUE(RunUntil([&] { return Group(2)->gameObject()->activeSelf(); }, 15.f))
        << "the reveal never opened area 2";
    Run(0.5f);
    EXPECT_FALSE(stage()->supplyVehicleList.empty()) << "area 2's truck is built";
}

// The way out of a marked skill area: straight out through the nearer rim, clear of it.
TEST(AutopilotBossEscape, LeavesTheAreaItStandsInThroughTheNearerRim) {
    using Area = app::AutopilotBoss::Area;
    const std::vector<Area> areas = {{{0, 0, 0}, 5.f}, {{20, 0, 0}, 3.f}};
    struct Case {
        engine::Vec3 at;
        bool escapes;
    };
    for (const Case c : {Case{{1, 0, 0}, true}, Case{{0, 0, -6}, true}, Case{{19, 0, 1}, true}, Case{{10, 0, 0}, false},
                         Case{{0, 0, 7}, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z);
        const auto out = app::AutopilotBoss::Escape(areas, c.at, 1.5f);
        ASSERT_EQ(out.has_value(), c.escapes);
        if (!out) continue;
        const Area& a = glm::length(c.at - areas[0].at) < glm::length(c.at - areas[1].at) ? areas[0] : areas[1];
        const engine::Vec3 away = *out - a.at, from = c.at - a.at;
        EXPECT_GT(glm::length(away), a.radius + 1.5f) << "clear of the area and its margin";
        EXPECT_GT(glm::dot(glm::normalize(away), glm::normalize(from)), 0.99f) << "straight out, away from its middle";
    }
}

}  // namespace
}  // namespace worldtest
