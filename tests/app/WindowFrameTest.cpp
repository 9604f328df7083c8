// The window frame's cheaper paths, read back from screenshots: a flat mesh looks like a
// lit one turned to the sky, a lower 3D render scale still fills the window with the world
// in the same place, and the font atlas leaves no CPU copy once it is on the GPU.
#include "WindowTestSupport.h"

#include "app/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace engine;
using tanktest::Picture;
using tanktest::ReadPng;
using tanktest::TopDownWorld;

namespace {

using WindowFrame = tanktest::WindowTest;

// Two slabs side by side under a slanted sun: the left one lit per pixel, the right flat.
int SlabsScene(const app::WindowOptions& o, float emissive) {
    Scene scene;
    TopDownWorld(scene, {0, 0, 0, 1});
    Light* sun = scene.FindObjectOfType<Light>();
    if (!sun) return 91;
    sun->transform()->SetRotation(math::Euler(60, 30, 0));
    sun->color = {1, 0.9f, 0.8f, 1};
    sun->ambientColor = {0.3f, 0.35f, 0.5f, 1};
    sun->shadows = false;
    for (bool flat : {false, true}) {
        auto* slab = scene.CreateGameObject(flat ? "flat" : "lit");
        slab->transform()->SetPosition({flat ? 2.5f : -2.5f, 0.1f, 0});
        slab->transform()->SetLocalScale({4, 0.05f, 4});
        auto* r = slab->AddComponent<MeshRenderer>();
        r->mesh = "cylinder";
        r->color = {0.3f, 0.7f, 0.9f, 1};
        r->emissive = emissive;
        r->flat = flat;
    }
    return app::RunWindowHost(o, scene);
}

TEST_F(WindowFrame, AFlatMeshShowsTheColourOfALitFaceTurnedToTheSky) {
    RequireDisplay();
    for (float emissive : {0.f, 0.6f}) {
        SCOPED_TRACE(testing::Message() << "emissive " << emissive);
        fs::path shot = dir_ / "slabs.png";
        ASSERT_EQ(RunInChild([&] { return SlabsScene(Options(shot), emissive); }), 0);
        Picture p = ReadPng(shot);
        ASSERT_FALSE(p.rgb.empty());
        // 2.5 m either side of the centre, about 52 pixels at this camera.
        const unsigned char* lit = p.At(p.w / 2 - 52, p.h / 2);
        const unsigned char* flat = p.At(p.w / 2 + 52, p.h / 2);
        EXPECT_GT(lit[2], 60) << "the lit slab is not where it should be";
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(flat[ch], lit[ch], 3) << "channel " << ch;
    }
}

TEST_F(WindowFrame, ALowerRenderScaleOrMultisamplingStillFillsTheWindowWithTheWorldInPlace) {
    RequireDisplay();
    // Straight into the window, and every way through the off-screen picture: stretched,
    // multisampled at full size (resolved, then copied pixel for pixel), and both.
    struct Case { const char* scale; const char* msaa; };
    const Case cases[] = {{"1", "0"}, {"0.5", "0"}, {"1", "4"}, {"0.5", "4"}};
    std::vector<Picture> shots;
    for (const Case& c : cases) {
        fs::path shot = dir_ / (std::string("scale_") + c.scale + "_msaa_" + c.msaa + ".png");
        int rc = RunInChild([&] {
            setenv("TANKYARD_RENDER_SCALE", c.scale, 1);
            setenv("TANKYARD_MSAA", c.msaa, 1);
            Scene scene;
            TopDownWorld(scene, {0.2f, 0.6f, 0.2f, 1});
            auto* box = scene.CreateGameObject("box");
            box->transform()->SetPosition({3, 1, 4});
            box->transform()->SetLocalScale(Vec3(2));
            box->AddComponent<MeshRenderer>()->color = {1, 0, 0, 1};
            return app::RunWindowHost(Options(shot), scene);
        });
        ASSERT_EQ(rc, 0) << "scale " << c.scale << ", msaa " << c.msaa;
        shots.push_back(ReadPng(shot));
    }
    const Picture& full = shots[0];
    // Red where the box is and ground green elsewhere, in every picture, even in the
    // corners: the stretched picture covers the whole window, upright.
    auto redAt = [](const Picture& p, int x, int y) { return p.At(x, y)[0] > 150 && p.At(x, y)[1] < 80; };
    const float perMetre = (full.h / 2.f) / (20.f * std::tan(30.f * 3.14159265f / 180.f));
    const int bx = full.w / 2 + static_cast<int>(3 * perMetre), by = full.h / 2 - static_cast<int>(4 * perMetre);
    for (size_t i = 0; i < shots.size(); ++i) {
        const Picture& p = shots[i];
        SCOPED_TRACE(std::string("scale ") + cases[i].scale + ", msaa " + cases[i].msaa);
        ASSERT_EQ(p.w, full.w);
        ASSERT_EQ(p.h, full.h);
        EXPECT_TRUE(redAt(p, bx, by));
        EXPECT_FALSE(redAt(p, full.w - 1 - bx, by)) << "the picture is mirrored";
        EXPECT_FALSE(redAt(p, bx, full.h - 1 - by)) << "the picture is upside down";
        for (auto [x, y] : {std::pair{1, 1}, std::pair{p.w - 2, p.h - 2}, std::pair{p.w / 2, p.h / 2}}) {
            const unsigned char* c = p.At(x, y);
            EXPECT_GT(c[1], c[0] + 40) << "ground expected at " << x << "," << y;
        }
    }
}

TEST_F(WindowFrame, TheFontAtlasKeepsNoPixelsOnTheCpuOnceUploaded) {
    RequireDisplay();
    fs::path shot = dir_ / "atlas.png";
    int rc = RunInChild([&] {
        int seen = 0, kept = 0;
        ImGuiLayer::OnDrawUi([&](ImDrawList*) {
            const ImFontAtlas* a = ImGui::GetIO().Fonts;
            ++seen;
            if (a->TexPixelsAlpha8 || a->TexPixelsRGBA32 || !a->TexID) ++kept;
        });
        Scene scene;
        TopDownWorld(scene, {0.5f, 0.5f, 0.5f, 1});
        int host = app::RunWindowHost(Options(shot), scene);
        if (host != 0) return host;
        return seen > 0 && kept == 0 ? 0 : 92;
    });
    EXPECT_EQ(rc, 0) << "92: the atlas kept its pixels (or had no texture) during a frame";
}

}  // namespace
