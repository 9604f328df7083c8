// The play session's values: the damage suspension and the debug stepping of the stage.
#include "PlayFixture.h"

#include "game/play/GamePlayManager.h"
#include "game/stage/StageManager.h"

using namespace game;

namespace playtest {
namespace {

using SessionTest = PlayTest;

TEST_F(SessionTest, DamageSuspensionIsLiftedOneSecondLaterAndNothingCancelsThat) {
    GamePlayManager* gm = GamePlayManager::instance();
    gm->DamageOff(true);
    EXPECT_TRUE(gm->isDamageOff);
    // Suspending works at once, but lifting only starts a one-second wait; the flag stays set
    // until that has passed.
    gm->DamageOff(false);
    Run(0.5f);
    EXPECT_TRUE(gm->isDamageOff) << "still within the second";
    gm->DamageOff(true);
    // This is 1.1 s after the lift was asked for, though only 0.6 s after the second suspension.
    Run(0.6f);
    EXPECT_FALSE(gm->isDamageOff) << "the pending lift still runs";
}

TEST_F(SessionTest, DebugSteppingStaysWithinTheStages) {
    GamePlayManager* gm = GamePlayManager::instance();
    StageManager::instance()->stageList = {{"Prefab/Stage/A"}, {"Prefab/Stage/B"}, {"Prefab/Stage/C"}};
    struct Step {
        int mode, expected;
    };
    gm->stageNo = 1;
    // Stages count from 1 to 3 here. A step past either end stays put, modes 0 and 7 change
    // nothing, and -1 from 3 gives 2.
    for (Step s : {Step{-1, 1}, Step{1, 2}, Step{1, 3}, Step{1, 3}, Step{0, 3}, Step{7, 3}, Step{-1, 2}}) {
        gm->LoadStageDebug(s.mode);
        EXPECT_EQ(gm->GetCurrentStageNo(), s.expected) << "mode " << s.mode;
    }
}

}  // namespace
}  // namespace playtest
