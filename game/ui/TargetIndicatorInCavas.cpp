/*
 * Projects the target through the main camera on each update while a stage is current, and moves
 * the marker to the resulting pixel. The projection is used twice: the screen point decides
 * whether the arrow shows and which way it turns, and the viewport point gives the position.
 * KeepCameraInside then clamps that position and writes it to the transform. With no target,
 * camera or stage the marker stays where it was.
 */
#include "game/ui/TargetIndicatorInCavas.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/stage/StageManager.h"
#include "game/ui/AddTargetInticatorCanvas.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kRadToDeg = 57.29578f;
std::string Vec(const engine::Vec3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
}  // namespace

void TargetIndicatorInCavas::Reflect(engine::Fields<TargetIndicatorInCavas>& f) {
    f("addPos", &TargetIndicatorInCavas::addPos)("padding", &TargetIndicatorInCavas::padding)(
        "indicadorImg", &TargetIndicatorInCavas::indicadorImg)("indicadorImgBg", &TargetIndicatorInCavas::indicadorImgBg);
}

void TargetIndicatorInCavas::Awake() {
    // Z stays 0, so the depth test in UpdateIndicatorPosition compares the target's own depth with
    // zero.
    screenCentre = engine::Vec3(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 0);
}

void TargetIndicatorInCavas::Update() {
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    if (sm && sm->CurrentStage()) UpdateIndicatorPosition();
}

bool TargetIndicatorInCavas::IsTargetVisible(const engine::Vec3& s) {
    // A point behind the camera can still project inside the screen rectangle, so x and y alone
    // would not do; z must be positive as well.
    return s.z > 0 && s.x > 0 && s.x < engine::Screen::width() && s.y > 0 && s.y < engine::Screen::height();
}

engine::Vec3 TargetIndicatorInCavas::GetScreenPosition(const engine::Vec3& world) {
    engine::Camera* cam = engine::Camera::main();
    // The zero vector returned without a camera fails IsTargetVisible, because its z is not above
    // 0.
    return cam ? cam->WorldToScreenPoint(world) : engine::Vec3(0);
}

void TargetIndicatorInCavas::UpdateIndicatorPosition() {
    engine::Transform* target = Target.Get();
    if (renderMode != engine::ui::RenderMode::ScreenSpaceOverlay || !target) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vec3 world = target->position();
    const engine::Vec3 s = cam->WorldToScreenPoint(world);
    if (engine::GameObject* arrow = indicadorImg.Get()) arrow->SetActive(!IsTargetVisible(s));

    engine::Vec3 v = cam->WorldToViewportPoint(world);
    // Projection flips both axes for a point behind the camera, and the inversion undoes that.
    // Viewport (0.3, 0.2, -5) becomes (0.7, 0.8, 0), then the larger coordinate is pushed to the
    // edge, giving (0.7, 1, 0).
    if (v.z < 0) v = Vector3FixEdge(Vector3Invert(v));
    const engine::Vec3 p = cam->ViewportToScreenPoint(v);

    engine::Vec2 d(s.x - screenCentre.x, s.y - screenCentre.y);
    // The same flip affects the direction. With the centre at (500, 250), a target behind at (300,
    // 250) gives (-200, 0), negated to (200, 0), so the angle is 0.
    if (s.z - screenCentre.z < 0) d = -d;
    KeepCameraInside(p, std::atan2(d.y, d.x));
}

void TargetIndicatorInCavas::KeepCameraInside(const engine::Vec3& p, float angle) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // std::clamp wants lo <= hi; a padding wider than half the screen pins to the far side.
    float x = std::max(padding, std::min(p.x, w - padding));
    float y = std::max(padding, std::min(p.y, h - padding));
    // The offset is added after the clamp, so the padding does not limit it.
    if (engine::Transform* target = Target.Get(); target && IsTargetVisible(GetScreenPosition(target->position()))) {
        x += addPos.x;
        y += addPos.y;
    }
    engine::ui::RectTransform* rt = thisObject.Get();
    engine::Transform* parent = transform()->parent();
    if (rt && parent) {
        // The pixel position is taken as a world point and brought into the parent's space, which
        // SetLocalPoint works in.
        const engine::Vec3 local = parent->InverseTransformPoint(engine::Vec3(x, y, 0));
        rt->SetLocalPoint(engine::Vec2(local.x, local.y));
    } else {
        transform()->SetPosition(engine::Vec3(x, y, 0));
    }
    if (engine::GameObject* bg = indicadorImgBg.Get()) bg->transform()->SetRotation(engine::math::Euler(0, 0, angle * kRadToDeg));
}

float TargetIndicatorInCavas::Vector3Max(const engine::Vec3& v) { return std::max(v.x, v.y); }
float TargetIndicatorInCavas::Vector3Min(const engine::Vec3& v) { return std::min({v.x, v.y, 0.f}); }
float TargetIndicatorInCavas::DirectionPreference(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

engine::Vec3 TargetIndicatorInCavas::Vector3FixEdge(engine::Vec3 v) {
    const float a = Vector3Max(v);
    const float b = Vector3Min(v);
    const float m = DirectionPreference(a, b);
    engine::Log::Info("Vetor:{} Maior : {} Menor : {} Melhor:{}", Vec(v), a, b, m);
    // The exact float comparison holds because m is a itself when a is the larger magnitude and
    // not negative. If x and y are equal, both become 1 and the marker goes to the corner.
    if (m == a) {
        if (v.y == a) v.y = 1;
        if (v.x == a) v.x = 1;
    } else if (m == b) {
        v.x = std::fabs(v.x) == b ? 0 : std::fabs(v.x);
        v.y = std::fabs(v.y) == b ? 0 : std::fabs(v.y);
    }
    engine::Log::Info("Vetor:{}", Vec(v));
    return v;
}

}  // namespace game
