// The shipped cannon towers of every stage fire in bursts: a few quick shots, then a long
// pause, so the player can drive in between two bursts.
#include "WorldFixture.h"

#include "engine/scene/GameObject.h"
#include "game/data/GameEnums.h"
#include "game/enemy/Enemy.h"
#include "game/play/TankTurret.h"
#include "game/stage/Stage.h"

#include <algorithm>

namespace worldtest {
namespace {

using FacilityTurretTest = WorldTest;

TEST_F(FacilityTurretTest, ShippedCannonTowersFireQuickBurstsWithALongPause) {
    ReloadWithRadar(4);  // every area open: all towers of the stage are up
    ReadQuestIntro();
    SidelinePlayer();
    auto towers = Enemies(static_cast<int>(game::EnemyType::FacilityTurret));
    ASSERT_FALSE(towers.empty()) << "the first stage has cannon towers";
    for (game::Enemy* tower : towers) {
        const game::AbilityInfo& a = tower->enemyInfo.abilityInfo;
        SCOPED_TRACE(tower->gameObject()->name());
        EXPECT_GT(a.fireCount, 1) << "a burst has more than one shot";
        EXPECT_LT(a.fireSpeed, a.fireDelayTime) << "shots of a burst come quicker than the pause between bursts";
    }

    // One tower in play: the shot times show the rhythm. A shot is taken when the burst
    // count drops (the fire wait has just ended).
    game::Enemy* tower = towers.front();
    game::TankTurret* gun = tower->tankTurret.Get();
    ASSERT_NE(gun, nullptr);
    tower->gameObject()->SetActive(true);
    gun->SetTarget(true);
    std::vector<float> shots;
    int last = gun->currentFireCount;
    float t = 0;
    while (t < 30 && shots.size() < 8) {
        Run(kFrame);
        t += kFrame;
        if (gun->currentFireCount != last && gun->currentFireCount < gun->fireCount) shots.push_back(t);
        last = gun->currentFireCount;
    }
    ASSERT_EQ(shots.size(), 8u) << "the tower kept firing";
    // The first shot opens a burst; from there every fireCount-th gap is the pause and the
    // others are shots inside a burst.
    std::vector<float> quick, pauses;
    for (size_t i = 1; i < shots.size(); ++i)
        ((i % static_cast<size_t>(gun->fireCount)) == 0 ? pauses : quick).push_back(shots[i] - shots[i - 1]);
    ASSERT_FALSE(pauses.empty());
    const float slowestShot = *std::max_element(quick.begin(), quick.end());
    const float shortestPause = *std::min_element(pauses.begin(), pauses.end());
    EXPECT_GT(shortestPause, 2 * slowestShot) << "a burst is quick, the pause after it long";
}

}  // namespace
}  // namespace worldtest
