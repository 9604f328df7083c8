/*
 * Builds a scene for each test and drives it: SetUp gives a 1080 x 1920 screen, the builders make
 * the object tree, and Frame or the pointer helpers tick the scene. Input is reached through
 * static calls and not held by the scene, so the fixture resets it before and after a test. A
 * derived fixture that overrides SetUp has to call this one before it builds anything.
 */
#pragma once
// A scene with the UI at a chosen window size, and short builders for canvases and
// widgets, so each test shows only the layout it is about.
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Tests fill this by position, so the field order matters: anchors, pivot, position, size. The
// defaults give a 100 x 100 box centred on its parent.
struct NodeRect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pos{0, 0};
    Vec2 size{100, 100};
};

class UiScene : public ::testing::Test {
protected:
    void SetUp() override { SetScreen({1080, 1920}); }
    void TearDown() override { engine::Input::Reset(); }

    void SetScreen(Vec2 size) {
        engine::Input::Reset();
        engine::Input::SetScreenSize(int(size.x), int(size.y));
    }

    GameObject* Canvas(const std::string& name, int order = 0, bool raycaster = true, GameObject* parent = nullptr) {
        GameObject* go = scene.CreateGameObject(name, parent ? parent->transform() : nullptr);
        go->AddComponent<ui::RectTransform>();
        auto* c = go->AddComponent<ui::Canvas>();
        c->sortingOrder = order;
        // Only a root canvas gets a scaler; a nested one is built without its own.
        if (!parent) go->AddComponent<ui::CanvasScaler>();
        if (raycaster) go->AddComponent<ui::GraphicRaycaster>();
        return go;
    }

    GameObject* Node(const std::string& name, GameObject* parent, const NodeRect& s = {}) {
        GameObject* go = scene.CreateGameObject(name, parent->transform());
        auto* rt = go->AddComponent<ui::RectTransform>();
        rt->anchorMin = s.anchorMin;
        rt->anchorMax = s.anchorMax;
        rt->pivot = s.pivot;
        rt->anchoredPosition = s.pos;
        // With equal anchors this is the size itself. With anchors apart it is added to the span
        // between them: x anchors 0 and 1 with width 0 match the parent's width.
        rt->sizeDelta = s.size;
        return go;
    }

    ui::Image* ImageNode(const std::string& name, GameObject* parent, const NodeRect& s = {}) {
        return Node(name, parent, s)->AddComponent<ui::Image>();
    }

    static ui::RectTransform* Rt(GameObject* go) { return go->GetComponent<ui::RectTransform>(); }
    static ui::Rect ScreenRect(GameObject* go) { return Rt(go)->ScreenRect(); }

    ui::UiSystem& Ui() { return scene.GetSystem<ui::UiSystem>(); }
    GameObject* HitAt(Vec2 p) { return Ui().Raycast(p); }

    void Frame(float dt = 1.f / 60.f) { scene.Tick(dt); }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Each event gets a frame of its own, so a press and a release never fall into the same tick.
    void Pointer(int id, engine::PointerPhase phase, Vec2 p) {
        engine::Input::InjectPointer(id, phase, p);
        Frame();
    }
    void Down(Vec2 p, int id = 0) { Pointer(id, engine::PointerPhase::Down, p); }
    void Move(Vec2 p, int id = 0) { Pointer(id, engine::PointerPhase::Move, p); }
    void Up(Vec2 p, int id = 0) { Pointer(id, engine::PointerPhase::Up, p); }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
        // One more frame after the release, so a tap costs three ticks in all.
        Frame();
    }

    engine::Scene scene;
};

inline void ExpectRect(const ui::Rect& r, const ui::Rect& e, float tol = 1e-3f) {
    EXPECT_NEAR(r.x, e.x, tol);
    EXPECT_NEAR(r.y, e.y, tol);
    EXPECT_NEAR(r.width, e.width, tol);
    EXPECT_NEAR(r.height, e.height, tol);
}

inline void ExpectVec(Vec2 v, Vec2 e, float tol = 1e-4f) {
    EXPECT_NEAR(v.x, e.x, tol);
    EXPECT_NEAR(v.y, e.y, tol);
}

}  // namespace uitest
