#pragma once
// The marker of one target on the overlay canvas: over the target while it is on screen
// (shifted by addPos), clinging to the nearest screen edge with its arrow turned toward
// the target while it is not.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class AddTargetInticatorCanvas;

class TargetIndicatorInCavas : public engine::Component {
public:
    engine::Ref<AddTargetInticatorCanvas> objectWorld;
    engine::Ref<engine::Transform> Target;
    // Only a marker on a screen-space overlay canvas moves; the creator copies the mode.
    engine::ui::RenderMode renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    engine::Ref<engine::ui::RectTransform> thisObject;
    engine::Ref<engine::ui::RectTransform> mainCanvas;
    engine::Vec2 addPos{0, 0};  // screen pixels added while the target is on screen
    float padding = 0;          // screen pixels kept from the screen's edges
    engine::Ref<engine::GameObject> indicadorImg;
    engine::Ref<engine::GameObject> indicadorImgBg;
    engine::Vec3 screenCentre{0};

    static void Reflect(engine::Fields<TargetIndicatorInCavas>& f);

    void Awake() override;
    void Update() override;
    void UpdateIndicatorPosition();
    void UpdateInfoIndicatorCanvas() {}

    static bool IsTargetVisible(const engine::Vec3& screenPosition);
    static engine::Vec3 GetScreenPosition(const engine::Vec3& world);

    // The viewport point of a target behind the camera, mirrored and pushed to the edge.
    static engine::Vec3 Vector3Invert(const engine::Vec3& v) { return {1 - v.x, 1 - v.y, 0}; }
    static engine::Vec3 Vector3FixEdge(engine::Vec3 v);
    static float Vector3Max(const engine::Vec3& v);
    static float Vector3Min(const engine::Vec3& v);
    static float DirectionPreference(float a, float b);

private:
    void KeepCameraInside(const engine::Vec3& p, float angle);
};

}  // namespace game
