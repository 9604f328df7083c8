// The radar fog's easing toward the radar range and the effect pool's hand-out and return.
#include "support/GameManagersReset.h"

#include "app/GameApp.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/data/TableDataManager.h"
#include "game/fx/Effect.h"
#include "game/fx/EffectManager.h"
#include "game/fx/ShaderControl.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace engine;
using namespace game;

namespace {

// Checks how the radar fog eases and how effect copies circulate, with a fresh scene and a small
// radar table for each test. In the fog tests SetRadarLevel picks a target distance from the stage
// number and the user's radar level, and Step or a scene tick moves the current distance toward
// it. The pool tests build on the same fixture: the first tick fills the pool from the template
// list, GetEffect takes copies out, and ReturnEffect or the end of a play brings them back. The
// managers and the fog settings outlive the scene, so they are put back after each test.
class FxTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        support::ResetGameManagers();
        const char* assets = std::getenv("TANK_ASSETS");
        Resources::SetRoot(assets ? assets : TANK_ASSETS_DIR);
        scene_ = std::make_unique<Scene>();
        // Saved before the clear below, so that TearDown can put the rows back for tests that run
        // later.
        radarSaved_ = TableDataManager::instance()->RadarDatas;
        auto& radar = TableDataManager::instance()->RadarDatas;
        radar.clear();
        // Stage 1 has levels 0..2; stage 2 only level 0.
        radar.push_back({1, 0, 20.f, PriceType::Oil, 0});
        // The third value is the distance SetRadarLevel takes as its target: level 0 of this stage
        // gives 20, level 1 gives 50.
        radar.push_back({1, 1, 50.f, PriceType::Oil, 10});
        radar.push_back({1, 2, 80.f, PriceType::Oil, 10});
        radar.push_back({2, 0, 30.f, PriceType::Oil, 0});
        // Half of the row lookup; the other half is the radar level in the user data, which the
        // tests change through UserDataManager.
        StageManager::instance()->currentStageNo = 1;
    }
    void TearDown() override {
        // The scene goes first, so its components are destroyed while the managers and tables they
        // use are still set up.
        scene_.reset();
        TableDataManager::instance()->RadarDatas = radarSaved_;
        RenderSettings::DisableFog();
        support::ResetGameManagers();
    }
    // The scene owns the control. It has no target yet: a test must call SetRadarLevel before the
    // distance starts to move.
    ShaderControl* MakeControl(float lerpTime) {
        auto* sc = scene_->CreateGameObject("ShaderControl")->AddComponent<ShaderControl>();
        sc->lerpTime = lerpTime;
        return sc;
    }
    std::unique_ptr<Scene> scene_;
    TableDataManager::Rows<RadarUpgradeData> radarSaved_;
};

// --- fog ---------------------------------------------------------------------------------

TEST_F(FxTest, FogIsOffUntilTheRadarLevelIsSetThenPushedEveryFrame) {
    // Fog is a global setting, so it is cleared here to make the next check depend on this control
    // alone.
    RenderSettings::DisableFog();
    ShaderControl* sc = MakeControl(1);
    sc->transform()->SetPosition({0, 0, 40});
    scene_->Tick(0.1f);
    EXPECT_FALSE(RenderSettings::FogEnabled()) << "nothing is drawn before SetRadarLevel";
    // The tick before SetRadarLevel leaves the distance at its starting 3, so the easing waits for
    // the level just as the drawing does.
    EXPECT_EQ(sc->GradientDistance, 3.f);

    sc->SetRadarLevel();
    EXPECT_TRUE(sc->isInit);
    EXPECT_EQ(sc->nextGradientDistance, 20.f);
    scene_->Tick(0.1f);
    ASSERT_TRUE(RenderSettings::FogEnabled());
    FogGradient f = RenderSettings::fog();
    // What is pushed is the eased distance of this frame, not the target of 20.
    EXPECT_FLOAT_EQ(f.distance, sc->GradientDistance);
    EXPECT_EQ(f.length, sc->GradientLength);
    EXPECT_EQ(f.color, sc->GradientColor);
    EXPECT_EQ(f.fogColor, sc->GradientFogColor);
    EXPECT_EQ(f.center.z, 40.f) << "the fog is centred on the control";

    // Destroying at once lets the next line check the fog without another tick.
    DestroyImmediate(sc->gameObject());
    EXPECT_FALSE(RenderSettings::FogEnabled()) << "a stage that goes away takes its fog along";
}

// One easing run. The share is dt x lerpTime, at most 1. Two frames at 0.1 go from 0 to 2, then
// close a tenth of the remaining 18 and reach 3.8. From 60 a share of 0.5 closes half of the 40
// above the target and gives 40. With lerpTime 4 and dt 0.5 the product is 2, which unclamped
// would land on 40 instead of 20.
struct EaseCase {
    const char* name;
    float lerpTime;
    float dt;
    int frames;
    float start;
    float expected;  // the distance after the frames
};

TEST_F(FxTest, FogDistanceEasesTowardTheTargetWithoutOvershoot) {
    // Target 20 (stage 1, level 0). Each frame closes the share dt x lerpTime of the gap.
    const EaseCase cases[] = {
        {"one frame closes a tenth", 1, 0.1f, 1, 0, 2},
        {"two frames compound", 1, 0.1f, 2, 0, 3.8f},
        {"shrinks toward a smaller range too", 1, 0.5f, 1, 60, 40},
        {"factor clamped at one: lands, no overshoot", 4, 0.5f, 1, 0, 20},
        {"a paused frame leaves it", 1, 0, 5, 7, 7},
        {"many frames settle on the target", 2, 1.f / 60, 600, 3, 20},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShaderControl* sc = MakeControl(c.lerpTime);
        // SetRadarLevel changes the target and leaves the current distance alone, so the start
        // value set here survives the call.
        sc->GradientDistance = c.start;
        sc->SetRadarLevel();
        float before = c.start;
        for (int i = 0; i < c.frames; ++i) {
            // Step is called directly so that exactly this dt is used, including the 0 of the
            // paused case.
            sc->Step(c.dt);
            // Monotonic toward the target: never past it, never back.
            if (c.start < 20) {
                EXPECT_GE(sc->GradientDistance, before);
                EXPECT_LE(sc->GradientDistance, 20.f);
            }
            before = sc->GradientDistance;
        }
        // Easing only approaches the target, hence the tolerance. In the 600-frame case the share
        // is 1/30, which shrinks the gap of 17 far below 0.001.
        EXPECT_NEAR(sc->GradientDistance, c.expected, 1e-3f);
        DestroyImmediate(sc->gameObject());
    }
}

TEST_F(FxTest, RadarUpgradeWidensGraduallyAndAMissingRowKeepsTheTarget) {
    ShaderControl* sc = MakeControl(1);
    sc->SetRadarLevel();
    for (int i = 0; i < 300; ++i) sc->Step(0.1f);
    ASSERT_NEAR(sc->GradientDistance, 20, 1e-3f);

    // The new level counts once SetRadarLevel is called again, which looks up the row for it.
    UserDataManager::instance()->radarData.level = 1;
    sc->SetRadarLevel();
    EXPECT_EQ(sc->nextGradientDistance, 50.f);
    sc->Step(0.1f);
    // A tenth of the gap from 20 to 50 is 3, so one step gives 23.
    EXPECT_NEAR(sc->GradientDistance, 23, 1e-3f) << "the clear area grows, it does not jump";

    // Level 5 has no row in stage 1: the fog goes on easing to the last target.
    UserDataManager::instance()->radarData.level = 5;
    // Must exist before the call below, whose message it collects.
    LogCapture log;
    sc->SetRadarLevel();
    EXPECT_EQ(sc->nextGradientDistance, 50.f);
    EXPECT_TRUE(log.Contains("no radar row for stage 1 level 5"));

    // The debug override wins and becomes the target.
    sc->testRadar = true;
    sc->testRadarDistance = 5;
    // With lerpTime 1 a step of one second has a share of 1, so the distance lands on 5 at once.
    // The override is picked up inside Step, with no call to SetRadarLevel.
    sc->Step(1);
    EXPECT_EQ(sc->nextGradientDistance, 5.f);
    EXPECT_NEAR(sc->GradientDistance, 5, 1e-3f);
}

// --- effect pool -------------------------------------------------------------------------

class EffectPoolTest : public FxTest {
protected:
    EffectManager* MakePool(std::vector<std::string> templates) {
        auto* pool = scene_->CreateGameObject("EffectManager")->AddComponent<EffectManager>();
        // The list must be filled before the tick below, because Start makes its copies from what
        // it finds there. A template added later gets no idle list.
        for (auto& t : templates) pool->EffectList.push_back(TemplateRef{t});
        scene_->Tick(0.01f);  // Start: one copy per template
        return pool;
    }
    static size_t Idle(EffectManager* pool, EffectType t) {
        // Uses find because indexing the map would add an empty list and spoil checks on how many
        // lists exist. A missing list and an empty one both count as 0.
        auto it = pool->EffectPool.find(t);
        return it == pool->EffectPool.end() ? 0 : it->second.size();
    }
};

TEST_F(EffectPoolTest, StartMakesOneHiddenCopyPerTemplateAndGetGrowsTheList) {
    EffectManager* pool = MakePool({"Prefab/Effect/Effect_Hit", "Prefab/Effect/Effect_TankDestroy"});
    ASSERT_EQ(Idle(pool, EffectType::Hit), 1u);
    ASSERT_EQ(Idle(pool, EffectType::TankDestroy), 1u);
    Effect* idle = pool->EffectPool[EffectType::Hit].front().Get();
    EXPECT_FALSE(idle->gameObject()->activeSelf());
    EXPECT_EQ(idle->transform()->parent(), pool->transform());

    Effect* a = pool->GetEffect(EffectType::Hit);
    ASSERT_EQ(a, idle) << "the idle copy goes out first";
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // The only idle copy is already out, so this call has to build one from the template. The new
    // copy goes straight to the caller, which is why the idle count stays 0.
    Effect* b = pool->GetEffect(EffectType::Hit);
    ASSERT_NE(b, nullptr) << "an empty list makes one more copy";
    EXPECT_NE(a, b);
    EXPECT_EQ(b->GetEffectType(), EffectType::Hit);
    EXPECT_EQ(Idle(pool, EffectType::Hit), 0u);

    // Returned copies are reused, not rebuilt; a second return does not double it up.
    Transform* elsewhere = scene_->CreateGameObject("Tank")->transform();
    // Moved under another object to show that a return also brings the copy back under the pool.
    a->transform()->SetParent(elsewhere);
    pool->ReturnEffect(a);
    pool->ReturnEffect(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    EXPECT_EQ(Idle(pool, EffectType::Hit), 1u);
    EXPECT_EQ(pool->GetEffect(EffectType::Hit), a);
}

TEST_F(EffectPoolTest, UnknownKindsGiveNothingAndBadTemplatesAreSkipped) {
    // Set up before MakePool, since the message about the bad template is logged during the tick
    // in there.
    LogCapture log;
    EffectManager* pool = MakePool({"Prefab/Effect/Effect_Hit", "Prefab/Effect/NoSuchEffect",
                                    "Prefab/Effect/PlayerExplosion"});  // a template without Effect
    EXPECT_EQ(pool->GetEffect(EffectType::LevelUp), nullptr) << "no template, no list";
    EXPECT_EQ(pool->GetEffect(EffectType::None), nullptr);
    EXPECT_TRUE(log.Contains("has no Effect on its root"));
    // Only Hit has a list: the two bad templates made none, and the failed lookups above added no
    // empty ones.
    EXPECT_EQ(pool->EffectPool.size(), 1u);

    // A template of a type that never got a list still gives nothing.
    pool->EffectList.push_back(TemplateRef{"Prefab/Effect/Effect_LevelUp"});
    // GetEffectObject searches the template list as it is now, while GetEffect needs the idle list
    // made at Start. So the late template is found here but yields no copy below.
    EXPECT_EQ(pool->GetEffectObject(EffectType::LevelUp).path, "Prefab/Effect/Effect_LevelUp");
    EXPECT_EQ(pool->GetEffect(EffectType::LevelUp), nullptr);
    EXPECT_TRUE(pool->GetEffectObject(EffectType::BuildDust).empty());
}

TEST_F(EffectPoolTest, ADestroyedCopyIsReplacedNotHandedOut) {
    EffectManager* pool = MakePool({"Prefab/Effect/Effect_Hit"});
    Effect* a = pool->GetEffect(EffectType::Hit);
    pool->ReturnEffect(a);
    // The idle entry now refers to a dead object, and GetEffect must pass over it. Comparing the
    // two pointers would prove nothing, as the new copy may get the old address.
    DestroyImmediate(a->gameObject());  // gone, with the idle list still naming it
    Effect* b = pool->GetEffect(EffectType::Hit);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST_F(EffectPoolTest, PlayRaisesSortingEachTimeAndReturnsWhenTheLongestChildEnds) {
    EffectManager* pool = MakePool({"Prefab/Effect/Effect_Hit"});
    Effect* e = pool->GetEffect(EffectType::Hit);
    ASSERT_NE(e, nullptr);
    std::vector<ParticleSystem*> systems;
    float longest = 0;
    // Takes the direct children only; the largest duration among them is when the whole effect
    // should end.
    for (Transform* c : e->transform()->children())
        if (auto* ps = c->gameObject()->GetComponent<ParticleSystem>()) {
            systems.push_back(ps);
            longest = std::max(longest, ps->duration);
        }
    ASSERT_GE(systems.size(), 2u);
    std::vector<int> before;
    for (auto* ps : systems) before.push_back(ps->sortingOrder);

    e->StartPlay(true);
    for (size_t i = 0; i < systems.size(); ++i) {
        EXPECT_EQ(systems[i]->sortingOrder, before[i] + 100);
        EXPECT_TRUE(systems[i]->isPlaying());
    }
    // Still out just before the longest child ends, back in the pool just after.
    const float dt = 0.02f;
    // Stops at least two frames early. A longest duration of 0.5 s gives 25 - 2 = 23 frames, or
    // 0.46 s, and the five ticks further down reach 0.56 s.
    int frames = static_cast<int>(longest / dt) - 2;
    for (int i = 0; i < frames; ++i) scene_->Tick(dt);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    EXPECT_EQ(Idle(pool, EffectType::Hit), 0u);
    for (int i = 0; i < 5; ++i) scene_->Tick(dt);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(Idle(pool, EffectType::Hit), 1u);

    // The same copy comes out with its sorting order still raised by 100, so the next play brings
    // it to 200 above the original.
    ASSERT_EQ(pool->GetEffect(EffectType::Hit), e);
    e->StartPlay(false);
    EXPECT_EQ(systems[0]->sortingOrder, before[0] + 200) << "raised again on the second play";
    for (int i = 0; i < 100; ++i) scene_->Tick(dt);
    EXPECT_TRUE(e->gameObject()->activeSelf()) << "without destroyAuto it stays out";

    // `hide`: at the end it only hides and stays out of the pool.
    e->hide = true;
    // The copy never went back after the last play, so it is started again without GetEffect, and
    // an idle count of 0 afterwards shows that it was not returned.
    e->StartPlay(true);
    for (int i = 0; i < 100; ++i) scene_->Tick(dt);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(Idle(pool, EffectType::Hit), 0u);
}

}  // namespace
