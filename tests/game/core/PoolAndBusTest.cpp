/*
 * Checks the containers and the message bus that other game code shares. The pool refills itself
 * in batches, the dictionary holds handles that go empty when their object is destroyed, and the
 * bus calls its listeners in the order they were added. The bus is a singleton, so its test resets
 * it before adding listeners.
 */
#include "engine/scene/Scene.h"
#include "game/core/ObjectPool.h"
#include "game/core/ObjectPoolDictionary.h"
#include "game/core/UIMessageProcess.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

TEST(ObjectPool, GrowsByOneBatchWhenEmpty) {
    int made = 0;
    ObjectPool<int> pool(3, [&] { return ++made; });
    EXPECT_EQ(made, 3);
    for (int i = 0; i < 3; ++i) pool.pop();
    EXPECT_EQ(pool.size(), 0u);
    pool.pop();
    EXPECT_EQ(made, 6) << "an empty pool makes a whole batch";
    EXPECT_EQ(pool.size(), 2u);
    pool.push(42);
    pool.push(42);
    EXPECT_EQ(pool.size(), 4u) << "push takes anything back, duplicates too";
    // The pool still held two made values, none above 6, so getting 42 shows that the last one
    // pushed comes out first.
    EXPECT_EQ(pool.pop(), 42);
}

TEST(ObjectPoolDictionary, RefineNullDropsStaleHandles) {
    Scene s;
    ObjectPoolDictionary<int, Ref<GameObject>> d;
    auto* a = s.CreateGameObject("a");
    auto* b = s.CreateGameObject("b");
    d.Add(1, a);
    d.Add(2, b);
    // Adding a key again does not add an entry, so the count stays at 2.
    d.Add(2, b);
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_TRUE(d.ContainsObject(Ref<GameObject>(b)));
    DestroyImmediate(a);
    // The handle already reads as empty here, before RefineNull removes its key.
    EXPECT_FALSE(d.Find(1));
    d.RefineNull();
    EXPECT_FALSE(d.Contains(1));
    EXPECT_TRUE(d.Contains(2));
    EXPECT_FALSE(d.Find(99)) << "a missing key finds an empty handle";
}

struct Screen : Component {
    std::vector<int> got;
    // Packs ID and parameter into one number: SelectStuff with 4 is recorded as 14.
    void OnMessage(UIMessage m) { got.push_back(static_cast<int>(m.messageID) * 10 + m.param1); }
};

std::vector<std::string>* gOrder = nullptr;
void FreeListener(UIMessage) { gOrder->push_back("free"); }

TEST(UIMessageProcess, DeliversInOrderTwiceWhenAddedTwiceAndSkipsDestroyedScreens) {
    Scene s;
    UIMessageProcess::ResetForTests();
    auto* bus = UIMessageProcess::instance();
    bus->ProcessMessage({UIMessageDefine::EnableDebugUI});  // no listeners: dropped silently
    auto* a = s.CreateGameObject("a")->AddComponent<Screen>();
    auto* b = s.CreateGameObject("b")->AddComponent<Screen>();
    bus->AddListener({a, &Screen::OnMessage});
    bus->AddListener({a, &Screen::OnMessage});
    bus->AddListener({b, &Screen::OnMessage});
    bus->ProcessMessage({UIMessageDefine::SelectStuff, 4});
    EXPECT_EQ(a->got, (std::vector<int>{14, 14}));
    EXPECT_EQ(b->got, (std::vector<int>{14}));
    bus->RemoveListener({a, &Screen::OnMessage});
    bus->ProcessMessage({UIMessageDefine::EnableDebugUI});
    EXPECT_EQ(a->got.size(), 3u) << "removes the first equal entry only";
    DestroyImmediate(b->gameObject());
    bus->ProcessMessage({UIMessageDefine::DisableDebugUI});
    // Of three entries, one was removed by hand and one went with its destroyed screen during
    // delivery.
    EXPECT_EQ(bus->ListenerCount(), 1u);

    std::vector<std::string> order;
    // Must be set before the bus can call FreeListener, which uses the pointer unchecked.
    gOrder = &order;
    bus->AddListener(&FreeListener);
    bus->ProcessMessage({UIMessageDefine::EnableDebugUI});
    EXPECT_EQ(order, (std::vector<std::string>{"free"}));
    gOrder = nullptr;
}

}  // namespace
