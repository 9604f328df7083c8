/*
 * Pins the order in which a scene runs callbacks, coroutine steps, rendering and destruction
 * within a frame. Components and routines write lines through Note into a log owned by the
 * fixture, and gLog points at it only between SetUp and TearDown. A test drives its own Scene with
 * Tick, clears the log to drop the start-up lines, and compares what follows. Tick lengths matter:
 * 0.001 is too short to reach a fixed step of 0.02.
 */
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>* gLog = nullptr;
// Does nothing while no log is set, so a callback that runs outside a test can't write through a
// dangling pointer.
void Note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

// Lines written before id is set begin with a bare dot, because AddComponent already runs Awake
// and OnEnable.
struct Recorder : Component {
    std::string id;
    void Awake() override { Note(id + ".Awake"); }
    void OnEnable() override { Note(id + ".OnEnable"); }
    void Start() override { Note(id + ".Start"); }
    void FixedUpdate() override { Note(id + ".FixedUpdate"); }
    void Update() override { Note(id + ".Update"); }
    void LateUpdate() override { Note(id + ".LateUpdate"); }
    void OnDisable() override { Note(id + ".OnDisable"); }
    void OnDestroy() override { Note(id + ".OnDestroy"); }
};

// Each line marks where a step resumes: at once in the call, after Update of the next frame, then
// after rendering.
struct RoutineOwner : Component {
    Routine Steps() {
        Note("routine.first");
        co_await NextFrame{};
        Note("routine.afterNextFrame");
        co_await EndOfFrame{};
        Note("routine.endOfFrame");
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
};

TEST_F(SceneTest, CallbacksFollowTheFrameOrder) {
    Scene s;
    auto* go = s.CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    r->id = "a";
    EXPECT_EQ(log, (std::vector<std::string>{".Awake", ".OnEnable"})) << "id is set after AddComponent";
    log.clear();
    bool rendered = false;
    // 0.02 is exactly one fixed step, so FixedUpdate appears once, after Start and before Update.
    // The function passed in runs as the render step, after LateUpdate.
    s.Tick(0.02f, [&] {
        rendered = true;
        Note("render");
    });
    EXPECT_TRUE(rendered);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "render"}));
}

TEST_F(SceneTest, RoutineStepsFallInTheirPlaceOfTheFrame) {
    Scene s;
    auto* go = s.CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    r->id = "a";
    auto* owner = go->AddComponent<RoutineOwner>();
    s.Tick(0.001f);  // start everything; no fixed step yet
    log.clear();
    owner->StartCoroutine(owner->Steps());
    EXPECT_EQ(log, (std::vector<std::string>{"routine.first"})) << "the first step runs inside the call";
    log.clear();
    // Only 0.002 has gathered by now, so no FixedUpdate line mixes in. Both waits end within this
    // one tick: the first after Update, the second after rendering.
    s.Tick(0.001f, [] { Note("render"); });
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "routine.afterNextFrame", "a.LateUpdate", "render", "routine.endOfFrame"}));
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
    Scene s;
    auto* go = s.CreateGameObject("a");
    go->AddComponent<Recorder>()->id = "a";
    // Uses up Start and leaves 0.001 in the fixed-step store, which the next tick adds to its
    // 0.05.
    s.Tick(0.001f);
    log.clear();
    s.Tick(0.05f);  // 2 fixed steps of 0.02, 0.011 carried
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.FixedUpdate"), 2);
    log.clear();
    // At scale 0 the fixed steps and deltaTime stand still, while unscaledDeltaTime still shows
    // the full 0.1.
    s.time().timeScale = 0;
    s.Tick(0.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.FixedUpdate"), 0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

TEST_F(SceneTest, DestroyIsDeferredAndHandlesReadEmptyAfterwards) {
    Scene s;
    auto* parent = s.CreateGameObject("p");
    auto* child = s.CreateGameObject("c", parent->transform());
    auto* rc = child->AddComponent<Recorder>();
    rc->id = "c";
    // The handles are what may be asked after destruction; the plain pointers dangle by then.
    Ref<GameObject> hp(parent), hc(child);
    Ref<Recorder> hr(rc);
    s.Tick(0.001f);
    log.clear();
    // Only the parent is destroyed, yet the child goes with it. The child still gets a full Update
    // and LateUpdate in the next tick before OnDisable and OnDestroy.
    Destroy(parent);
    EXPECT_TRUE(hp) << "still there until the end of the frame";
    s.Tick(0.001f);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(s.ObjectCount(), 0u);
}

TEST_F(SceneTest, DelayedDestroyWaitsForScaledTime) {
    Scene s;
    auto* go = s.CreateGameObject("a");
    Ref<GameObject> h(go);
    s.Destroy(go, 0.5f);
    // Four ticks reach 0.4, short of 0.5. Two more reach 0.6, so the result doesn't hang on how
    // five times 0.1 rounds.
    for (int i = 0; i < 4; ++i) s.Tick(0.1f);
    EXPECT_TRUE(h);
    for (int i = 0; i < 2; ++i) s.Tick(0.1f);
    EXPECT_FALSE(h);
}

TEST_F(SceneTest, ImmediateDestroyEmptiesHandlesAtOnceAndIsSafeInsideCallbacks) {
    struct SelfDestroyer : Component {
        void Awake() override { DestroyImmediate(gameObject()); }
        void Update() override { ADD_FAILURE() << "a destroyed object must not update"; }
    };
    Scene s;
    auto* go = s.CreateGameObject("a");
    Ref<GameObject> h(go);
    // Awake runs inside AddComponent and destroys its own object, so go and the returned pointer
    // must not be used afterwards; only the handle is read.
    go->AddComponent<SelfDestroyer>();
    EXPECT_FALSE(h);
    EXPECT_EQ(s.FindObjectOfType<SelfDestroyer>(), nullptr);
    s.Tick(0.02f);
}

TEST_F(SceneTest, DeactivationDisablesChildrenAndReactivationDoesNotAwakeAgain) {
    Scene s;
    auto* p = s.CreateGameObject("p");
    auto* c = s.CreateGameObject("c", p->transform());
    c->AddComponent<Recorder>()->id = "c";
    s.Tick(0.001f);
    log.clear();
    // Switching off the parent disables the child through the hierarchy but leaves the child's own
    // flag set, which is why it comes back with the parent.
    p->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    s.Tick(0.001f);
    p->SetActive(true);
    // The tick while inactive writes no line, and OnEnable comes straight from SetActive, with no
    // second Awake or Start.
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneTest, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            struct LateRecorder : Recorder {
                // The id is set in the constructor, before Awake runs, so even the first line
                // carries the name.
                LateRecorder() { id = "late"; }
            };
            scene()->CreateGameObject("late")->AddComponent<LateRecorder>();
        }
    };
    Scene s;
    s.CreateGameObject("s")->AddComponent<Spawner>();
    // The object is made in the middle of Update: Awake and OnEnable run at once, while Start and
    // the first Update wait for the next tick.
    s.Tick(0.001f);
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    log.clear();
    s.Tick(0.001f);
    EXPECT_EQ(log, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(SceneTest, FindingByTypeTagAndChildren) {
    Scene s;
    auto* root = s.CreateGameObject("root");
    auto* hidden = s.CreateGameObject("hidden", root->transform());
    hidden->AddComponent<Recorder>()->id = "h";
    hidden->SetTag("Enemy");
    hidden->SetActive(false);
    // Searches skip inactive objects unless true is passed.
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(s.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(s.FindWithTag("Enemy"), nullptr) << "tags find active objects only";
    hidden->SetActive(true);
    EXPECT_EQ(s.FindWithTag("Enemy"), hidden);
    EXPECT_EQ(root->transform()->Find("hidden"), hidden->transform());
    // The search upwards begins at the object itself, so it finds its own Transform and not the
    // parent's.
    EXPECT_EQ(hidden->GetComponentInParent<Transform>(), hidden->transform());
}

TEST_F(SceneTest, ClearKeepsPersistentObjects) {
    Scene s;
    auto* keep = s.CreateGameObject("keep");
    keep->SetDontDestroyOnLoad(true);
    Ref<GameObject> k(keep), g(s.CreateGameObject("gone"));
    s.Clear();
    // The handles are read after one more frame, so the test holds whether Clear destroys at once
    // or at the end of a frame.
    s.Tick(0.001f);
    EXPECT_TRUE(k);
    EXPECT_FALSE(g);
}

}  // namespace
