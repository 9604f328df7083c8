// What the GL renderer draws, read back from the window host's screenshots: lit faces,
// culling masks, shadows, the radar fog, particle billboards and where the camera's
// world-to-screen conversion lands.
#include "WindowTestSupport.h"

#include "app/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using namespace engine;
using tanktest::Picture;
using tanktest::ReadPng;
using tanktest::TopDownWorld;

namespace {

using RendererPicture = tanktest::WindowTest;

TEST_F(RendererPicture, SampleSceneIsDrawnLitAndShadowed) {
    RequireDisplay();
    fs::path shot = dir_ / "sample.png";
    int rc = RunInChild([&] {
        RegisterRenderTypes(TypeRegistry::Instance());
        if (const char* a = std::getenv("TANK_ASSETS")) Resources::SetRoot(a);
        Scene scene;
        auto tpl = Template::Load("Scenes/sample");
        if (!tpl || !Instantiate(tpl)) return 90;
        return app::RunWindowHost(Options(shot), scene);
    });
    ASSERT_EQ(rc, 0) << "the window host failed (see its log above)";
    Picture p = ReadPng(shot);
    ASSERT_EQ(p.w, 270);
    ASSERT_EQ(p.h, 480);
    engine::PixelBuffer buf{p.w, p.h, {}};
    for (size_t i = 0; i < p.rgb.size(); i += 3) buf.rgba.insert(buf.rgba.end(), {p.rgb[i], p.rgb[i + 1], p.rgb[i + 2], 255});
    EXPECT_GE(FrameCapture::DistinctColors(buf, 64), 32) << "a lit, shadowed world has many tones, a blank frame one";
    // The tank (team blue) sits in the lower middle of the portrait frame.
    int blue = 0;
    for (int y = p.h / 2; y < p.h * 5 / 6; ++y)
        for (int x = p.w / 4; x < p.w * 3 / 4; ++x) {
            const unsigned char* c = p.At(x, y);
            if (c[2] > c[0] + 40 && c[2] > c[1]) ++blue;
        }
    EXPECT_GT(blue, 100) << "the blue tank should show in the lower middle third";
}

TEST_F(RendererPicture, FrontFacesAreLitAndTheBackgroundIsTheCameraColour) {
    RequireDisplay();
    fs::path shot = dir_ / "box.png";
    int rc = RunInChild([&] {
        Scene scene;
        auto* cam = scene.CreateGameObject("cam");
        cam->SetTag("MainCamera");
        auto* c = cam->AddComponent<Camera>();
        c->backgroundColor = {0, 0, 0, 1};
        auto* sun = scene.CreateGameObject("sun");
        auto* l = sun->AddComponent<Light>();  // shines along +Z, onto the faces that look at the camera
        l->color = {1, 1, 1, 1};
        l->ambientColor = {0.1f, 0.1f, 0.1f, 1};
        l->shadows = false;
        auto* box = scene.CreateGameObject("box");
        box->transform()->SetPosition({0, 0, 4});
        box->AddComponent<MeshRenderer>()->color = {1, 0, 0, 1};
        // A second box on a layer the camera leaves out must not show.
        auto* hidden = scene.CreateGameObject("hidden");
        hidden->SetLayer(3);
        hidden->transform()->SetPosition({0, 1.2f, 4});
        hidden->AddComponent<MeshRenderer>()->color = {0, 1, 0, 1};
        c->cullingMask = ~(1 << 3);
        return app::RunWindowHost(Options(shot), scene);
    });
    ASSERT_EQ(rc, 0);
    Picture p = ReadPng(shot);
    ASSERT_FALSE(p.rgb.empty());
    const unsigned char* centre = p.At(p.w / 2, p.h / 2);
    // The face toward the camera gets full light: bright red, not the dim ambient of a
    // back face showing through wrongly culled triangles.
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 40);
    const unsigned char* corner = p.At(2, 2);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 10) << "the corner shows the camera's black background";
    int green = 0;
    for (size_t i = 0; i < p.rgb.size(); i += 3)
        if (p.rgb[i + 1] > 120 && p.rgb[i] < 80) ++green;
    EXPECT_EQ(green, 0) << "the culled layer was drawn";
}

TEST_F(RendererPicture, GroundBeyondTheFogDistanceTakesTheFogColour) {
    RequireDisplay();
    fs::path shot = dir_ / "fog.png";
    int rc = RunInChild([&] {
        Scene scene;
        TopDownWorld(scene, {1, 1, 1, 1});
        // Clear out to 3 m around the centre, a 1 m band, then blue fog.
        RenderSettings::SetFog(3, 1, {1, 0, 0, 1}, {0, 0, 1, 1});
        RenderSettings::SetFogCenter({0, 0, 0});
        // A glowing effect deep inside the fog is hidden with the ground under it.
        scene.GetSystem<RenderWorld>().AddBillboardProvider([](std::vector<BillboardBatch>& out) {
            out.push_back({{{{0, 1, -9}, 3, {0, 1, 0, 1}}}, true, 0});
        });
        return app::RunWindowHost(Options(shot), scene);
    });
    ASSERT_EQ(rc, 0);
    Picture p = ReadPng(shot);
    ASSERT_FALSE(p.rgb.empty());
    const unsigned char* centre = p.At(p.w / 2, p.h / 2);
    EXPECT_GT(centre[0] + centre[1] + centre[2], 600) << "the clear area shows the white ground";
    const unsigned char* far = p.At(p.w / 2, 4);  // about 11 m from the centre
    EXPECT_LT(far[0], 30);
    EXPECT_LT(far[1], 30);
    EXPECT_GT(far[2], 200) << "beyond the band the ground is the fog colour";
    int green = 0;
    for (size_t i = 0; i < p.rgb.size(); i += 3) green += p.rgb[i + 1] > 100 && p.rgb[i] < 100 ? 1 : 0;
    EXPECT_EQ(green, 0) << "the effect in the fog shows through";
}

TEST_F(RendererPicture, BillboardsAreDrawnFacingTheCamera) {
    RequireDisplay();
    fs::path shot = dir_ / "billboards.png";
    int rc = RunInChild([&] {
        Scene scene;
        TopDownWorld(scene, {0.2f, 0.2f, 0.2f, 1});
        // Quads lying in the view plane of a camera that looks straight down: seen flat on
        // they are round spots; seen edge on (not turned to the camera) nothing would show.
        scene.GetSystem<RenderWorld>().AddBillboardProvider([](std::vector<BillboardBatch>& out) {
            out.push_back({{{{0, 5, 0}, 3, {0, 1, 0, 1}}}, false, 0});
            out.push_back({{{{4, 5, 0}, 3, {1, 0, 0, 1}}}, true, 0});
        });
        return app::RunWindowHost(Options(shot), scene);
    });
    ASSERT_EQ(rc, 0);
    Picture p = ReadPng(shot);
    ASSERT_FALSE(p.rgb.empty());
    const unsigned char* centre = p.At(p.w / 2, p.h / 2);
    EXPECT_GT(centre[1], 200) << "the alpha-blended spot covers the centre";
    EXPECT_LT(centre[0], 80);
    int red = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = p.w / 2 + 10; x < p.w; ++x) red += p.At(x, y)[0] > 200 && p.At(x, y)[1] < 120 ? 1 : 0;
    EXPECT_GT(red, 50) << "the additive spot to the right of the centre glows red";
}

TEST_F(RendererPicture, WorldToScreenPointLandsWhereTheBoxIsDrawn) {
    RequireDisplay();
    fs::path shot = dir_ / "marker.png";
    fs::path where = dir_ / "where.txt";
    int rc = RunInChild([&] {
        Scene scene;
        auto* cam = scene.CreateGameObject("cam");
        cam->transform()->SetPosition({1, 9, -7});
        cam->transform()->SetRotation(math::Euler(50, -10, 0));
        Camera* c = cam->AddComponent<Camera>();
        c->backgroundColor = {0, 0, 0, 1};
        c->fieldOfView = 45;
        auto* sun = scene.CreateGameObject("sun");
        sun->transform()->SetRotation(math::Euler(50, -10, 0));
        Light* l = sun->AddComponent<Light>();
        l->shadows = false;
        const Vec3 spots[] = {{-2, 0, 3}, {1.5f, 1, 6}};
        for (const Vec3& p : spots) {
            auto* box = scene.CreateGameObject("box");
            box->transform()->SetPosition(p);
            box->transform()->SetLocalScale(Vec3(0.6f));
            auto* r = box->AddComponent<MeshRenderer>();
            r->color = {1, 1, 0, 1};
            r->emissive = 1;  // the same yellow on every face
        }
        struct Writer : Component {
            fs::path file;
            Vec3 spots[2];
            void LateUpdate() override {
                // The window host has set the screen to the drawable by now.
                FILE* f = std::fopen(file.c_str(), "w");
                if (!f) return;
                for (const Vec3& p : spots) {
                    Vec3 s = Camera::main()->WorldToScreenPoint(p);
                    std::fprintf(f, "%f %f\n", s.x, s.y);
                }
                std::fclose(f);
            }
        };
        auto* w = scene.CreateGameObject("writer")->AddComponent<Writer>();
        w->file = where;
        w->spots[0] = spots[0];
        w->spots[1] = spots[1];
        return app::RunWindowHost(Options(shot), scene);
    });
    ASSERT_EQ(rc, 0);
    Picture p = ReadPng(shot);
    ASSERT_FALSE(p.rgb.empty());
    FILE* f = std::fopen(where.c_str(), "r");
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 2; ++i) {
        float x = 0, y = 0;
        ASSERT_EQ(std::fscanf(f, "%f %f", &x, &y), 2);
        // Screen points count up from the bottom row, pictures from the top.
        int px = static_cast<int>(x), py = p.h - 1 - static_cast<int>(y);
        ASSERT_TRUE(px >= 0 && px < p.w && py >= 0 && py < p.h) << x << " " << y;
        const unsigned char* c = p.At(px, py);
        EXPECT_GT(c[0], 200) << "box " << i << " is not under its screen point " << px << "," << py;
        EXPECT_GT(c[1], 200);
        EXPECT_LT(c[2], 60);
    }
    std::fclose(f);
}

TEST_F(RendererPicture, ABoxCastsItsShadowAwayFromTheSun) {
    RequireDisplay();
    for (bool shadows : {true, false}) {
        SCOPED_TRACE(shadows ? "shadows on" : "shadows off");
        fs::path shot = dir_ / (shadows ? "shadow.png" : "noshadow.png");
        int rc = RunInChild([&] {
            Scene scene;
            TopDownWorld(scene, {0.8f, 0.8f, 0.8f, 1});
            Light* sun = Camera::main(&scene) ? scene.FindObjectOfType<Light>() : nullptr;
            if (!sun) return 91;
            // Low from behind the screen's bottom edge: the shadow falls toward the top.
            sun->transform()->SetRotation(math::Euler(45, 0, 0));
            sun->ambientColor = {0.2f, 0.2f, 0.2f, 1};
            sun->shadows = shadows;
            sun->shadowStrength = 1;
            auto* box = scene.CreateGameObject("box");
            box->transform()->SetPosition({0, 1, -2});
            box->transform()->SetLocalScale(Vec3(2));
            box->AddComponent<MeshRenderer>()->color = {1, 0, 0, 1};
            return app::RunWindowHost(Options(shot), scene);
        });
        ASSERT_EQ(rc, 0);
        Picture p = ReadPng(shot);
        ASSERT_FALSE(p.rgb.empty());
        // Camera 20 m up with a 60 degree view over a 270 x 480 frame: 1 m is about 20.8
        // pixels, the world's +Z is up the picture.
        auto pixelOf = [&](float x, float z) {
            const float perMetre = (p.h / 2.f) / (20.f * std::tan(30.f * 3.14159265f / 180.f));
            return p.At(p.w / 2 + static_cast<int>(x * perMetre), p.h / 2 - static_cast<int>(z * perMetre));
        };
        const float inShadow = (pixelOf(0, 0.5f)[0] + pixelOf(0, 0.5f)[1]) / 2.f;  // 1.5 m behind the box
        const float inSun = (pixelOf(0, -5)[0] + pixelOf(0, -5)[1]) / 2.f;          // in front of it
        if (shadows) EXPECT_LT(inShadow, inSun * 0.5f) << "no shadow behind the box";
        else EXPECT_NEAR(inShadow, inSun, 4.f) << "a shadow was drawn with shadows off";
    }
}

}  // namespace
