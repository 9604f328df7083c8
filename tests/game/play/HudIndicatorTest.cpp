// Off-screen target indicators: the HUD's list (trim, show and hide, the overlay's rule)
// and the marker's placement on screen and at the screen's edge.
#include "HudFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/AddTargetInticatorCanvas.h"
#include "game/ui/TargetIndicatorInCavas.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"

#include <cmath>

using namespace game;

namespace playtest {
namespace {

class HudIndicators : public HudTest {
protected:
    // A target object at `pos` with its marker made the way the quest manager does.
    TargetIndicatorInCavas* Mark(const engine::Vec3& pos) {
        engine::GameObject* go = scene_->CreateGameObject("Target", stage_->transform());
        go->transform()->SetPosition(pos);
        auto* add = go->AddComponent<AddTargetInticatorCanvas>();
        add->SetTarget();
        // New markers go to the front of the list, so the front is the one just made. If none was
        // made, this returns the previous newest, or null for an empty list.
        return hud_->targetIndicatorList.empty() ? nullptr : hud_->targetIndicatorList.front().Get();
    }
    engine::Vec3 MarkerAt(TargetIndicatorInCavas* m) const { return m->transform()->position(); }
    float BgAngle(TargetIndicatorInCavas* m) const {
        // Turns the range 0 to 360 into -180 to 180, so that angles on both sides of zero can be
        // compared: 350 becomes -10.
        float z = m->indicadorImgBg->transform()->eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(HudIndicators, AMarkerIsMadeOnTheOverlayAndListedNewestFirst) {
    TargetIndicatorInCavas* first = Mark({0, 0, 0});
    TargetIndicatorInCavas* second = Mark({5, 0, 0});
    ASSERT_TRUE(first && second);
    ASSERT_EQ(hud_->targetIndicatorList.size(), 2u);
    EXPECT_EQ(hud_->targetIndicatorList[0].Get(), second);
    EXPECT_EQ(second->transform()->parent(), overlay_->transform());
    EXPECT_FLOAT_EQ(second->transform()->localScale().x, 0.3f);
    EXPECT_EQ(second->renderMode, engine::ui::RenderMode::ScreenSpaceOverlay);
    EXPECT_TRUE(second->indicadorImg && second->indicadorImgBg && second->thisObject && second->mainCanvas);

    // With no overlay canvas, Mark finds the list unchanged and gives back its old front, the
    // second marker.
    root_->canvasOverlay.Reset();
    EXPECT_EQ(Mark({1, 0, 0}), second) << "without the overlay canvas no marker is made";
}

TEST_F(HudIndicators, ResetKeepsTheFourNewestOrNone) {
    for (bool isEnemyCheckTime : {true, false}) {
        SCOPED_TRACE(isEnemyCheckTime);
        // Clears what the previous round left, and the frame lets those objects go before new ones
        // are counted.
        hud_->ResetTargetIndicator(false);
        Run(kFrame);
        std::vector<engine::Ref<TargetIndicatorInCavas>> made;
        for (int i = 0; i < 7; ++i) made.emplace_back(Mark({float(i), 0, 0}));
        // The markers were made oldest first, but the HUD lists them newest first. Reading from
        // the back gives numbers 6, 5, 4 and 3, in the order of the HUD's list.
        std::vector<engine::Ref<TargetIndicatorInCavas>> newest(made.rbegin(), made.rbegin() + 4);
        hud_->ResetTargetIndicator(isEnemyCheckTime);
        Run(kFrame);
        if (isEnemyCheckTime) {
            ASSERT_EQ(hud_->targetIndicatorList.size(), 4u);
            for (size_t i = 0; i < 4; ++i) EXPECT_EQ(hud_->targetIndicatorList[i].Get(), newest[i].Get());
        } else {
            EXPECT_TRUE(hud_->targetIndicatorList.empty());
        }
        int alive = 0;
        // A Ref turns empty once its object is destroyed, so this counts the markers that really
        // survive and not just those still listed.
        for (auto& m : made) alive += m ? 1 : 0;
        EXPECT_EQ(alive, isEnemyCheckTime ? 4 : 0) << "the others' objects are destroyed";
    }
}

TEST_F(HudIndicators, ResetCountsOnlyLiveMarkers) {
    std::vector<engine::Ref<TargetIndicatorInCavas>> made;
    for (int i = 0; i < 6; ++i) made.emplace_back(Mark({float(i), 0, 0}));
    engine::Destroy(made[5]->gameObject());  // the newest, gone before the reset
    Run(kFrame);
    // Of the six, number 5 is dead and 4 to 0 are alive. Keeping four live ones means 4, 3, 2 and
    // 1, so only 0 goes. If the dead one took up a place, number 1 would be lost as well.
    hud_->ResetTargetIndicator(true);
    Run(kFrame);
    ASSERT_EQ(hud_->targetIndicatorList.size(), 4u);
    EXPECT_TRUE(made[1]) << "the fifth newest takes the dead one's place";
    EXPECT_FALSE(made[0]);
}

TEST_F(HudIndicators, OffTargetIndicatorShowsOrHidesEveryMarker) {
    for (int i = 0; i < 3; ++i) Mark({float(i), 0, 0});
    for (bool off : {false, true}) {
        // The argument is the active state itself: true shows the markers and false hides them.
        hud_->OffTargetIndicator(off);
        for (auto& m : hud_->targetIndicatorList) EXPECT_EQ(m->gameObject()->activeSelf(), off);
    }
}

TEST_F(HudIndicators, OverlayShowsOnlyWhileNothingCoversPlay) {
    struct Case {
        const char* name;
        std::vector<const char*> open;
        std::vector<BuildType> built;
        bool overlay;
    };
    // The first five screens hide the overlay whenever they are open. Market, factory and radar do
    // so only if their own building stands as well: an open factory screen with just a market
    // built leaves the overlay on.
    const Case cases[] = {
        {"nothing open", {}, {}, true},
        {"quest", {"UIPopup_QuestInfo"}, {}, false},
        {"revival", {"UIPopup_Revival"}, {}, false},
        {"world map", {"UIPopup_WorldMap"}, {}, false},
        {"shop", {"UIPopup_Shop"}, {}, false},
        {"tank", {"UIPopup_Tank"}, {}, false},
        {"market not built", {"UIPopup_Market"}, {}, true},
        {"market built", {"UIPopup_Market"}, {BuildType::Market}, false},
        {"factory built", {"UIPopup_Factory"}, {BuildType::Factory}, false},
        {"radar built", {"UIPopup_Radar"}, {BuildType::Radar}, false},
        {"built, screen closed", {}, {BuildType::Radar, BuildType::Market}, true},
        {"factory open, market built", {"UIPopup_Factory"}, {BuildType::Market}, true},
    };
    UserDataManager* ud = UserDataManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* s : c.open) StageManager::SetScreenOpen(s, true);
        // The buildings are cleared for every case and the screens are closed at its end, so no
        // case inherits a reason to hide the overlay.
        ud->buildingData.StageBuildingDatas.clear();
        for (BuildType b : c.built) ud->SetBuildingData(b);
        // Starting from the opposite state makes the switch visible, and also shows below that it
        // has not happened too early.
        overlay_->SetActive(!c.overlay);
        hud_->SetOnOffTargetIndicator();
        Run(0.06f);
        EXPECT_EQ(overlay_->activeSelf(), !c.overlay) << "waits for the screens to settle";
        // Nothing has changed after 0.06 s and the switch is done by 0.16 s, so the delay has to
        // lie between the two.
        Run(0.1f);
        EXPECT_EQ(overlay_->activeSelf(), c.overlay);
        for (const char* s : c.open) StageManager::SetScreenOpen(s, false);
    }
    // A hidden HUD does not touch the overlay.
    overlay_->SetActive(false);
    hud_->gameObject()->SetActive(false);
    // No screen is open any more, so a visible HUD would switch the overlay on. It stays off past
    // the usual delay because the HUD itself is inactive.
    hud_->SetOnOffTargetIndicator();
    Run(0.3f);
    EXPECT_FALSE(overlay_->activeSelf());
}

TEST_F(HudIndicators, MarkerSitsOverAVisibleTargetAndAtTheEdgeForOneOffScreen) {
    TargetIndicatorInCavas* m = Mark({0, 0, 0});
    ASSERT_NE(m, nullptr);
    Run(kFrame);
    const engine::Vec3 s = camera_->WorldToScreenPoint({0, 0, 0});
    EXPECT_FALSE(m->indicadorImg->activeSelf()) << "no arrow while the target is on screen";
    // On screen, the marker sits at the projected point of its target plus its own fixed offset.
    EXPECT_NEAR(MarkerAt(m).x, s.x + m->addPos.x, 0.5f);
    EXPECT_NEAR(MarkerAt(m).y, s.y + m->addPos.y, 0.5f);

    m->Target->SetPosition({200, 0, 12});  // far to the right, level with the screen's middle
    Run(kFrame);
    EXPECT_TRUE(m->indicadorImg->activeSelf());
    // Off screen, the marker stops at the padding inside the edge instead of following the
    // projected point out of view.
    EXPECT_NEAR(MarkerAt(m).x, engine::Screen::width() - m->padding, 0.5f);
    const engine::Vec3 far = camera_->WorldToScreenPoint({200, 0, 12});
    // The angle runs from the middle of the screen to the target's projected point, not to the
    // clamped marker. The factor turns radians into degrees.
    const float expected = std::atan2(far.y - engine::Screen::height() / 2.f, far.x - engine::Screen::width() / 2.f) * 57.29578f;
    EXPECT_NEAR(BgAngle(m), expected, 0.5f) << "the background turns toward the target";
    // A plain check beside the formula: a target on the right gives an angle near 0, and the one
    // on the left below gives an angle near 180 in size.
    EXPECT_LT(std::fabs(BgAngle(m)), 45.f);

    m->Target->SetPosition({-200, 0, 12});
    Run(kFrame);
    EXPECT_NEAR(MarkerAt(m).x, m->padding, 0.5f);
    EXPECT_GT(std::fabs(BgAngle(m)), 135.f);
}

TEST_F(HudIndicators, MarkersStayWithoutAStageOrOffTheOverlay) {
    TargetIndicatorInCavas* m = Mark({0, 0, 0});
    ASSERT_NE(m, nullptr);
    Run(kFrame);
    // The marker's place with its target at the origin, which each case has to keep while it is
    // blocked and reach again afterwards.
    const engine::Vec3 at = MarkerAt(m);
    struct Case {
        const char* name;
        std::function<void()> set, undo;
    };
    StageManager* sm = StageManager::instance();
    // Either condition alone stops the update: no current stage, or a canvas not in overlay mode.
    // Each is undone before the next, so they are tested one at a time.
    const Case cases[] = {
        {"no stage", [&] { sm->currentStage.Reset(); }, [&] { sm->currentStage.Reset(stage_); }},
        {"camera canvas", [&] { m->renderMode = engine::ui::RenderMode::ScreenSpaceCamera; },
         [&] { m->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        // The target goes far off screen, where a working marker would move to the edge and show
        // its arrow. With the update stopped, neither may happen.
        m->Target->SetPosition({200, 0, 12});
        Run(kFrame);
        EXPECT_EQ(MarkerAt(m), at);
        EXPECT_FALSE(m->indicadorImg->activeSelf());
        c.undo();
        m->Target->SetPosition({0, 0, 0});
        Run(kFrame);
        EXPECT_EQ(MarkerAt(m), at) << "moves again once allowed";
    }
}

// Calls static functions on plain vectors, so it needs no scene. The inputs are screen positions
// as fractions, with 1 as the far edge.
TEST(Vector3FixEdge, PushesTheLeadingAxisToTheEdge) {
    struct Case {
        engine::Vec3 in, out;
    };
    const Case cases[] = {
        {{0.7f, 0.2f, 0}, {1, 0.2f, 0}},     // x leads: x to the edge
        {{0.3f, 0.9f, 0}, {0.3f, 1, 0}},     // y leads
        {{0.6f, 0.6f, 0}, {1, 1, 0}},        // both lead
        {{0.4f, -0.8f, 0}, {0.4f, -0.8f, 0}},  // the negative side is larger: unchanged
        {{0, 0, 0}, {1, 1, 0}},               // the centre: both axes lead
        {{0.5f, 0.1f, 3}, {1, 0.1f, 3}},     // z is kept
    };
    for (const Case& c : cases) {
        engine::Vec3 r = TargetIndicatorInCavas::Vector3FixEdge(c.in);
        EXPECT_EQ(r, c.out) << c.in.x << "," << c.in.y;
    }
    // Inverting mirrors x and y within 0 to 1 and drops the depth: (0.2, 0.7, -4) becomes (0.8,
    // 0.3, 0).
    EXPECT_EQ(TargetIndicatorInCavas::Vector3Invert({0.2f, 0.7f, -4}), engine::Vec3(0.8f, 1 - 0.7f, 0));
}

TEST_F(HudIndicators, ATargetBehindTheCameraPointsFromTheMirroredEdge) {
    TargetIndicatorInCavas* m = Mark({0, 0, 0});
    ASSERT_NE(m, nullptr);
    // A point behind the camera projects to mirrored screen coordinates, so it needs a path of its
    // own and cannot be clamped like one in front.
    m->Target->SetPosition({-30, 0, -60});  // behind the camera, to its left
    Run(kFrame);
    EXPECT_TRUE(m->indicadorImg->activeSelf());
    const engine::Vec3 p = MarkerAt(m);
    // The marker has to stay inside the padded screen on all four sides, with half a pixel of
    // slack. The checks do not say which edge it ends up on.
    EXPECT_GE(p.x, m->padding - 0.5f);
    EXPECT_LE(p.x, engine::Screen::width() - m->padding + 0.5f);
    EXPECT_GE(p.y, m->padding - 0.5f);
    EXPECT_LE(p.y, engine::Screen::height() - m->padding + 0.5f);
}

}  // namespace
}  // namespace playtest
