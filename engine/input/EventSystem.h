#pragma once
// Routes pointers (touches and the mouse) to UI widgets: down, up, click, begin drag,
// drag, end drag and wheel scroll go to the nearest handler at or above the topmost
// raycast receiver under the pointer. Which object is topmost is the UI's business: the
// UI system installs a raycaster (sorting order of canvases, then hierarchy order).
//
// A pointer that went down on a widget belongs to the UI until it lifts, even if it leaves
// the widget: IsPointerOverUI reports true for it (also in the frame it lifts), so the 3D
// world never sees that touch.
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <map>

namespace engine {

class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}

    // Topmost receiver under a screen point, or null.
    using Raycaster = std::function<GameObject*(Vec2 screenPos)>;
    void SetRaycaster(Raycaster r) { raycaster_ = std::move(r); }
    GameObject* Raycast(Vec2 screenPos) const { return raycaster_ ? raycaster_(screenPos) : nullptr; }

    // For the current scene; false when it has no event system. pointerId is a touch's
    // fingerId or Input::kMousePointerId (the mouse, also while it only hovers).
    static bool IsPointerOverUI(int pointerId = Input::kMousePointerId);
    bool PointerOverUI(int pointerId) const;

    // Pixels a pointer must travel before a drag starts (scaled for high-density screens
    // by the host if it wants).
    float dragThreshold = 10.f;

    void OnPreUpdate(float dt) override;
    int Order() const override { return -100; }  // before anything that reads input

    // Handler lookup: the first object at or above `go` with an enabled component of I.
    template <class I>
    static GameObject* FindHandler(GameObject* go, I** out = nullptr);

private:
    struct PointerState {
        Ref<GameObject> press;   // object whose down handler took the press
        Ref<GameObject> click;   // object with a click handler under the press
        Ref<GameObject> drag;    // object with a drag handler under the press
        Vec2 pressPos{0};
        Vec2 lastPos{0};
        bool dragging = false;
        bool eligibleForClick = false;
        bool startedOnUi = false;
        // Lifted this frame: kept until the next one so that game code reading input in
        // the release frame still sees where the touch began.
        bool released = false;
    };
    void Press(const Touch& t);
    void Move(const Touch& t);
    void Release(const Touch& t);
    void Scroll();
    PointerEventData MakeData(const Touch& t, const PointerState& p, GameObject* hovered) const;

    Scene& scene_;
    Raycaster raycaster_;
    std::map<int, PointerState> pointers_;
};

template <class I>
GameObject* EventSystem::FindHandler(GameObject* go, I** out) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<I*>(c.get())) {
                if (out) *out = h;
                return t->gameObject();
            }
        }
    }
    if (out) *out = nullptr;
    return nullptr;
}

}  // namespace engine
