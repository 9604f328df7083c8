// Tween components: the curve they follow, when they stop, and what a stop restores.
#include "engine/scene/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/tween/KeyframeCurve.h"
#include "game/ui/tween/TweenCurvePosition.h"
#include "game/ui/tween/TweenCurveRotation.h"
#include "game/ui/tween/TweenCurveScale.h"
#include "game/ui/tween/TweenCurveTarget.h"
#include "game/ui/tween/TweenCurveUIColor.h"
#include "game/ui/tween/TweenCurveUITextAlpha.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

// Puts tween components on scene objects, advances them by ticks of a sixtieth of a second and
// checks what the transform, image or text holds during play and after a stop. The curves are
// tested first without a scene, read from JSON and evaluated at single times. The tween tests then
// set the ends, let the scene run one tick, call Play and count frames; rollback relies on the
// value that Play saves.
constexpr float kFrame = 1.f / 60;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Without an error list, a reading error fails the calling test; with one, the errors are handed
// over for the caller to examine.
KeyframeCurve ReadCurve(const char* text, std::vector<std::string>* errors = nullptr) {
    KeyframeCurve c;
    LoadContext ctx("test");
    FieldCodec<KeyframeCurve>::Read(Json::parse(text), c, ctx);
    if (errors) *errors = ctx.errors();
    else EXPECT_TRUE(ctx.errors().empty()) << ctx.errors().front();
    return c;
}

// A four-number key holds time, value, incoming tangent and outgoing tangent. With flat tangents
// the curve between 0 and 1 is 3t² - 2t³, so time 0.1 gives 0.03 - 0.002 = 0.028. Past the last
// key at 1, time 1.25 reads 0.25 when looping, 0.75 on the way back in ping-pong and the final
// value when clamped.
TEST(KeyframeCurve, EvaluatesKeysTangentsAndWrapModes) {
    struct Case {
        const char* curve;
        float time, expected;
    };
    const Case cases[] = {
        // The default ramp: straight from 0 to 1 over a second, held outside it.
        {R"({"keys": [[0, 0, 0, 1], [1, 1, 1, 0]]})", 0.25f, 0.25f},
        {R"({"keys": [[0, 0, 0, 1], [1, 1, 1, 0]]})", -1.f, 0.f},
        {R"({"keys": [[0, 0, 0, 1], [1, 1, 1, 0]]})", 3.f, 1.f},
        // Flat tangents ease in and out: slow near the ends, the middle unchanged.
        {R"({"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]})", 0.5f, 0.5f},
        {R"({"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]})", 0.1f, 0.028f},
        // Two-number keys are straight segments.
        {R"({"keys": [[0, 0], [0.5, 2], [1, 0]]})", 0.25f, 1.f},
        {R"({"keys": [[0, 0], [0.5, 2], [1, 0]]})", 0.75f, 1.f},
        // Wrapping after the last key.
        {R"({"keys": [[0, 0], [1, 1]], "postWrapMode": "Loop"})", 1.25f, 0.25f},
        {R"({"keys": [[0, 0], [1, 1]], "postWrapMode": "PingPong"})", 1.25f, 0.75f},
        {R"({"keys": [[0, 0], [1, 1]], "postWrapMode": "PingPong"})", 2.25f, 0.25f},
        {R"({"keys": [[0, 0], [1, 1]], "postWrapMode": "Clamp"})", 1.25f, 1.f},
    };
    for (const Case& c : cases) EXPECT_NEAR(ReadCurve(c.curve).Evaluate(c.time), c.expected, 1e-3f) << c.curve << " at " << c.time;
    EXPECT_EQ(KeyframeCurve().Evaluate(0.5f), 0.f) << "a curve without keys";
}

TEST(KeyframeCurve, ReportsBadKeys) {
    std::vector<std::string> errors;
    // Reading goes on after a bad key, so one text can gather every complaint: keys of the wrong
    // length, a time that runs backwards, an unknown wrap mode and an unknown field.
    ReadCurve(R"({"keys": [[0], [1, 0, 0], [0.5, 1], [0.2, 0]], "postWrapMode": "Sideways", "speed": 1})", &errors);
    // The count is asserted because the next line indexes the list.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("keys[0]"), std::string::npos) << errors[0];
}

struct TweenTest : ::testing::Test {
    Scene scene;
    GameObject* go = nullptr;
    void SetUp() override {
        go = scene.CreateGameObject("Widget");
        // Starting away from the origin lets a restored position be told from one that was merely
        // zeroed.
        go->transform()->SetLocalPosition({1, 2, 3});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }
};

TEST_F(TweenTest, AClampedCurveStopsAfterItsLastKeyAndCallsBackOnce) {
    auto* t = go->AddComponent<TweenCurvePosition>();
    // The curve climbs from 0 to 1 in half a second, and both tangents of 2 match that slope, so
    // it is a straight line.
    t->animationCurve = KeyframeCurve({{0, 0, 0, 2}, {0.5f, 1, 2, 0}}, CurveWrapMode::Once);
    t->curveSpeed = 2;
    t->From = {0, 0, 0};
    t->To = {10, 0, 0};
    int stops = 0;
    t->SetStopCallback([&] { ++stops; });
    scene.Tick(kFrame);
    t->Play(false);
    int frames = 0;
    // The bound turns a tween that never stops into a failure instead of an endless loop.
    while (t->isPlay() && frames < 100) {
        scene.Tick(kFrame);
        ++frames;
    }
    // Half a second of curve at double speed takes 0.25 seconds, or 15 ticks, give or take two.
    EXPECT_NEAR(frames * kFrame, 0.25f, 2 * kFrame) << "curve time 0.5 at speed 2";
    EXPECT_EQ(stops, 1);
    ExpectNear(go->transform()->position(), {10, 0, 0});
    Frames(10);
    EXPECT_EQ(stops, 1);
}

TEST_F(TweenTest, LoopingCurvesPlayUntilStoppedAndRollbackRestoresTheStart) {
    auto* t = go->AddComponent<TweenCurveScale>();
    t->animationCurve = KeyframeCurve({{0, 0, 0, 0}, {0.2f, 1, 0, 0}}, CurveWrapMode::PingPong);
    t->From = Vec3(1);
    t->To = Vec3(2);
    // This scale lies outside the range from 1 to 2 that the tween writes, so finding it again can
    // only come from the rollback.
    go->transform()->SetLocalScale(Vec3(0.5f));
    scene.Tick(kFrame);
    t->Play(false);
    // 80 ticks are far beyond the last key at 0.2 seconds, so still playing means that the curve
    // wrapped.
    Frames(80);
    EXPECT_TRUE(t->isPlay());
    EXPECT_GT(go->transform()->localScale().x, 1.f);
    // The argument alone asks for the rollback here; rollbackOrigin is not set.
    t->Stop(true);
    EXPECT_FALSE(t->isPlay());
    ExpectNear(go->transform()->localScale(), Vec3(0.5f));
}

TEST_F(TweenTest, RollbackOriginRestoresWheneverTheTweenStops) {
    // Position (local), rotation and colour: each restores what it saved at Play.
    auto* pos = go->AddComponent<TweenCurvePosition>();
    pos->isLocal = true;
    pos->From = {0, 0, 0};
    pos->To = {0, 5, 0};
    pos->rollbackOrigin = true;
    auto* rot = go->AddComponent<TweenCurveRotation>();
    rot->From = {0, 0, 0};
    rot->To = {0, 90, 0};
    rot->rollbackOrigin = true;
    // Set before Play, so this turn, and not the tween's From, is what has to come back.
    go->transform()->SetLocalEulerAngles({0, 30, 0});
    auto* img = go->AddComponent<ui::Image>();
    img->color = {0.2f, 0.4f, 0.6f, 1};
    auto* col = go->AddComponent<TweenCurveUIColor>();
    col->From = {1, 0, 0, 1};
    col->To = {0, 0, 1, 1};
    col->rollbackOrigin = true;
    scene.Tick(kFrame);
    Quat startRot = go->transform()->localRotation();
    for (TweenCurve* t : std::vector<TweenCurve*>{pos, rot, col}) t->Play(false);
    Frames(30);
    // Half way through the one-second ramp the height is 2.5; one tick moves it by about 0.083,
    // which the tolerance covers.
    ExpectNear(go->transform()->localPosition(), {0, 2.5f, 0}, 0.1f);
    EXPECT_NEAR(img->color.r, 0.5f, 0.05f);
    Frames(40);  // past the last key: they stop by themselves and restore
    EXPECT_FALSE(pos->isPlay() || rot->isPlay() || col->isPlay());
    ExpectNear(go->transform()->localPosition(), {1, 2, 3});
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(glm::abs(glm::dot(go->transform()->localRotation(), startRot)), 1.f, 1e-4f);
    EXPECT_EQ(img->color, Color(0.2f, 0.4f, 0.6f, 1));
}

// The rollback is requested twice, by the flag and by the argument, yet without a Play there is no
// saved value and the position must stay as it was.
TEST_F(TweenTest, StopBeforeAnyPlayHasNothingToRestore) {
    auto* t = go->AddComponent<TweenCurvePosition>();
    t->rollbackOrigin = true;
    t->To = {9, 9, 9};
    scene.Tick(kFrame);
    t->Stop(true);
    ExpectNear(go->transform()->position(), {1, 2, 3});
}

TEST_F(TweenTest, TextAlphaKeepsTheColourAndRestoresTheLastAlpha) {
    go->AddComponent<ui::RectTransform>();
    auto* text = go->AddComponent<ui::Text>();
    text->color = {1, 0.8f, 0.2f, 1};
    auto* fade = go->AddComponent<TweenCurveUITextAlpha>();
    fade->From = 0;
    fade->To = 1;
    scene.Tick(kFrame);
    fade->Play(false);
    Frames(15);
    // Read before the text is repainted: the restored colour must carry this alpha, neither the
    // painted 0 nor the original 1.
    float a = text->color.a;
    EXPECT_NEAR(a, 0.25f, 0.03f);
    EXPECT_EQ(text->color.r, 1.f);
    EXPECT_EQ(text->color.g, 0.8f);
    text->color = {0, 0, 0, 0};  // someone else paints the text meanwhile
    fade->Stop(true);
    EXPECT_EQ(text->color, Color(1, 0.8f, 0.2f, a)) << "the saved colour with the alpha last written";
}

// The ends are transforms, not fixed points, and are read again as the tween runs. B moves after
// 30 ticks, and the next one puts the widget 31/60 of the way to its new place, near (5.17,
// 10.33).
TEST_F(TweenTest, TargetTweenFollowsMovingEnds) {
    GameObject* a = scene.CreateGameObject("A");
    GameObject* b = scene.CreateGameObject("B");
    a->transform()->SetPosition({0, 0, 0});
    b->transform()->SetPosition({10, 0, 0});
    auto* t = go->AddComponent<TweenCurveTarget>();
    t->From.Reset(a->transform());
    t->To.Reset(b->transform());
    scene.Tick(kFrame);
    t->Play(false);
    Frames(30);
    b->transform()->SetPosition({10, 20, 0});
    scene.Tick(kFrame);
    ExpectNear(go->transform()->position(), {31.f / 60 * 10, 31.f / 60 * 20, 0}, 0.05f);
}

TEST_F(TweenTest, WithoutATargetPlayStopsAtOnceAndChangesNothing) {
    GameObject* bare = scene.CreateGameObject("Bare");
    auto* t = bare->AddComponent<TweenCurveUIColor>();  // no image to tint
    int stops = 0;
    t->SetStopCallback([&] { ++stops; });
    scene.Tick(kFrame);
    t->Play(false);
    // Play has already stopped the tween and called back before it returns; no tick is needed.
    EXPECT_FALSE(t->isPlay());
    EXPECT_EQ(stops, 1);
    Frames(5);
    EXPECT_EQ(stops, 1);
    t->rollbackOrigin = true;
    t->Stop(true);  // nothing saved, nothing to write
    EXPECT_EQ(stops, 1) << "a stopped tween does not call back again";
}

// After 30 ticks the curve time is near 0.5. Play(false) leaves a running tween alone, while
// Play(true) sets the time back to 0 at once, before the next tick.
TEST_F(TweenTest, PlayWhilePlayingRestartsOnlyWithOverlay) {
    auto* t = go->AddComponent<TweenCurvePosition>();
    t->From = {0, 0, 0};
    t->To = {1, 0, 0};
    scene.Tick(kFrame);
    t->Play(false);
    Frames(30);
    t->Play(false);
    EXPECT_GT(t->curveTime(), 0.4f) << "kept going";
    t->Play(true);
    EXPECT_EQ(t->curveTime(), 0.f) << "restarted";
}

TEST_F(TweenTest, AutoPlayStartsWhenTheObjectFirstRunsAndDestroyedTargetsAreLeftAlone) {
    GameObject* other = scene.CreateGameObject("Other");
    auto* t = go->AddComponent<TweenCurveScale>();
    // The tween sits on one object and drives another, so the target can be destroyed while the
    // tween itself lives on.
    t->SetTarget(other->transform());
    t->autoPlay = true;
    t->To = Vec3(3);
    scene.Tick(kFrame);
    EXPECT_TRUE(t->isPlay());
    scene.DestroyImmediate(other);
    // 90 ticks outlast the one-second curve, so both the updates and the stop at its end happen
    // after the target is gone.
    Frames(90);  // updates and the final stop run on a missing target without harm
    EXPECT_FALSE(t->isPlay());
}

}  // namespace
