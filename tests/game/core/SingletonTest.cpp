/*
 * Checks the three kinds of singleton: one tied to a scene object, one that survives scene loads,
 * and a plain one outside any scene. The first two register a component, are created on demand and
 * keep static state between tests, so the fixture resets them each time. A scene has to exist
 * before either is asked for.
 */
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/SceneSingleton.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

struct Keeper : SceneSingleton<Keeper> {
    int value = 0;
};
struct Survivor : Immortal<Survivor> {
    // Counts OnInit calls, to show that initialisation ran once.
    int inits = 0;
    void OnInit() override { ++inits; }
};
struct Plain : Singleton<Plain> {
    int n = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Keeper::ResetForTests();
        Survivor::ResetForTests();
    }
};

TEST_F(SingletonTest, FirstToRegisterStaysAndTheDuplicateDestroysItsObject) {
    Scene s;
    auto* a = s.CreateGameObject("A")->AddComponent<Keeper>();
    // A handle rather than a raw pointer, because the object is destroyed while its component is
    // being added and the handle then reads as empty.
    Ref<GameObject> second(s.CreateGameObject("B"));
    second->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::instance(), a);
    EXPECT_FALSE(second) << "the duplicate's whole object goes at once";
}

TEST_F(SingletonTest, CreatedOnDemandAndRecreatedAfterDestroy) {
    Scene s;
    Keeper* first = Keeper::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Keeper");
    first->value = 7;
    Destroy(first->gameObject());
    // Destroy takes effect during the tick, so the registration is checked only after it.
    s.Tick(0.01f);
    EXPECT_FALSE(Keeper::IsInstance());
    Keeper* second = Keeper::instance();
    ASSERT_NE(second, nullptr);
    // The 7 written to the first object is gone, so this is a new one.
    EXPECT_EQ(second->value, 0);
}

TEST_F(SingletonTest, NothingIsCreatedOnceTheApplicationQuits) {
    Scene s;
    Keeper* k = Keeper::instance();
    s.SendApplicationQuit();
    // A live object is still found after quitting; only creating a new one is refused.
    EXPECT_EQ(Keeper::instance(), k);
    Destroy(k->gameObject());
    s.Tick(0.01f);
    // The capture must exist before the refused call, and it still receives the message while the
    // log is quiet.
    LogCapture cap;
    Log::SetQuiet(true);
    EXPECT_EQ(Keeper::instance(), nullptr);
    Log::SetQuiet(false);
    EXPECT_TRUE(cap.Contains("SceneSingleton Instance Init ERROR - Keeper"));
}

TEST_F(SingletonTest, ImmortalSurvivesSceneLoadsAndRegistersOnce) {
    Scene s;
    Survivor* a = Survivor::instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->inits, 1);
    // Unloads the scene's objects as a scene change would; the tick lets pending destruction
    // finish.
    s.Clear();
    s.Tick(0.01f);
    EXPECT_EQ(Survivor::instance(), a);
    s.SendApplicationQuit();
    EXPECT_EQ(Survivor::instance(), a) << "quitting keeps an immortal's registration";
}

TEST_F(SingletonTest, PlainSingletonIsOneObject) {
    Plain::instance()->n = 3;
    EXPECT_EQ(Plain::instance()->n, 3);
    EXPECT_EQ(Plain::instance(), Plain::instance());
}

}  // namespace
