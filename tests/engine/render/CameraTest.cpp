/*
 * Checks the camera's conversions between world, viewport and screen points, its rays, and how the
 * main camera is chosen and cameras are ordered. The conversion tests run once for each camera in
 * a table, covering portrait, tilted, rolled and orthographic views. Screen size is global, so
 * every test that sets it resets it afterwards, while scenes belong to their test.
 */
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

struct CameraCase {
    std::string name;
    Vec3 position;
    Vec3 euler;
    bool orthographic;
    float fov;
    int screenW, screenH;
};

// Builds one camera from the current table entry. The scene is a member, so the camera pointer
// stays valid for the whole test.
class CameraConversions : public ::testing::TestWithParam<CameraCase> {
protected:
    void SetUp() override {
        const auto& c = GetParam();
        // The screen size comes first because it shapes the view that all conversions below go
        // through.
        Screen::Set(c.screenW, c.screenH);
        auto* go = scene.CreateGameObject("cam");
        go->transform()->SetPosition(c.position);
        go->transform()->SetEulerAngles(c.euler);
        cam = go->AddComponent<Camera>();
        cam->orthographic = c.orthographic;
        cam->fieldOfView = c.fov;
        cam->orthographicSize = 7;
    }
    void TearDown() override { Screen::Reset(); }
    Scene scene;
    Camera* cam = nullptr;
};

void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_P(CameraConversions, WorldScreenWorldRoundTrip) {
    const Vec3 targets[] = {{0, 0, 0}, {3, 1, 4}, {-6, 0.5f, 12}, {2, -3, 25}};
    for (const Vec3& local : targets) {
        // Put each point in front of the camera, wherever the camera looks.
        Vec3 world = cam->transform()->TransformPoint(local + Vec3(0, 0, 8));
        Vec3 s = cam->WorldToScreenPoint(world);
        EXPECT_GT(s.z, 0) << "in front has positive depth";
        // The tolerance grows with depth, as rounding errors do: about 0.009 at depth 8 and 0.034
        // at depth 33.
        ExpectNear(cam->ScreenToWorldPoint(s), world, 1e-3f * (1 + s.z), "screen round trip");
        Vec3 v = cam->WorldToViewportPoint(world);
        ExpectNear(cam->ViewportToWorldPoint(v), world, 1e-3f * (1 + v.z), "viewport round trip");
        // A screen point is the viewport point scaled by the screen size in pixels.
        EXPECT_NEAR(s.x, v.x * Screen::width(), 1e-2f);
        EXPECT_NEAR(s.y, v.y * Screen::height(), 1e-2f);
    }
}

TEST_P(CameraConversions, AxesMatchTheScreen) {
    // The centre of view is the middle of the screen; +X of the camera is screen right,
    // +Y screen up (origin bottom-left); depth is measured along forward.
    Transform* t = cam->transform();
    Vec3 ahead = t->position() + cam->forward() * 10.f;
    Vec3 c = cam->WorldToViewportPoint(ahead);
    EXPECT_NEAR(c.x, 0.5f, 1e-4f);
    EXPECT_NEAR(c.y, 0.5f, 1e-4f);
    EXPECT_NEAR(c.z, 10.f, 1e-3f);
    // One step along the camera's own axis must move the point on that screen axis only, which
    // also holds for the rolled camera.
    Vec3 right = cam->WorldToViewportPoint(ahead + t->right());
    Vec3 up = cam->WorldToViewportPoint(ahead + t->up());
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(up.x, 0.5f, 1e-4f);
    Vec3 behind = cam->WorldToViewportPoint(t->position() - cam->forward() * 5.f);
    EXPECT_LT(behind.z, 0);
}

TEST_P(CameraConversions, RayThroughScreenPointHitsTheWorldPoint) {
    Vec3 world = cam->transform()->TransformPoint({2, -1, 15});
    Vec3 s = cam->WorldToScreenPoint(world);
    Ray ray = cam->ScreenPointToRay(s);
    EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    // Since the direction has length 1, this dot product is the distance along the ray to the spot
    // nearest the point. If the ray passes through the point, that spot is the point itself.
    float along = glm::dot(world - ray.origin, ray.direction);
    EXPECT_GT(along, 0);
    ExpectNear(ray.GetPoint(along), world, 2e-3f, "ray passes through the point");
    // Measured along forward, the ray starts on the near clip plane and not at the camera's
    // position.
    EXPECT_NEAR(glm::dot(ray.origin - cam->transform()->position(), cam->forward()), cam->nearClipPlane, 1e-3f);
}

// The entry's name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraConversions,
    ::testing::Values(CameraCase{"origin_portrait", {0, 0, 0}, {0, 0, 0}, false, 60, 540, 960},
                      CameraCase{"game_view_55deg", {0, 14, -10}, {55, 0, 0}, false, 40, 540, 960},
                      CameraCase{"turned_and_rolled", {5, 3, 2}, {20, 135, 10}, false, 75, 1280, 720},
                      CameraCase{"orthographic", {1, 10, 1}, {90, 30, 0}, true, 60, 800, 600}),
    [](const auto& info) { return info.param.name; });

TEST(CameraProjection, PerspectiveEdgesFollowFieldOfViewAndAspect) {
    Scene scene;
    Screen::Set(400, 800);
    auto* cam = scene.CreateGameObject("c")->AddComponent<Camera>();
    cam->fieldOfView = 90;  // tan(45) = 1: at depth 10 the top edge is 10 up
    Vec3 top = cam->WorldToViewportPoint({0, 10, 10});
    // The screen is 400 by 800, so the view is 0.5 times as wide as it is high: at depth 10 the
    // right edge lies at 10 * 0.5 = 5.
    Vec3 side = cam->WorldToViewportPoint({5, 0, 10});  // half as wide as tall
    EXPECT_NEAR(top.y, 1.f, 1e-4f);
    EXPECT_NEAR(side.x, 1.f, 1e-4f);
    Vec3 pix = cam->WorldToScreenPoint({0, 10, 10});
    EXPECT_NEAR(pix.y, 800.f, 1e-2f);
    Screen::Reset();
}

TEST(CameraProjection, ScreenPixelViewCentredOnTheCameraMapsWorldUnitsToPixels) {
    Scene scene;
    Screen::Set(540, 960);
    auto* go = scene.CreateGameObject("c");
    // Half of 540 by 960, which puts the world origin in the bottom-left corner of the screen.
    go->transform()->SetPosition({270, 480, 0});  // where the root canvas sits
    auto* cam = go->AddComponent<Camera>();
    cam->screenPixels = true;
    // A widget's world point is its pixel: the bottom-left corner, the centre, a point
    // 100 pixels right and 200 up, each in front of the camera at any depth.
    const struct { Vec3 world; Vec2 pixel; } cases[] = {
        {{0, 0, 50}, {0, 0}}, {{270, 480, 5}, {270, 480}}, {{370, 680, 400}, {370, 680}}};
    for (const auto& c : cases) {
        Vec3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.pixel.x, 1e-2f);
        EXPECT_NEAR(s.y, c.pixel.y, 1e-2f);
        // The camera sits at z = 0 and looks along +z, so a point's z is also its depth.
        Vec3 back = cam->ScreenToWorldPoint({c.pixel.x, c.pixel.y, c.world.z});
        EXPECT_NEAR(glm::length(back - c.world), 0.f, 1e-2f);
    }
    Screen::Reset();
}

TEST(CameraMain, PrefersTheFirstEnabledMainCameraTag) {
    Scene scene;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* plain = scene.CreateGameObject("plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain) << "without a tagged camera the first one serves";
    auto* go = scene.CreateGameObject("main");
    go->SetTag("MainCamera");
    auto* tagged = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain) << "a disabled camera is not the main one";
    tagged->SetEnabled(true);
    // The camera component is enabled again here, so only its inactive object rules it out.
    go->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    scene.DestroyImmediate(plain->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraMain, AllCamerasAreOrderedByDepth) {
    Scene scene;
    auto* a = scene.CreateGameObject("a")->AddComponent<Camera>();
    auto* b = scene.CreateGameObject("b")->AddComponent<Camera>();
    a->depth = 5;
    b->depth = -1;
    auto all = Camera::allCameras();
    // Asserted because the two entries are indexed next. The camera with depth -1 comes first
    // although it was created second.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], b);
    EXPECT_EQ(all[1], a);
}

TEST(CameraScreen, MinimisedSizeNeverReachesZero) {
    // Zero and negative sizes are raised to 1, which keeps later divisions by width or height
    // valid, and a scale of 0 becomes 1.
    Screen::Set(0, -5, 0);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    EXPECT_EQ(Screen::dpiScale(), 1.f);
    Screen::Reset();
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
}

}  // namespace
