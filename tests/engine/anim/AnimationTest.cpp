/*
 * Checks clip playback by building small clips in code, stepping a scene by hand and comparing the
 * result with values worked out beforehand. The fixture puts a Recorder and an Animation on one
 * root object and gives it a child, "Turret", that the curves move. Play or CrossFade starts a
 * clip, Tick advances it, and the checks then read the child's transform or the strings the
 * Recorder collected. Curve sampling is tested directly, without a scene. The content tests at the
 * end read the error lists from a template build and from Validate instead of playing clips.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEventTarget.h"
#include "engine/anim/AnimTypes.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The values skip 1, so Fire is the second name but has the value 2. Code that returned a name's
// position instead of its value would record "Shoot:1" and fail the enum test.
enum class Shot { None = 0, Fire = 2, Skill = 3 };
}  // namespace
// These numbers repeat the enum's values by hand, so a change to one list has to be made in the
// other too.
TANK_ENUM_NAMES(Shot, {"None", 0}, {"Fire", 2}, {"Skill", 3});

namespace {

// Writes down every event it receives, as "name:arg".
struct Recorder : Component, AnimationEventTarget {
    // Events in order of arrival. It grows across ticks and clips, so a test that compares several
    // runs clears it in between.
    std::vector<std::string> got;
    // Optional hook that lets a test call back into the Animation while an event is still being
    // delivered.
    std::function<void(const std::string&, int)> onEvent;
    Recorder() {
        // The lambda copies the pointer n. That stays valid after the loop because it points to a
        // string literal, which lives as long as the program.
        for (const char* n : {"A", "B", "C"})
            RegisterEvent(n, [this, n](int v) { Record(n, v); });
        // The enum argument is written as its number, so Shot::Fire is recorded as "Shoot:2".
        RegisterEvent<Shot>("Shoot", [this](Shot s) { Record("Shoot", static_cast<int>(s)); });
    }
    // Records before calling the hook, so an event whose hook stops the clip is still in the list.
    void Record(const std::string& n, int v) {
        got.push_back(n + ":" + std::to_string(v));
        if (onEvent) onEvent(n, v);
    }
};

// y and z default to 0, so K(1, 10) is the value (10, 0, 0) at time 1. Active curves use x as the
// switch.
AnimationKey K(float t, float x, float y = 0, float z = 0) { return {t, Vec3(x, y, z)}; }

// Leaving out curves and events gives an empty clip that still runs for its length, which is
// enough for tests about time and state. A length of 0 leaves the length to be worked out from the
// keys and events.
AnimationClip MakeClip(const std::string& name, WrapMode mode, float length, std::vector<AnimationCurve> curves = {},
                       std::vector<AnimationEvent> events = {}) {
    AnimationClip c;
    c.name = name;
    c.wrapMode = mode;
    c.length = length;
    c.curves = std::move(curves);
    c.events = std::move(events);
    return c;
}

// Sets the numeric argument only. Tests of enum arguments fill in arg.name afterwards, while the
// number stays 0.
AnimationEvent Ev(float t, const std::string& fn, int arg = 0) {
    AnimationEvent e;
    e.time = t;
    e.function = fn;
    e.arg.value = arg;
    return e;
}

class AnimationFixture : public ::testing::Test {
protected:
    // The Recorder sits on the same object as the Animation, which is where the clips' events find
    // it. Both components are added while no clip exists yet, so nothing plays when a test begins.
    void SetUp() override {
        scene.time().maximumDeltaTime = 100.f;  // tests take big steps on purpose
        root = scene.CreateGameObject("Tank");
        child = scene.CreateGameObject("Turret", root->transform());
        rec = root->AddComponent<Recorder>();
        anim = root->AddComponent<Animation>();
    }
    // Runs whole frames of `dt` until `total` seconds have passed.
    void Run(float total, float dt) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient that comes
        // out just under a whole number does not lose a frame. If dt does not divide total, the
        // time really run differs: 0.5 s in steps of 0.3 gives 2 frames, or 0.6 s. dt must be
        // above zero.
        int frames = static_cast<int>(total / dt + 0.5f);
        for (int i = 0; i < frames; ++i) scene.Tick(dt);
    }
    Scene scene;
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    Recorder* rec = nullptr;
    Animation* anim = nullptr;
};

}  // namespace

// ---- keyframe sampling ------------------------------------------------------------

struct SampleCase {
    AnimProperty property;
    float t;
    Vec3 expected;
};

class CurveSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(CurveSampling, LinearBetweenKeysHeldOutside) {
    const SampleCase& c = GetParam();
    AnimationCurve cv;
    cv.property = c.property;
    // The three channels change differently, so a mixed-up channel shows. At 0.9 the sample is
    // (0.9 - 0.6) / 0.4 = 0.75 of the way from the second key to the third: x = 4 - 3 = 1, y = 20
    // - 15 = 5, z = -4 + 9 = 5.
    cv.keys = {K(0.2f, 0, 10, -4), K(0.6f, 4, 20, -4), K(1.0f, 0, 0, 8)};
    Vec3 v = cv.Sample(c.t);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
}

// The two Active samples lie just either side of the key at 0.6. At 0.59 the first key's value
// still holds in full, and at 0.61 the second key's value has taken over.
INSTANTIATE_TEST_SUITE_P(Keys, CurveSampling,
                         ::testing::Values(SampleCase{AnimProperty::Position, 0.0f, {0, 10, -4}},   // before the first key
                                           SampleCase{AnimProperty::Position, 0.4f, {2, 15, -4}},   // halfway
                                           SampleCase{AnimProperty::Position, 0.6f, {4, 20, -4}},   // on a key
                                           SampleCase{AnimProperty::Position, 0.9f, {1, 5, 5}},     // three quarters on
                                           SampleCase{AnimProperty::Position, 3.0f, {0, 0, 8}},     // after the last
                                           SampleCase{AnimProperty::Active, 0.59f, {0, 10, -4}},    // steps, never blends
                                           SampleCase{AnimProperty::Active, 0.61f, {4, 20, -4}}));

TEST_F(AnimationFixture, ClipMovesTheChildByPath) {
    // The path is relative to the object that carries the Animation, so "Turret" names its direct
    // child.
    AnimationCurve pos{"Turret", AnimProperty::Position, {K(0, 0), K(1, 10)}};
    AnimationCurve rot{"Turret", AnimProperty::Rotation, {K(0, 0, 0), K(1, 0, 180)}};
    AnimationCurve scl{"Turret", AnimProperty::Scale, {{0, Vec3(1)}, {1, Vec3(3)}}};
    anim->AddClip(MakeClip("Move", WrapMode::ClampForever, 1, {pos, rot, scl}));
    ASSERT_TRUE(anim->Play("Move"));
    // Two frames of 0.25 s reach the middle of the clip, so position is 10 / 2 = 5 and scale is
    // halfway from 1 to 3, which is 2.
    Run(0.5f, 0.25f);
    EXPECT_NEAR(child->transform()->localPosition().x, 5.f, 1e-4f);
    EXPECT_NEAR(child->transform()->localScale().y, 2.f, 1e-4f);
    // Half of a 180-degree yaw: forward points along +X.
    Vec3 f = child->transform()->forward();
    EXPECT_NEAR(f.x, 1.f, 1e-3f);
    EXPECT_NEAR(f.z, 0.f, 1e-3f);
    EXPECT_NEAR(root->transform()->localPosition().x, 0.f, 1e-6f) << "only the named child moves";
}

TEST_F(AnimationFixture, ActiveCurveShowsAndHidesTheChild) {
    // An Active curve reads x as on or off: 1 from time 0 and 0 from 0.5 s. The ticks sample it at
    // 0.25 s and 0.75 s, one on each side of the switch.
    anim->AddClip(MakeClip("Blink", WrapMode::Once, 1, {{"Turret", AnimProperty::Active, {K(0, 1), K(0.5f, 0)}}}));
    anim->Play("Blink");
    scene.Tick(0.25f);
    EXPECT_TRUE(child->activeSelf());
    scene.Tick(0.5f);
    EXPECT_FALSE(child->activeSelf());
}

// ---- wrap modes, play, stop ---------------------------------------------------------

TEST_F(AnimationFixture, OnceStopsOnItsLastPoseAndClampForeverKeepsPlaying) {
    AnimationCurve pos{"Turret", AnimProperty::Position, {K(0, 0), K(1, 10)}};
    anim->AddClip(MakeClip("Once", WrapMode::Once, 1, {pos}));
    anim->AddClip(MakeClip("Hold", WrapMode::ClampForever, 1, {pos}));
    anim->Play("Once");
    // Five frames of 0.3 s step over the end of the clip, from 0.9 s to 1.2 s. The last pose must
    // still be applied at exactly 1 s, otherwise x would stay at 9.
    Run(1.5f, 0.3f);
    EXPECT_FALSE(anim->IsPlaying("Once"));
    EXPECT_NEAR(child->transform()->localPosition().x, 10.f, 1e-4f);
    anim->Play("Hold");
    // This runs to three times the clip's length: ClampForever holds the last pose and still
    // counts as playing, where Once had stopped.
    Run(3.f, 0.5f);
    EXPECT_TRUE(anim->IsPlaying("Hold"));
    EXPECT_NEAR(child->transform()->localPosition().x, 10.f, 1e-4f);
}

TEST_F(AnimationFixture, LoopWrapsThePose) {
    anim->AddClip(MakeClip("Spin", WrapMode::Loop, 1, {{"Turret", AnimProperty::Position, {K(0, 0), K(1, 10)}}}));
    anim->Play("Spin");
    // 2.5 s into a 1 s loop is 0.5 s into the third pass, so x is 5.
    Run(2.5f, 0.25f);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_NEAR(child->transform()->localPosition().x, 5.f, 1e-3f);
}

TEST_F(AnimationFixture, PlayDoesNotRewindButStopDoes) {
    // These clips have no curves because the test looks only at clip time and playing state.
    anim->AddClip(MakeClip("Move", WrapMode::Loop, 4));
    anim->AddClip(MakeClip("Other", WrapMode::Loop, 4));
    anim->Play("Move");
    Run(1.f, 0.5f);
    // Playing a clip that is already running leaves its time at 1 s instead of starting it over.
    anim->Play("Move");
    EXPECT_FLOAT_EQ(anim->GetTime("Move"), 1.f);
    anim->Play("Other");
    EXPECT_FALSE(anim->IsPlaying("Move")) << "Play stops the other clips";
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    // By now Move has been stopped, so this Play starts a fresh pass at 0.
    anim->Play("Move");
    EXPECT_FLOAT_EQ(anim->GetTime("Move"), 0.f);
}

TEST_F(AnimationFixture, MissingClipAndHiddenObjectPlayNothing) {
    LogCapture log;
    // Quiet mode does not keep messages from the LogCapture, so the clip's name can still be
    // looked for. The switch is static and outlives this test, which is why it is turned off again
    // at the end.
    Log::SetQuiet(true);
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_TRUE(log.Contains("Nope"));
    anim->AddClip(MakeClip("Move", WrapMode::Loop, 1));
    // The clip exists this time, so the refusal comes from the inactive object alone.
    root->SetActive(false);
    EXPECT_FALSE(anim->Play("Move"));
    EXPECT_FALSE(anim->IsPlaying("Move"));
    EXPECT_FLOAT_EQ(anim->Length("Nope"), 0.f);
    Log::SetQuiet(false);
}

TEST_F(AnimationFixture, LengthFallsBackToTheLastKeyOrEvent) {
    anim->AddClip(MakeClip("Given", WrapMode::Once, 2.5f, {{"Turret", AnimProperty::Position, {K(0, 0), K(1, 1)}}}));
    anim->AddClip(MakeClip("Keys", WrapMode::Once, 0, {{"Turret", AnimProperty::Position, {K(0, 0), K(0.75f, 1)}}}, {Ev(1.25f, "A")}));
    EXPECT_FLOAT_EQ(anim->Length("Given"), 2.5f);
    EXPECT_FLOAT_EQ(anim->Length("Keys"), 1.25f);
}

TEST_F(AnimationFixture, DefaultClipPlaysWhenEnabled) {
    anim->AddClip(MakeClip("Build", WrapMode::Once, 1));
    anim->clip = "Build";
    // The component was already enabled in SetUp, before it had a default clip, so it has to be
    // switched off and on to start one.
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_TRUE(anim->IsPlaying("Build"));
    anim->playAutomatically = false;
    // Stopped first, so that a clip found playing at the end could only have been started by
    // showing the object again.
    anim->Stop();
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(anim->IsPlaying("Build"));
}

// ---- cross-fade ---------------------------------------------------------------------

TEST_F(AnimationFixture, CrossFadeBlendsAndEndsOnTheNewClip) {
    // Both clips hold a constant pose, 0 for Idle and 8 for Move, so the child's x shows the blend
    // weight whatever time each clip has reached. Halfway through the 0.4 s fade it is 8 * 0.5 =
    // 4.
    anim->AddClip(MakeClip("Idle", WrapMode::Loop, 1, {{"Turret", AnimProperty::Position, {K(0, 0), K(1, 0)}}}));
    anim->AddClip(MakeClip("Move", WrapMode::Loop, 1, {{"Turret", AnimProperty::Position, {K(0, 8), K(1, 8)}}}));
    anim->Play("Idle");
    scene.Tick(0.1f);
    anim->CrossFade("Move", 0.4f);
    scene.Tick(0.2f);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    EXPECT_TRUE(anim->IsPlaying("Move"));
    EXPECT_NEAR(anim->GetWeight("Move"), 0.5f, 1e-4f);
    EXPECT_NEAR(child->transform()->localPosition().x, 4.f, 1e-3f) << "halfway between the two poses";
    scene.Tick(0.2f);
    // The fade's 0.4 s are used up by the tick before. This short extra frame carries it past the
    // end, so the checks do not hang on rounding in the sum.
    scene.Tick(0.05f);
    EXPECT_TRUE(anim->IsPlaying("Move"));
    EXPECT_FALSE(anim->IsPlaying("Idle"));
    EXPECT_NEAR(child->transform()->localPosition().x, 8.f, 1e-4f);
}

// However the frames fall, the fade ends with the old clip stopped and the new one alone.
TEST_F(AnimationFixture, CrossFadeEndsOnTheNewClipWhateverTheFrameStep) {
    anim->AddClip(MakeClip("Idle", WrapMode::Loop, 1, {{"Turret", AnimProperty::Position, {K(0, 0), K(1, 0)}}}));
    anim->AddClip(MakeClip("Move", WrapMode::Loop, 1, {{"Turret", AnimProperty::Position, {K(0, 8), K(1, 8)}}}));
    for (float dt : {0.05f, 0.3f, 0.4f, 1.f, 5.f}) {
        SCOPED_TRACE(dt);
        // The previous round leaves Move playing at full weight, so each round starts from a
        // stopped animation.
        anim->Stop();
        anim->Play("Idle");
        scene.Tick(0.1f);
        anim->CrossFade("Move", 0.4f);
        // Runs at least the 0.4 s the fade needs: 10 frames of 0.05 s, 2 of 0.3 s, and a single
        // frame for the larger steps. The 0.4 s step ends exactly with the fade, and 5 s jumps far
        // beyond it.
        Run(std::max(dt, 0.5f), dt);
        EXPECT_TRUE(anim->IsPlaying("Move"));
        EXPECT_FALSE(anim->IsPlaying("Idle"));
        EXPECT_NEAR(anim->GetWeight("Move"), 1.f, 1e-4f);
        EXPECT_NEAR(child->transform()->localPosition().x, 8.f, 1e-4f);
    }
}

TEST_F(AnimationFixture, CrossFadeFromRestStartsAtTheCurrentPose) {
    // No clip is playing, so the fade has to blend from the pose set here. After a quarter of the
    // fade x is 2 + (10 - 2) * 0.25 = 4.
    child->transform()->SetLocalPosition(Vec3(2, 0, 0));
    anim->AddClip(MakeClip("Move", WrapMode::Loop, 1, {{"Turret", AnimProperty::Position, {K(0, 10), K(1, 10)}}}));
    anim->CrossFade("Move", 1.f);
    scene.Tick(0.25f);
    EXPECT_NEAR(child->transform()->localPosition().x, 4.f, 1e-3f);
    Run(1.f, 0.25f);
    EXPECT_NEAR(child->transform()->localPosition().x, 10.f, 1e-3f);
}

// ---- events -------------------------------------------------------------------------

class EventSteps : public AnimationFixture, public ::testing::WithParamInterface<float> {};

TEST_P(EventSteps, OnceClipFiresEveryEventOnceInOrder) {
    const float dt = GetParam();
    // The events are listed out of time order on purpose, and the firing order must follow their
    // times. Two of them sit exactly on the clip's start and end, where an off-by-one in the
    // interval test would drop or repeat them. The arguments tell the two "A" events apart.
    anim->AddClip(MakeClip("Fire", WrapMode::Once, 1, {}, {Ev(0.9f, "C", 3), Ev(0, "A", 1), Ev(0.5f, "B", 2), Ev(1.f, "A", 4)}));
    anim->Play("Fire");
    Run(3.f, dt);
    EXPECT_EQ(rec->got, (std::vector<std::string>{"A:1", "B:2", "C:3", "A:4"}));
    EXPECT_FALSE(anim->IsPlaying("Fire"));
}

TEST_P(EventSteps, LoopFiresOncePerPass) {
    const float dt = GetParam();
    // The events keep clear of the loop's seam, and the run ends 0.25 s after the last one, so
    // small rounding in the summed time cannot change the count.
    anim->AddClip(MakeClip("Loop", WrapMode::Loop, 1, {}, {Ev(0.5f, "B", 1), Ev(0.75f, "C", 2)}));
    anim->Play("Loop");
    Run(3.f, dt);  // passes through 0.5, 0.75, 1.5, 1.75, 2.5, 2.75
    EXPECT_EQ(rec->got, (std::vector<std::string>{"B:1", "C:2", "B:1", "C:2", "B:1", "C:2"}));
}

// These steps cover the 3 s runs in 300, 24, 10, 5, 2 and 1 frames, from many frames per event to
// one frame for the whole run.
INSTANTIATE_TEST_SUITE_P(FrameSteps, EventSteps, ::testing::Values(0.01f, 0.125f, 0.3f, 0.6f, 1.5f, 3.f));

// An event fires in the frame that reaches its time, never earlier, and a frame longer
// than a whole pass of a looping clip fires the events of every pass it covers, in order.
TEST_F(AnimationFixture, EventsFireInTheFrameThatReachesThemEvenWithLongFrames) {
    // One playback run. perFrame has one inner list per Tick, and an empty list means that the
    // frame must add nothing.
    struct Case {
        const char* clip;
        WrapMode mode;
        float dt;
        std::vector<std::vector<std::string>> perFrame;  // what each frame adds
    };
    // A frame includes the moment it ends on. With Loop at 1.5 s the first frame covers 0.5, 0.75
    // and 1.5, giving B, C, B, and the second covers 1.75, 2.5 and 2.75, giving C, B, C. With Fire
    // at 0.4 s the frames end at 0.4, 0.8, 1.2 and 1.6, so C and the last A share the third.
    const Case cases[] = {
        {"Fire", WrapMode::Once, 0.4f, {{"A:1"}, {"B:2"}, {"C:3", "A:4"}, {}}},
        {"Fire", WrapMode::Once, 0.7f, {{"A:1", "B:2"}, {"C:3", "A:4"}, {}}},
        {"Fire", WrapMode::Once, 2.5f, {{"A:1", "B:2", "C:3", "A:4"}, {}}},
        {"Loop", WrapMode::Loop, 1.5f, {{"B:1", "C:2", "B:1"}, {"C:2", "B:1", "C:2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " every " + std::to_string(c.dt));
        // A looping clip from the case before would otherwise keep its time, since Play does not
        // rewind a running clip.
        anim->Stop();
        anim->AddClip(MakeClip("Fire", WrapMode::Once, 1, {}, {Ev(0, "A", 1), Ev(0.5f, "B", 2), Ev(0.9f, "C", 3), Ev(1.f, "A", 4)}));
        anim->AddClip(MakeClip("Loop", WrapMode::Loop, 1, {}, {Ev(0.5f, "B", 1), Ev(0.75f, "C", 2)}));
        rec->got.clear();
        anim->Play(c.clip);
        std::vector<std::string> expected;
        for (size_t f = 0; f < c.perFrame.size(); ++f) {
            scene.Tick(c.dt);
            // The expected list grows along with the recorded one, so an event that comes a frame
            // early or late fails at that frame.
            expected.insert(expected.end(), c.perFrame[f].begin(), c.perFrame[f].end());
            EXPECT_EQ(rec->got, expected) << "after frame " << f + 1;
        }
    }
}

TEST_F(AnimationFixture, ReplayingAfterTheEndFiresAgain) {
    anim->AddClip(MakeClip("Fire", WrapMode::Once, 0.5f, {}, {Ev(0.25f, "A")}));
    anim->Play("Fire");
    // The first frame already passes the event and reaches the end of the clip. It has stopped by
    // itself, so the second Play needs no Stop to start over.
    Run(1.f, 0.5f);
    anim->Play("Fire");
    Run(1.f, 0.5f);
    EXPECT_EQ(rec->got.size(), 2u);
}

TEST_F(AnimationFixture, EnumArgumentsResolveByMemberName) {
    // The numeric argument stays 0. Recording "Shoot:2" shows that the name was looked up and used
    // in its place.
    AnimationEvent e = Ev(0.1f, "Shoot");
    e.arg.name = "Fire";
    anim->AddClip(MakeClip("Fire", WrapMode::Once, 0.5f, {}, {e}));
    anim->Play("Fire");
    Run(1.f, 0.25f);
    EXPECT_EQ(rec->got, (std::vector<std::string>{"Shoot:2"}));
}

TEST_F(AnimationFixture, HandlerThatStopsTheClipEndsItsPass) {
    anim->AddClip(MakeClip("Fire", WrapMode::Once, 1, {}, {Ev(0.2f, "A"), Ev(0.4f, "B"), Ev(0.6f, "C")}));
    anim->AddClip(MakeClip("Next", WrapMode::Loop, 1));
    // Play stops Fire while its events are still being delivered. The events left over from the
    // same step belong to a stopped clip and must be dropped, so "C" is missing from the list.
    rec->onEvent = [this](const std::string& n, int) {
        if (n == "B") anim->Play("Next");
    };
    anim->Play("Fire");
    scene.Tick(1.f);  // all three lie in this step; the second switches clips
    EXPECT_EQ(rec->got, (std::vector<std::string>{"A:0", "B:0"}));
    EXPECT_TRUE(anim->IsPlaying("Next"));
}

TEST_F(AnimationFixture, HandlerThatReplaysTheEndedClipKeepsItPlaying) {
    anim->AddClip(MakeClip("Fire", WrapMode::Once, 0.5f, {}, {Ev(0.5f, "A")}));
    int replays = 0;
    rec->onEvent = [&](const std::string&, int) {
        // Replays on the first event only. Otherwise the second pass would restart itself in the
        // same way.
        if (replays++ == 0) {
            // Play alone would not rewind a clip that still counts as playing, so the handler
            // stops it first. The event lies on the clip's last moment, so this happens just as
            // the old pass is about to be ended.
            anim->Stop("Fire");
            anim->Play("Fire");
        }
    };
    anim->Play("Fire");
    scene.Tick(0.6f);
    EXPECT_TRUE(anim->IsPlaying("Fire")) << "the new pass is not ended with the old one";
    scene.Tick(0.6f);
    EXPECT_EQ(rec->got.size(), 2u);
}

TEST_F(AnimationFixture, DisabledReceiversGetNothing) {
    anim->AddClip(MakeClip("Fire", WrapMode::Once, 0.5f, {}, {Ev(0.1f, "A")}));
    // The clip runs as usual, but a disabled component is skipped when its events are delivered.
    rec->SetEnabled(false);
    anim->Play("Fire");
    Run(1.f, 0.25f);
    EXPECT_TRUE(rec->got.empty());
}

// ---- content -------------------------------------------------------------------------

TEST(AnimationContent, TemplateClipsLoadAndBadValuesAreReported) {
    // The JSON names its component type as text, so the types have to be registered before the
    // template is built. Both content tests do this themselves and can therefore run alone.
    RegisterAnimTypes(TypeRegistry::Instance());
    Scene scene;
    // Mixes good and bad content: the default clip, the path "Nowhere" and the empty function name
    // are wrong, while "Barrel" is a real child. Its keys are listed with the later one first, and
    // the scale key has one number in place of three.
    Json j = Json::parse(R"({
      "name": "Tower",
      "components": [ { "type": "Animation", "clip": "Missing",
        "clips": [
          { "name": "Fire", "wrapMode": "Loop", "length": 1,
            "curves": [ { "path": "Barrel", "property": "position", "keys": [[0.5, 0,0,1], [0, 0,0,0]] },
                        { "path": "Nowhere", "property": "scale", "keys": [[0, 2]] } ],
            "events": [ { "time": 0.2, "function": "" } ] } ] } ],
      "children": [ { "name": "Barrel" } ]
    })");
    auto tpl = Template::FromJson("Tower", j);
    GameObject* built = nullptr;
    // Errors are collected and do not abort the build, so the object can still be inspected
    // afterwards.
    auto errors = BuildForCheck(scene, *tpl, &built);
    auto has = [&](const std::string& text) {
        for (auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("\"Nowhere\" names no child"));
    EXPECT_TRUE(has("names no method"));
    EXPECT_TRUE(has("default clip \"Missing\""));
    EXPECT_FALSE(has("\"Barrel\"")) << "a real child is fine";
    ASSERT_NE(built, nullptr);
    auto* a = built->GetComponent<Animation>();
    ASSERT_NE(a, nullptr);
    const AnimationClip* c = a->GetClip("Fire");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->wrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(c->curves[0].keys[0].time, 0.f) << "keys are sorted on load";
    EXPECT_FLOAT_EQ(c->curves[1].keys[0].value.z, 2.f) << "a single scale value is uniform";
}

TEST(AnimationContent, EventsNeedAReceiverThatUnderstandsTheArgument) {
    RegisterAnimTypes(TypeRegistry::Instance());
    Scene scene;
    GameObject* go = scene.CreateForBuild("Boss", nullptr);
    go->AddComponent<Recorder>();
    auto* a = go->AddComponent<Animation>();
    AnimationEvent good = Ev(0.1f, "Shoot");
    good.arg.name = "Skill";
    AnimationEvent badArg = Ev(0.1f, "Shoot");
    badArg.arg.name = "Jump";
    // Three events for one receiver: a known enum name, an unknown one, and a function that no
    // component registered. Only the last two may be reported.
    a->AddClip(MakeClip("Attack", WrapMode::Once, 1, {}, {good, badArg, Ev(0.2f, "Roar")}));
    LoadContext ctx("test");
    ctx.root = go->transform();
    a->Validate(ctx);
    std::string all;
    // Joined into one string so that a failed check prints the whole list.
    for (auto& e : ctx.errors()) all += e + "\n";
    EXPECT_NE(all.find("\"Jump\" means nothing"), std::string::npos) << all;
    EXPECT_NE(all.find("handles the event \"Roar\""), std::string::npos) << all;
    EXPECT_EQ(all.find("Skill"), std::string::npos) << all;
}
