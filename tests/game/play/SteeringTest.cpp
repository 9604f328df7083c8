// Steering from the stick: speed by tilt, the turn per physics step, and the idle timers of
// the move hint.
#include "PlayFixture.h"

#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/play/TankMovement.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIPlay.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using engine::Vec2;
using engine::Vec3;
using namespace game;

namespace playtest {
namespace {

// Drives TankMovement by calling Steer directly with a fixed step, so distances, turns and idle
// times follow from the number of calls.
class SteeringTest : public PlayTest {
protected:
    TankMovement* move_ = nullptr;
    UIPlay* hud_ = nullptr;
    // At the speed of 10 set below, one step at full tilt covers 10 * 0.02 = 0.2 units.
    static constexpr float kStep = 0.02f;

    // The base fixture supplies the scene and the player, so it has to run before the HUD and the
    // movement component are added to them.
    void SetUp() override {
        PlayTest::SetUp();
        hud_ = scene_->CreateGameObject("UIPlay")->AddComponent<UIPlay>();
        move_ = player_->gameObject()->AddComponent<TankMovement>();
        GamePlayManager::instance()->tankMoveSpeed = 10;
    }
    void Idle(float seconds) {
        // The small tolerance absorbs rounding in the summed float, so Idle(0.2f) makes ten steps
        // and not an eleventh.
        for (float t = 0; t < seconds - 1e-4f; t += kStep) move_->Steer({0, 0}, kStep);
    }
    float Yaw() const { return glm::degrees(glm::yaw(player_->transform()->rotation())); }
};

TEST_F(SteeringTest, SpeedGrowsWithTheTiltUpToFullSpeedAtTheRim) {
    struct Case {
        Vec2 stick;
        Vec3 step;
    };
    // Stick x maps to world x and stick y to world z. The last stick has length 1, so it gets the
    // full 0.2 units, split into -0.12 and 0.16.
    const Case cases[] = {
        {{0, 1}, {0, 0, 0.2f}},   // full up: world +z at full speed
        {{0, 0.5f}, {0, 0, 0.1f}},  // half way: half the speed
        {{-0.6f, 0.8f}, {-0.12f, 0, 0.16f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick.x << "," << c.stick.y);
        // Starting each case at the origin makes the position equal to the step. The rotation
        // carries over, so the tank has to move along the stick and not along its current facing.
        player_->transform()->SetPosition(Vec3(0));
        move_->Steer(c.stick, kStep);
        const Vec3 p = player_->transform()->position();
        EXPECT_NEAR(p.x, c.step.x, 1e-5f);
        EXPECT_NEAR(p.y, 0, 1e-6f);
        EXPECT_NEAR(p.z, c.step.z, 1e-5f);
    }
}

TEST_F(SteeringTest, TurnsAFixedFractionPerStepTowardTheStick) {
    move_->Steer({1, 0}, kStep);
    // One step closes a fifth of the 90 degrees, that is 18.
    EXPECT_NEAR(glm::degrees(glm::angle(player_->transform()->rotation())), 90 * 0.2f, 0.05f) << "20 % of the turn";
    // Each step takes a fifth of what is left, so after 61 steps about 90 * 0.8^61 degrees remain,
    // far below the tolerance.
    for (int i = 0; i < 60; ++i) move_->Steer({1, 0}, kStep);
    const Vec3 f = player_->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-3f) << "stick right faces world +x";
    // endRotation holds the full target turn, not the smoothed rotation on the way to it.
    EXPECT_NEAR(glm::degrees(glm::angle(move_->endRotation)), 90, 1e-3f);
}

TEST_F(SteeringTest, ATinyTiltCountsAsRest) {
    move_->Steer({1e-6f, 0}, kStep);
    EXPECT_EQ(player_->transform()->position(), Vec3(0));
    // The step is added to the idle time, and joyVec is cleared instead of keeping the tiny tilt.
    EXPECT_FLOAT_EQ(move_->stopTimeFirst, kStep);
    EXPECT_EQ(move_->joyVec, Vec3(0));
}

TEST_F(SteeringTest, FirstHintNeedsTenIdleSecondsInAllThenFivePerSpell) {
    // The push splits the idling into spells of 6 and 3.9 seconds, and the total survives it. The
    // next 0.2 seconds bring the total to 10.1, but the spell since the push is only 4.1 seconds
    // long.
    Idle(6);
    move_->Steer({0, 1}, kStep);
    Idle(3.9f);
    EXPECT_FALSE(hud_->isMoveUI) << "9.9 idle seconds in all";
    Idle(0.2f);
    EXPECT_FALSE(hud_->isMoveUI) << "past 10 s in all, but this spell is only at its start";
    Idle(5);
    EXPECT_TRUE(hud_->isMoveUI);
    move_->Steer({0, 1}, kStep);
    EXPECT_FALSE(hud_->isMoveUI) << "moving hides it at once";
    // The ten seconds need not be earned again: 4.9 seconds of rest are too few and 5.1 are
    // enough.
    Idle(4.9f);
    EXPECT_FALSE(hud_->isMoveUI);
    Idle(0.2f);
    EXPECT_TRUE(hud_->isMoveUI);
}

TEST_F(SteeringTest, HintStaysAwayDuringATutorialAndAfterTheClear) {
    GamePlayManager::instance()->currentTutorialType = TutorialType::SoldierEquip;
    Idle(30);
    EXPECT_FALSE(hud_->isMoveUI);
    GamePlayManager::instance()->currentTutorialType = TutorialType::None;
    // Idle time keeps counting during the tutorial, so a single step after it ends is enough to
    // bring up the hint.
    Idle(kStep);
    ASSERT_TRUE(hud_->isMoveUI);
    StageManager::instance()->stageClear = true;
    move_->Steer({0, 1}, kStep);
    EXPECT_FALSE(hud_->isMoveUI);
    EXPECT_EQ(player_->transform()->position(), Vec3(0)) << "no driving after the clear";
}

TEST_F(SteeringTest, NothingMovesBeforeTheModelIsBuilt) {
    // With the tank reference empty, even full tilt leaves the player in place, where a step would
    // otherwise cover 0.2 units.
    player_->tank.Reset();
    move_->Steer({0, 1}, kStep);
    EXPECT_EQ(player_->transform()->position(), Vec3(0));
    EXPECT_EQ(move_->stopTimeFirst, 0);
}

}  // namespace
}  // namespace playtest
