// When the play joystick accepts a press, a drag and a release, and what they do to the camera.
#include "PlayFixture.h"

#include "engine/scene/Template.h"
#include "engine/ui/Joystick.h"
#include "game/camera/CameraController.h"
#include "game/play/GamePlayManager.h"
#include "game/play/JoystickRules.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIPlay.h"

using namespace game;

namespace playtest {
namespace {

using JoystickTest = PlayTest;

// Each row sets the whole state again, because the loop shares one set of managers and one player.
// JoystickOnPress is called only after JoystickAllowPress agreed.
TEST_F(JoystickTest, PressCountsOnlyDuringPlayWithALivePlayer) {
    struct Case {
        const char* name;
        bool cleared, started, hasPlayer, dead;
        bool accepted, asDrag;
    };
    const Case cases[] = {
        {"playing", false, true, true, false, true, true},
        {"stage cleared", true, true, true, false, false, false},
        {"play not started", false, false, true, false, false, false},
        {"no player", false, true, false, false, false, false},
        {"dead player: camera moves, no drag", false, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageManager::instance()->stageClear = c.cleared;
        GamePlayManager::instance()->startPlay = c.started;
        // Only the stage's reference is emptied. The player object lives on, so writing isDie
        // through player_ stays valid in the "no player" row.
        stage_->player.Reset(c.hasPlayer ? player_ : nullptr);
        player_->isDie = c.dead;
        // Starting from Stop means that a Move seen below can only come from this row's press.
        CameraController::instance()->cameraType = CameraType::Stop;

        ASSERT_EQ(JoystickAllowPress(), c.accepted);
        if (c.accepted) {
            // The result tells whether the press goes on as a drag. A dead player gives false,
            // though the camera still switches to Move.
            EXPECT_EQ(JoystickOnPress(), c.asDrag);
        }
        EXPECT_EQ(CameraController::instance()->cameraType, c.accepted ? CameraType::Move : CameraType::Stop);
        // Dragging depends on the player alone: the "stage cleared" and "play not started" rows
        // refuse the press yet still allow a drag.
        EXPECT_EQ(JoystickAllowDrag(), c.hasPlayer && !c.dead);
    }
}

TEST_F(JoystickTest, ReleaseOnlyAfterPlayStartedSwitchesTheCameraToStop) {
    for (bool started : {false, true}) {
        SCOPED_TRACE(started);
        GamePlayManager::instance()->startPlay = started;
        CameraController::instance()->cameraType = CameraType::Move;
        // The rule is asked first and the action follows only on a yes. Before play starts the
        // answer is no, so the camera keeps Move.
        if (JoystickAllowRelease()) JoystickOnRelease();
        EXPECT_EQ(CameraController::instance()->cameraType, started ? CameraType::Stop : CameraType::Move);
    }
    // startPlay is still true from the loop's last pass, so the clear is what blocks the press
    // here. The release stays allowed until the player dies.
    StageManager::instance()->stageClear = true;
    EXPECT_FALSE(JoystickAllowVariablePress()) << "the variable kind ignores presses after the clear";
    EXPECT_TRUE(JoystickAllowVariableRelease());
    player_->isDie = true;
    EXPECT_FALSE(JoystickAllowVariableRelease());
}

// On the shipped play screen, the tank's death lifts the finger: the stick reads zero at once.
TEST_F(JoystickTest, DeathForcesTheStickBackToRest) {
    engine::GameObject* ui = engine::Instantiate(engine::TemplateRef{"Prefab/UI/Play/UIPlay"});
    ASSERT_NE(ui, nullptr);
    UIPlay* hud = ui->GetComponent<UIPlay>();
    ASSERT_NE(hud, nullptr);
    engine::ui::Joystick* stick = hud->Joystick();
    ASSERT_NE(stick, nullptr);
    ASSERT_TRUE(stick->hooks.allowPress) << "the play screen gives its stick the game's rules";
    // A push of full length, since 0.36 + 0.64 = 1, so the zero read below cannot be the starting
    // value.
    stick->input = {0.6f, 0.8f};
    player_->OnDie();
    // No frame runs after OnDie, so the stick has to be reset within that call.
    EXPECT_EQ(stick->input, engine::Vec2(0, 0));
}

}  // namespace
}  // namespace playtest
