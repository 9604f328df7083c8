/*
 * Drives the game manager and the loading manager through a hand-ticked scene, so each test
 * decides how much time passes and in which frame. Delays add up scaled frame time and run their
 * callback once the sum exceeds the wait. A loader phase counts the reports of its steps and moves
 * on with the last one. Both managers are singletons and are reset before each test, and a scene
 * must exist before they are used.
 */
#include "support/TempFolder.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::ResetForTests();
        LoadingManager::ResetForTests();
        // The end of loading reports the game start into the data folder: keep it here.
        engine::Platform::SetDataDir(data_.path());
    }
    void TearDown() override { engine::Platform::ResetDataDir(); }
    support::TempFolder data_{"gamemanager"};
};

TEST_F(GameManagerTest, DelayRunsOnTheFirstFrameWhoseSumExceedsTheWait) {
    Scene s;
    GameManager* gm = GameManager::instance();
    // Steps of 0.125 are exact in binary, so the sums reach 0.5 without rounding and the strict
    // comparison can be tested at its edge.
    s.Tick(0.125f);
    int zero = 0, neg = 0, half = 0;
    gm->Delay(0, [&] { ++zero; });
    gm->Delay(-1, [&] { ++neg; });
    gm->Delay(0.5f, [&] { ++half; });
    EXPECT_EQ(zero, 0) << "never inside the call";
    EXPECT_EQ(neg, 1) << "a negative wait runs at once";
    s.Tick(0.125f);
    EXPECT_EQ(zero, 1);
    for (int i = 0; i < 3; ++i) s.Tick(0.125f);  // sums 0.25, 0.375, 0.5: still <= 0.5
    EXPECT_EQ(half, 0);
    // The sum is now 0.625, the first one above 0.5.
    s.Tick(0.125f);
    EXPECT_EQ(half, 1);
    s.Tick(0.125f);
    EXPECT_EQ(half, 1) << "exactly once";
}

TEST_F(GameManagerTest, DelayStandsStillAtTimeScaleZero) {
    Scene s;
    GameManager* gm = GameManager::instance();
    s.Tick(0.1f);
    s.time().timeScale = 0;
    int ran = 0;
    gm->Delay(0.1f, [&] { ++ran; });
    for (int i = 0; i < 100; ++i) s.Tick(0.1f);
    EXPECT_EQ(ran, 0);
    s.time().timeScale = 1;
    // One step may only equal the 0.1 wait, which is not enough; three steps pass it clearly.
    for (int i = 0; i < 3; ++i) s.Tick(0.1f);
    EXPECT_EQ(ran, 1);
}

TEST_F(GameManagerTest, FirstFrameSetsFrameRateAndScreenSleep) {
    Scene s;
    GameManager::instance();
    s.Tick(0.01f);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::sleepTimeout(), Application::kNeverSleep);
}

// A loader phase with steps that report at once and in later frames.
TEST_F(GameManagerTest, LoaderPhaseEndsWithTheLastReportOnly) {
    Scene s;
    auto* lm = s.CreateGameObject("L")->AddComponent<LoadingManager>();
    std::vector<std::function<void()>> later;
    // Run phase 1 with our own steps: two report at once, one in a later frame.
    lm->RunPhase({[](std::function<void()> done) { done(); },
                  [&](std::function<void()> done) { later.push_back(done); },
                  [](std::function<void()> done) { done(); }},
                 &LoadingManager::LoadTable);
    // Three steps minus two reports leave one outstanding.
    EXPECT_EQ(lm->loadCount, 1) << "the synchronous reports were counted, the phase is not over";
    EXPECT_EQ(lm->phase, 0);
    ASSERT_EQ(later.size(), 1u);
    later[0]();
    // A lower bound, because later phases may finish within the same call.
    EXPECT_GE(lm->phase, 2) << "the last report started phase 2";
}

}  // namespace

#include "engine/audio/AudioListener.h"
#include "game/save/UserDataManager.h"

namespace {

TEST_F(GameManagerTest, TheSavedSoundStatePausesTheAudioAtStart) {
    for (int state : {0, 1}) {
        SCOPED_TRACE(state);
        engine::Scene scene;
        // The pause flag outlives the scene, so it is cleared before each pass to make the result
        // depend on soundState, and again afterwards so that no later test starts paused.
        engine::AudioListener::SetPause(false);
        UserDataManager::ResetForTests();
        UserDataManager::instance()->userEtcInfo.soundState = state;
        GameManager::instance()->InitLoadGame();
        EXPECT_EQ(engine::AudioListener::pause(), state == 1);
        engine::AudioListener::SetPause(false);
        UserDataManager::ResetForTests();
    }
}

}  // namespace
