/*
 * Registers enabled cameras with the scene's RenderWorld, ranks them, and converts points between
 * world, viewport and screen space. World and screen points pass through viewport space (0 to 1
 * across the frame) on the way to each other. Going in, WorldToViewportPoint uses the view and
 * projection matrices; coming back, ViewportToWorldPoint rebuilds the point by hand from the same
 * camera values. Both choose between pixel, orthographic and perspective views in the same order,
 * and a change to one needs the same change in the other, or a round trip no longer returns the
 * same point.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Shared by the cameras of all scenes. It is raised before use, so the first enabled camera gets 1
// and 0 means never enabled.
uint64_t gEnableCounter = 0;
// Our axes are left-handed (+Z forward); GL eye space looks down -Z.
const Mat4 kFlipZ = glm::scale(Mat4(1), Vec3(1, 1, -1));
}  // namespace

void Camera::Reflect(Fields<Camera>& f) {
    f("fieldOfView", &Camera::fieldOfView);
    f("near", &Camera::nearClipPlane);
    f("far", &Camera::farClipPlane);
    f("backgroundColor", &Camera::backgroundColor);
    f("clearColor", &Camera::clearColor);
    f("cullingMask", &Camera::cullingMask);
    f("depth", &Camera::depth);
    f("orthographic", &Camera::orthographic);
    f("orthographicSize", &Camera::orthographicSize);
    f("screenPixels", &Camera::screenPixels);
    f("drawOverUi", &Camera::drawOverUi);
}

void Camera::OnEnable() {
    // Enabling again takes a new number, so a camera switched off and on moves behind others of
    // equal depth.
    enableOrder_ = ++gEnableCounter;
    scene()->GetSystem<RenderWorld>().Add(this);
}
void Camera::OnDisable() {
    if (auto* w = scene()->FindSystem<RenderWorld>()) w->Remove(this);
}

std::vector<Camera*> Camera::allCameras(Scene* s) {
    std::vector<Camera*> out;
    if (!s) s = Scene::Current();
    if (!s) return out;
    if (auto* w = s->FindSystem<RenderWorld>()) out = w->Cameras();
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->enableOrder_ < b->enableOrder_;
    });
    return out;
}

Camera* Camera::main(Scene* s) {
    if (!s) s = Scene::Current();
    if (!s) return nullptr;
    auto* w = s->FindSystem<RenderWorld>();
    if (!w) return nullptr;
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (Camera* c : w->Cameras()) {
        // One pass keeps the lowest enable order of each kind, so the order in which RenderWorld
        // lists its cameras does not matter.
        if (!any || c->enableOrder_ < any->enableOrder_) any = c;
        if (c->CompareTag("MainCamera") && (!tagged || c->enableOrder_ < tagged->enableOrder_)) tagged = c;
    }
    return tagged ? tagged : any;
}

Vec3 Camera::forward() const { return transform()->forward(); }
float Camera::aspect() const { return Screen::aspect(); }

Mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Scale never distorts the view: only position and rotation count.
    Mat4 world = glm::translate(Mat4(1), t->position()) * glm::mat4_cast(t->rotation());
    // The flip comes after the inverse: a point 5 units ahead has z = 5 in camera space and -5 in
    // eye space.
    return kFlipZ * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    // Near stays above zero and far stays beyond near, since the projections divide by far minus
    // near and a perspective one needs a positive near plane.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    if (screenPixels) {
        // A 1080 x 1920 screen gives -540..540 by -960..960, so one world unit covers one pixel.
        const float w = 0.5f * static_cast<float>(Screen::width()), h = 0.5f * static_cast<float>(Screen::height());
        return glm::ortho(-w, w, -h, h, n, f);
    }
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(std::clamp(fieldOfView, 0.01f, 179.f) * math::kDeg2Rad, aspect(), n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 eye = worldToCameraMatrix() * Vec4(world, 1);
    float depthAlong = -eye.z;
    Vec4 clip = projectionMatrix() * eye;
    float w = clip.w;
    // In perspective, w is 0 for a point in the camera's own plane. A tiny value with the same
    // sign avoids dividing by zero.
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depthAlong};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vec3 local;
    if (screenPixels) {
        local = {(v.x - 0.5f) * static_cast<float>(Screen::width()), (v.y - 0.5f) * static_cast<float>(Screen::height()), v.z};
    } else if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    } else {
        // The field of view is clamped as in projectionMatrix. At 60 degrees t is 0.577, so the
        // top edge 10 units ahead lies 5.77 above the centre.
        float t = std::tan(0.5f * std::clamp(fieldOfView, 0.01f, 179.f) * math::kDeg2Rad);
        local = {nx * t * aspect() * v.z, ny * t * v.z, v.z};
    }
    const Transform* tr = transform();
    return tr->position() + tr->rotation() * local;
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z};
}
Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}
Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vec3& v) const {
    float n = std::max(nearClipPlane, 1e-4f);
    Vec3 a = ViewportToWorldPoint({v.x, v.y, n});
    // A second point one unit deeper gives the direction: it fans out in perspective and equals
    // forward in the other two views.
    Vec3 b = ViewportToWorldPoint({v.x, v.y, n + 1});
    return {a, glm::normalize(b - a)};
}
Ray Camera::ScreenPointToRay(const Vec3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
