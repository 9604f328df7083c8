/*
 * Ticks a scene twice and checks that a component's Update ran exactly once for each tick.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
}  // namespace

TEST(SceneSmoke, UpdatesRun) {
    Scene s;
    auto* go = s.CreateGameObject("a");
    auto* c = go->AddComponent<Counter>();
    s.Tick(0.016f);
    s.Tick(0.016f);
    EXPECT_EQ(c->updates, 2);
}
