/*
 * Checks that camera, light and mesh renderer fields are read from JSON templates, that broken
 * meshes are reported, and that fog and shader globals agree. The template tests share a fixture
 * that registers the render types and owns the scene, and most go through Load, which turns text
 * into a live object. Fog lives in static state, so those tests set it and switch it off again
 * themselves. The last test writes the globals directly and reads the fog back, which shows that
 * both share one store.
 */
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RenderTemplates : public ::testing::Test {
protected:
    // Runs before each test on the one shared registry, so registering the same types again has to
    // be harmless.
    void SetUp() override { RegisterRenderTypes(TypeRegistry::Instance()); }
    // Instantiate is given no scene; the fixture's scene is the one alive while it runs.
    GameObject* Load(const char* text) {
        auto tpl = Template::FromJson("test", Json::parse(text));
        return Instantiate(tpl);
    }
    Scene scene;
};

TEST_F(RenderTemplates, ComponentsReadTheirFields) {
    // The JSON keys "near" and "far" fill nearClipPlane and farClipPlane. The mesh colour has a
    // fourth byte, 0x80, an alpha of about 0.5, and that is what makes isTransparent true below.
    auto* root = Load(R"({"name": "root", "components": [
        {"type": "Camera", "fieldOfView": 45, "near": 0.5, "far": 300, "cullingMask": 3, "depth": 2,
         "backgroundColor": "#102030", "orthographic": true, "orthographicSize": 9},
        {"type": "Light", "color": "#ffeecc", "intensity": 1.2, "ambientColor": "#405060",
         "shadows": false, "shadowDistance": 25, "shadowStrength": 0.5},
        {"type": "MeshRenderer", "mesh": "cone", "color": "#ff000080", "emissive": 0.25,
         "castShadows": false, "receiveShadows": false, "fog": false}]})");
    auto* cam = root->GetComponent<Camera>();
    auto* light = root->GetComponent<Light>();
    auto* mr = root->GetComponent<MeshRenderer>();
    // Stops here if a component is missing, since the lines below dereference all three.
    ASSERT_TRUE(cam && light && mr);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 300);
    EXPECT_EQ(cam->cullingMask, 3);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_NEAR(cam->backgroundColor.g, 0x20 / 255.f, 1e-4f);
    EXPECT_FALSE(light->shadows);
    EXPECT_FLOAT_EQ(light->shadowDistance, 25);
    EXPECT_EQ(mr->mesh, "cone");
    EXPECT_TRUE(mr->isTransparent());
    EXPECT_FALSE(mr->castShadows);
    EXPECT_FALSE(mr->fog);
    ASSERT_NE(mr->meshData(), nullptr);
}

TEST_F(RenderTemplates, InlineMeshIsBuiltFromVerticesAndIndices) {
    // No mesh name is given: the six indices over four vertices make the two triangles by
    // themselves.
    auto* root = Load(R"({"components": [{"type": "MeshRenderer",
        "vertices": [[0,0,0],[0,1,0],[1,0,0],[1,1,0]], "indices": [0,1,2, 2,1,3]}]})");
    auto* mr = root->GetComponent<MeshRenderer>();
    ASSERT_NE(mr->meshData(), nullptr);
    EXPECT_EQ(mr->meshData()->triangleCount(), 2u);
}

// The message is a part of the expected error text, not the whole of it.
struct BadMesh {
    const char* json;
    const char* message;
};

class RenderContentCheck : public RenderTemplates, public ::testing::WithParamInterface<BadMesh> {};

TEST_P(RenderContentCheck, ReportsBrokenMeshes) {
    auto tpl = Template::FromJson("bad", Json::parse(GetParam().json));
    auto errors = BuildForCheck(scene, *tpl);
    // One matching error is enough, so further errors from the same template don't fail the test.
    bool found = false;
    for (auto& e : errors)
        if (e.find(GetParam().message) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "expected \"" << GetParam().message << "\" among " << errors.size() << " errors";
}

// The rows cover an unknown name, an index past three vertices, two indices that don't fill a
// triangle, and a negative index. The negative one needs its own message, as it would turn into a
// huge number once stored as unsigned.
INSTANTIATE_TEST_SUITE_P(
    Broken, RenderContentCheck,
    ::testing::Values(BadMesh{R"({"components": [{"type": "MeshRenderer", "mesh": "teapot"}]})", "unknown mesh \"teapot\""},
                      BadMesh{R"({"components": [{"type": "MeshRenderer", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0,1,7]}]})",
                              "names vertex 7"},
                      BadMesh{R"({"components": [{"type": "MeshRenderer", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0,1]}]})",
                              "whole number of triangles"},
                      BadMesh{R"({"components": [{"type": "MeshRenderer", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0,-1,2]}]})",
                              "negative"}));

TEST_F(RenderTemplates, UnknownMeshAtRunTimeIsSkippedWithAWarning) {
    LogCapture log;
    // Quiet mode is on around the failing lookups; the capture still counts the warning.
    Log::SetQuiet(true);
    auto* go = scene.CreateGameObject("thing");
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = "teapot";
    EXPECT_EQ(mr->meshData(), nullptr);
    // Asks a second time on purpose: the answer is null again, but no second warning may follow.
    EXPECT_EQ(mr->meshData(), nullptr);
    Log::SetQuiet(false);
    EXPECT_EQ(log.Count("unknown mesh \"teapot\""), 1) << "warned once, not every frame";
    // A failed lookup must not stick: a new name is looked up afresh.
    mr->mesh = "sphere";
    EXPECT_NE(mr->meshData(), nullptr);
}

TEST_F(RenderTemplates, LightShinesAlongItsForward) {
    auto* go = scene.CreateGameObject("sun");
    // A pitch of 90 degrees turns the forward axis from +Z to -Y.
    go->transform()->SetEulerAngles({90, 0, 0});
    auto* l = go->AddComponent<Light>();
    Vec3 d = l->direction();
    EXPECT_NEAR(d.y, -1.f, 1e-5f) << "pitched 90 degrees down, the light points straight down";
}

struct FogCase {
    const char* name;
    Vec3 point;
    float expected;
};

class FogGradientAmount : public ::testing::TestWithParam<FogCase> {
protected:
    void SetUp() override {
        // The fog starts 10 units from the centre and is full 4 units later. The centre is moved
        // to x = 2 so that a distance measured from the origin gives wrong results.
        RenderSettings::SetFog(10, 4, {1, 1, 1, 1}, {0, 0, 0, 1});
        RenderSettings::SetFogCenter({2, 0, 0});
    }
    // These settings are static and would otherwise leak into later tests.
    void TearDown() override {
        RenderSettings::DisableFog();
        RenderSettings::SetFogCenter({0, 0, 0});
    }
};

TEST_P(FogGradientAmount, ClearInsideFullBeyondTheBand) {
    EXPECT_NEAR(RenderSettings::FogAmount(GetParam().point), GetParam().expected, 1e-4f);
}

// The amount is (distance - 10) / 4, held between 0 and 1. Point x = 12 is 10 from the centre and
// gives 0, z = 12 gives 2 / 4 = 0.5, and x = -12 is 14 away and gives 1. Height plays no part.
INSTANTIATE_TEST_SUITE_P(
    Points, FogGradientAmount,
    ::testing::Values(FogCase{"centre", {2, 0, 0}, 0}, FogCase{"inside_edge", {12, 0, 0}, 0},
                      FogCase{"mid_band", {2, 0, 12}, 0.5f},      // distance 12 of 10..14
                      FogCase{"height_ignored", {2, 50, 12}, 0.5f},
                      FogCase{"band_end", {-12, 0, 0}, 1}, FogCase{"far", {200, 0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FogGradientOff, NoFogUntilSetAndZeroBandIsAHardEdge) {
    RenderSettings::DisableFog();
    EXPECT_EQ(RenderSettings::FogAmount({1000, 0, 0}), 0.f);
    // With a length of 0 there is no ramp to divide by: 4.9 is clear and 5.1 is full fog.
    RenderSettings::SetFog(5, 0, {1, 1, 1, 1}, {0, 0, 0, 1});
    EXPECT_EQ(RenderSettings::FogAmount({4.9f, 0, 0}), 0.f);
    EXPECT_EQ(RenderSettings::FogAmount({5.1f, 0, 0}), 1.f);
    RenderSettings::DisableFog();
}

TEST(ShaderGlobalValues, OneEntryPerNameInFirstSetOrderAndTheFogReadsThem) {
    // Starts from nothing, because both the entry count and the "fog is off" check below depend on
    // what earlier tests left set.
    ShaderGlobals::ClearAll();
    ShaderGlobals::SetFloat("_A", 1);
    ShaderGlobals::SetColor("_B", {0.5f, 0.25f, 0, 1});
    ShaderGlobals::SetFloat("_A", 7);  // overwrites in place
    ASSERT_EQ(ShaderGlobals::All().size(), 2u);
    EXPECT_EQ(ShaderGlobals::All()[0].name, "_A");
    EXPECT_EQ(ShaderGlobals::GetFloat("_A"), 7.f);
    EXPECT_EQ(ShaderGlobals::GetColor("_B"), Color(0.5f, 0.25f, 0, 1));
    // The second argument is what a name that isn't set returns.
    EXPECT_EQ(ShaderGlobals::GetFloat("_missing", -1), -1.f);
    ShaderGlobals::Clear("_A");
    EXPECT_FALSE(ShaderGlobals::Has("_A"));

    // The fog is on exactly while its distance is set, and reads back what was pushed.
    EXPECT_FALSE(RenderSettings::FogEnabled());
    ShaderGlobals::SetFloat("_GradientDistance", 20);
    ShaderGlobals::SetFloat("_GradientLength", 2);
    // With the centre at z = 100, z = 110 is 10 away and inside the clear 20, while z = 130 is 30
    // away and past the end of the band at 22.
    ShaderGlobals::SetVector("_GradientCenter", {0, 0, 100, 1});
    EXPECT_TRUE(RenderSettings::FogEnabled());
    EXPECT_EQ(RenderSettings::fog().distance, 20.f);
    EXPECT_EQ(RenderSettings::FogAmount({0, 0, 110}), 0.f);
    EXPECT_EQ(RenderSettings::FogAmount({0, 0, 130}), 1.f);
    RenderSettings::DisableFog();
    EXPECT_FALSE(RenderSettings::FogEnabled());
    ShaderGlobals::ClearAll();
}

}  // namespace
