// The game camera's follow step, framings by mode, the building lift and the shakes, on a
// bare scene with a followed node.
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/camera/CameraController.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageManager.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;
using game::CameraController;
using game::CameraInfo;
using game::CameraType;

// Sets up a camera with two hand-made framings and a target that never moves from the origin, so
// the expected position is simply the framing's offset. Tests mostly call FixedUpdate themselves,
// which makes each follow step countable. Shared state is reset before and after each test so
// nothing carries over.
class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CameraController::ResetForTests();
        game::StageManager::ResetForTests();
        game::UserDataManager::ResetForTests();
        scene_ = std::make_unique<engine::Scene>();
        engine::GameObject* go = scene_->CreateGameObject("Main Camera");
        go->AddComponent<engine::Camera>();
        cam = go->AddComponent<CameraController>();
        target = scene_->CreateGameObject("Tank")->transform();
        // Stop covers a tenth of the way per step and PlayerDie the whole way. No other mode has a
        // framing, which the test of a missing framing relies on.
        cam->cameraInfos_Stop = {Framing(1, CameraType::Stop, 0.1f, Vec3(0, 10, 0))};
        cam->cameraInfos_Die = {Framing(1, CameraType::PlayerDie, 1.f, Vec3(0, 4, -4))};
        cam->buildEnterAddYPos = 4;
        cam->buildEnterAddLerpTime = 0.05f;
        cam->SetTarget(target);
    }
    void TearDown() override {
        // The scene goes first, so the camera component is destroyed before the shared state is
        // reset.
        scene_.reset();
        CameraController::ResetForTests();
        game::StageManager::ResetForTests();
        game::UserDataManager::ResetForTests();
    }
    static CameraInfo Framing(int level, CameraType type, float lerp, Vec3 distance) {
        CameraInfo c;
        c.level = level;
        c.cameraType = type;
        c.lerpTime = lerp;
        c.lerpRotTime = 1;
        c.distance = distance;
        c.rotation = Vec3(55, 0, 0);
        return c;
    }
    Vec3 Pos() const { return cam->transform()->position(); }

    std::unique_ptr<engine::Scene> scene_;
    CameraController* cam = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(CameraControllerTest, EachPhysicsStepCoversTheFramingsFractionOfTheWay) {
    cam->SetCameraType(CameraType::Stop);
    cam->FixedUpdate();
    // Starting at height 0 with 10 as the goal, the first step covers 10% of 10 and gives 1.0. The
    // second covers 10% of the remaining 9 and gives 1.9.
    EXPECT_NEAR(Pos().y, 1.0f, 1e-4f);
    cam->FixedUpdate();
    EXPECT_NEAR(Pos().y, 1.9f, 1e-4f);
    // A framing with smoothing 1 snaps onto its place in one step.
    cam->SetCameraType(CameraType::PlayerDie);
    cam->FixedUpdate();
    EXPECT_NEAR(glm::length(Pos() - Vec3(0, 4, -4)), 0, 1e-4f);
}

TEST_F(CameraControllerTest, ModeWithoutAFramingKeepsThePreviousOne) {
    cam->SetCameraType(CameraType::Stop);
    cam->SetCameraType(CameraType::Move);  // no Move framing for this tank level
    // The mode itself changes even though no framing is found; only the offset and smoothing stay
    // from Stop.
    EXPECT_EQ(cam->cameraType, CameraType::Move);
    EXPECT_FLOAT_EQ(cam->distance.y, 10);
    EXPECT_FLOAT_EQ(cam->cameraLerpTime, 0.1f);
    cam->FixedUpdate();
    EXPECT_NEAR(Pos().y, 1.0f, 1e-4f);
}

TEST_F(CameraControllerTest, BuildingLiftsTheCameraAndRampsTheSmoothingBothWays) {
    cam->SetCameraType(CameraType::Stop);
    cam->OnEnterBuild(true);
    EXPECT_FLOAT_EQ(cam->addYPos, 4);
    const float dt = engine::Time::fixedDeltaTime();
    cam->FixedUpdate();
    // The lift applies at once but the extra smoothing grows by one physics step's time per call.
    // With a step of 0.02 s it goes 0.02, 0.04 and then stops at 0.05.
    EXPECT_NEAR(cam->addLerpTime, std::min(dt, 0.05f), 1e-6f);
    for (int i = 0; i < 20; ++i) cam->FixedUpdate();
    EXPECT_FLOAT_EQ(cam->addLerpTime, 0.05f) << "capped at buildEnterAddLerpTime";
    // Without the lift the height could only approach 10, so passing 10.5 proves the goal moved to
    // 14.
    EXPECT_GT(Pos().y, 10.5f) << "heading for the lifted framing";
    cam->OnEnterBuild(false);
    EXPECT_FLOAT_EQ(cam->addYPos, 0);
    cam->FixedUpdate();
    EXPECT_NEAR(cam->addLerpTime, std::max(0.05f - dt, 0.f), 1e-6f) << "and lowered again step by step";
}

TEST_F(CameraControllerTest, ShakeEndsAfterItsDurationAndTheQuestViewHoldsOrdinaryOnes) {
    cam->SetCameraType(CameraType::Stop);
    cam->Shake();
    EXPECT_TRUE(cam->shake);
    // Allows at most one second of frames, so a shake that never ends fails the check below
    // instead of hanging the test.
    for (int i = 0; i < 60 && cam->shake; ++i) scene_->Tick(1.f / 60.f);
    EXPECT_FALSE(cam->shake) << "a shake ends after its duration";

    // The earlier shake must be over by now, or the flag would still be set and the next check
    // would say nothing about Quest mode.
    cam->SetCameraType(CameraType::Quest);
    cam->Shake();
    EXPECT_FALSE(cam->shake) << "no explosion shake while a quest target is shown";
    cam->ShakeEnemyBoss();
    EXPECT_TRUE(cam->shake) << "the boss shake still plays";
}

}  // namespace
