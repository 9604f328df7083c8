#pragma once
// Static helpers shared by many screens: attaching UI objects to the UI root's layers,
// converting world and screen points to canvas space, and raising a widget above a dimmed
// screen (tutorial focus).
//
// The attach helpers parent under four layer nodes of the UI root: a node registered in
// `attachNodes()` wins, else the UI root's own field (UIManager's tr_Popup, PopupManager,
// PlayUI and GlobalUI); with neither an attach logs and does nothing.
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"

#include <string>

namespace engine {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace game {

class CommonFunc {
public:
    struct UiAttachNodes {
        engine::Ref<engine::Transform> tr_Popup;      // the upper popup layer
        engine::Ref<engine::Transform> PopupManager;  // the popup manager's node
        engine::Ref<engine::Transform> PlayUI;        // the in-play screen
        engine::Ref<engine::Transform> GlobalUI;      // the global bar
    };
    static UiAttachNodes& attachNodes();

    static void UIChildPopupAttach_Up(engine::GameObject* e);
    static void UIChildPopupAttach(engine::GameObject* e);
    static void UIChildPlayAttach(engine::GameObject* e);
    static void UIChildGlobalAttach(engine::GameObject* e);

    // Canvas-local point that shows `worldPos` as seen by `camera`; a point beside or
    // behind the camera is first moved just in front of it, so markers never mirror.
    static engine::Vec2 WorldToUISpace(const engine::Camera* camera, engine::ui::Canvas* canvas, const engine::Vec3& worldPos);
    // The canvas rectangle's local point under a screen point (pixels, origin bottom-left).
    static engine::Vec2 ScreenToUISpace(engine::ui::Canvas* canvas, const engine::Vec3& screenPos);
    // Screen point of worldPos + up x offset seen by the main camera, as the world point on
    // the canvas's plane (screen canvases put their world space in screen pixels).
    static engine::Vec2 WorldToUIWorldSpace(engine::ui::Canvas* canvas, const engine::Vec3& worldPos, float offset);
    static engine::Vec2 WorldToUIWorldSpace(const engine::Camera* camera, engine::ui::Canvas* canvas, const engine::Vec3& worldPos, float offset);

    // true: a canvas of its own (sorting override, order 10) and a ray-cast receiver, so
    // the target draws and takes touches above a dimmed screen; false: remove both.
    static void ActiveFocusUI(engine::GameObject* target, bool active);

    // A countdown as the labels show it ("{0:N0} sec"): rounded to whole seconds, thousands
    // grouped with commas; "0 sec" for no time left.
    static std::string SecondsText(float seconds);
    static constexpr int kFocusSortingOrder = 10;
};

}  // namespace game
