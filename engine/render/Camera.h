#pragma once
// A camera looks along its own +Z with +X to the right of the screen and +Y up.
//
// Conversions use the full frame from `Screen` (pixels, origin bottom-left). Their z is
// the distance in front of the camera along its forward axis (the depth of the camera
// plane through the point): positive in front, negative behind. A point behind the
// camera comes out mirrored through the centre, as a perspective division gives it;
// callers that place markers check z first.
#include "engine/scene/Component.h"
#include "engine/scene/MathTypes.h"

#include <cstdint>
#include <vector>

namespace engine {

template <class T> class Fields;

class Camera : public Component {
public:
    // Editor values.
    float fieldOfView = 60;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.49f, 0.62f, 0.74f, 1};
    int32_t cullingMask = -1;   // bit per layer (1 << layer); -1 draws every layer
    float depth = 0;            // cameras draw in increasing depth
    bool orthographic = false;
    float orthographicSize = 5; // half the view height in world units
    bool clearColor = true;     // false: draw over what earlier cameras drew (depth only)
    // An orthographic view one screen pixel per world unit, centred on the camera: placed at
    // the root canvas (whose world units are screen pixels) it sees each widget where the
    // widget is drawn, so a model under a widget shows inside it. No shadows, no radar fog.
    bool screenPixels = false;
    // Draws after the interface is painted: models shown inside screens stay in front of
    // the panels they sit on.
    bool drawOverUi = false;

    static void Reflect(Fields<Camera>& f);

    // The first enabled camera tagged "MainCamera" in the scene (the current one by
    // default), or else the first enabled camera; null when there is none.
    static Camera* main(Scene* scene = nullptr);
    // Enabled cameras of the scene in drawing order (depth, then enable order).
    static std::vector<Camera*> allCameras(Scene* scene = nullptr);

    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(cullingMask) >> layer) & 1u);
    }

    Vec3 forward() const;
    float aspect() const;
    Mat4 worldToCameraMatrix() const;          // GL eye space: x right, y up, looking down -Z
    Mat4 projectionMatrix() const;             // for the current Screen aspect
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the point, direction unit length.
    Ray ViewportPointToRay(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t enableOrder_ = 0;
};

}  // namespace engine
