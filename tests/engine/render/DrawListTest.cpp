/*
 * Checks how a scene's boxes, particle systems and billboard providers turn into a draw list, and
 * what the null renderer counts from the same scene. The fixture owns a scene with one camera; a
 * test adds boxes, changes their layer, state or place, and calls Build, which makes a fresh list
 * from the scene's RenderWorld. The opaque and shadow caster lists are mostly compared as sorted
 * names, the blended ones by depth and the billboards by batch. Screen holds static state, so it
 * is reset before a test's camera exists.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;

namespace {

// A camera at the origin looking along +Z and a row of boxes in front of it.
class DrawListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        cam = scene.CreateGameObject("cam")->AddComponent<Camera>();
    }
    // The defaults give an opaque white box straight ahead at depth 10. An alpha below 1 moves it
    // out of the opaque list.
    MeshRenderer* Box(const std::string& name, int layer, Vec3 pos = {0, 0, 10}, Color color = {1, 1, 1, 1}) {
        auto* go = scene.CreateGameObject(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<MeshRenderer>();
        r->color = color;
        return r;
    }
    // Draw items are matched to renderers by position: the translation column of the model matrix
    // is compared exactly with that of each listed renderer. Boxes whose names are checked
    // therefore need different positions; two at one spot would give four names for two items.
    // Sorting makes the result independent of draw order.
    std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> out;
        for (auto& it : items)
            for (MeshRenderer* r : scene.GetSystem<RenderWorld>().Renderers())
                if (Vec3(r->transform()->localToWorldMatrix()[3]) == Vec3(it.model[3])) out.push_back(r->gameObject()->name());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Starts from an empty list on each call, so two builds in one test can be compared. Passing
    // false for viewCull also keeps boxes outside the view in the opaque list.
    DrawList Build(bool viewCull = true) {
        DrawList l;
        DrawListBuilder::Build(scene.GetSystem<RenderWorld>(), *cam, l, viewCull);
        return l;
    }
    Scene scene;
    // Points into an object owned by the scene; SetUp fills it in before any test body runs.
    Camera* cam = nullptr;
};

// The name becomes part of the test name, so it may hold only letters, digits and underscores. The
// expected names must be in alphabetical order, because Names sorts what it finds.
struct MaskCase {
    std::string name;
    int32_t mask;
    std::vector<std::string> expected;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CullingMask : public DrawListFixture, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(CullingMask, DrawsOnlyLayersInTheMask) {
    // Layer n is drawn when bit n of the mask is set. The four boxes differ in x so that Names can
    // tell them apart.
    Box("default0", 0, {-2, 0, 10});
    Box("ui5", 5, {0, 0, 10});
    Box("wall14", 14, {2, 0, 10});
    Box("top31", 31, {4, 0, 10});
    cam->cullingMask = GetParam().mask;
    EXPECT_EQ(Names(Build().opaque), GetParam().expected);
}

// The mask is signed: -1 has all 32 bits set, and layer 31 alone is the most negative int32_t.
// That row fails if a masked result is tested with "greater than zero" instead of "not zero". 1 |
// (1 << 14) is 16385, which picks bits 0 and 14.
INSTANTIATE_TEST_SUITE_P(
    Masks, CullingMask,
    ::testing::Values(MaskCase{"everything", -1, {"default0", "top31", "ui5", "wall14"}},
                      MaskCase{"nothing", 0, {}},
                      MaskCase{"only_layer_5", 1 << 5, {"ui5"}},
                      MaskCase{"all_but_5", ~(1 << 5), {"default0", "top31", "wall14"}},
                      MaskCase{"layer_31_sign_bit", static_cast<int32_t>(1u << 31), {"top31"}},
                      MaskCase{"layers_0_and_14", 1 | (1 << 14), {"default0", "wall14"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(DrawListFixture, DisabledInactiveAndDestroyedRenderersAreNotDrawn) {
    auto* off = Box("off", 0, {-2, 0, 10});
    auto* hidden = Box("hidden", 0, {0, 0, 10});
    auto* gone = Box("gone", 0, {2, 0, 10});
    Box("shown", 0, {4, 0, 10});
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    // Destroyed at once rather than at the end of a frame, since no Tick runs before the list is
    // built.
    scene.DestroyImmediate(gone->gameObject());
    EXPECT_EQ(Names(Build().opaque), (std::vector<std::string>{"shown"}));
    // Both return without a Tick in between, while the destroyed box stays away.
    off->SetEnabled(true);
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(Names(Build().opaque), (std::vector<std::string>{"hidden", "off", "shown"}));
}

TEST_F(DrawListFixture, TheRendererListKeepsEachRendererOnceInTheOrderItCameBack) {
    auto& world = scene.GetSystem<RenderWorld>();
    // Reads the live list on each call. With one-letter names the string shows order and
    // duplicates at once: a renderer listed twice would show its letter twice.
    auto listed = [&] {
        std::string out;
        for (MeshRenderer* r : world.Renderers()) out += r->gameObject()->name();
        return out;
    };
    MeshRenderer* a = Box("a", 0);
    MeshRenderer* b = Box("b", 0);
    MeshRenderer* c = Box("c", 0);
    MeshRenderer* d = Box("d", 0);
    // Off and on again before anyone reads the list: listed once, at the end.
    b->SetEnabled(false);
    // The list a, b, c, d becomes a, c, d, b: coming back counts as a new arrival.
    b->SetEnabled(true);
    EXPECT_EQ(listed(), "acdb");
    // Removals between reads, one of them by destruction, one undone twice.
    c->SetEnabled(false);
    scene.DestroyImmediate(d->gameObject());
    a->SetEnabled(false);
    a->SetEnabled(true);
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(listed(), "ba");
    // More removed than left, with no read between: the list is swept on its own and the
    // renderer that returns afterwards is still counted.
    Box("e", 0);
    // The list is b, a, e here. Two leave and one stays, then c, switched off since the step
    // before, comes back behind e.
    a->SetEnabled(false);
    b->SetEnabled(false);
    c->SetEnabled(true);
    EXPECT_EQ(listed(), "ec");
}

TEST_F(DrawListFixture, OutsideTheViewIsCulledButStillCastsShadows) {
    Box("ahead", 0, {0, 0, 10});
    Box("behind", 0, {0, 0, -10});
    Box("far_left", 0, {-500, 0, 10});
    // The shadow casters are gathered without regard to the view, since a box the camera can't see
    // may still throw a shadow into the picture.
    auto l = Build();
    EXPECT_EQ(Names(l.opaque), (std::vector<std::string>{"ahead"}));
    EXPECT_EQ(Names(l.shadowCasters), (std::vector<std::string>{"ahead", "behind", "far_left"}));
    EXPECT_EQ(Build(false).opaque.size(), 3u);
}

TEST_F(DrawListFixture, ABoxAtTheEdgeOfTheViewIsKept) {
    // The centre is just outside the right edge, the box itself still shows.
    float halfWidth = std::tan(30 * math::kDeg2Rad) * Screen::aspect() * 10;
    Box("edge", 0, {halfWidth + 0.3f, 0, 10});
    EXPECT_EQ(Build().opaque.size(), 1u);
}

TEST_F(DrawListFixture, TransparentGoesFarToNearAfterOpaque) {
    // The glass boxes are added in the order 8, 30, 15, so neither insertion order nor its reverse
    // passes for sorted. With the camera at the origin looking along +Z, a box's viewDepth equals
    // its z. Alpha 0 lands in neither colour list but still among the five casters.
    Box("solid", 0, {0, 0, 5});
    Box("glass_near", 0, {0, 0, 8}, {1, 1, 1, 0.5f});
    Box("glass_far", 0, {0, 0, 30}, {1, 1, 1, 0.5f});
    Box("glass_mid", 0, {0, 0, 15}, {1, 1, 1, 0.5f});
    Box("invisible", 0, {0, 0, 12}, {1, 1, 1, 0});
    auto l = Build();
    ASSERT_EQ(l.opaque.size(), 1u);
    ASSERT_EQ(l.transparent.size(), 3u);
    EXPECT_FLOAT_EQ(l.transparent[0].viewDepth, 30);
    EXPECT_FLOAT_EQ(l.transparent[1].viewDepth, 15);
    EXPECT_FLOAT_EQ(l.transparent[2].viewDepth, 8);
    EXPECT_EQ(l.shadowCasters.size(), 5u) << "an invisible caster still throws its shadow";
}

TEST_F(DrawListFixture, NegativeScaleIsMarkedMirrored) {
    auto* r = Box("mirror", 0);
    // A negative scale on one axis gives the model matrix a negative determinant, which reverses
    // the corner order of its triangles as seen on screen.
    r->transform()->SetLocalScale({-1, 1, 1});
    auto l = Build();
    ASSERT_EQ(l.opaque.size(), 1u);
    EXPECT_TRUE(l.opaque[0].mirrored);
}

TEST_F(DrawListFixture, BillboardsFollowTheMaskAndProvidersCanLeave) {
    auto& world = scene.GetSystem<RenderWorld>();
    int id = world.AddBillboardProvider([](std::vector<BillboardBatch>& out) {
        out.push_back({{{{0, 0, 5}, 1, {1, 0, 0, 1}}, {{1, 0, 5}, 1, {1, 0, 0, 1}}}, true, 0});
        out.push_back({{{{0, 0, 5}, 1, {1, 1, 1, 1}}}, false, 7});
    });
    // Mask 1 holds only bit 0, so the batch on layer 0 stays and the one on layer 7 is dropped.
    cam->cullingMask = 1;
    auto l = Build();
    ASSERT_EQ(l.billboards.size(), 1u);
    EXPECT_EQ(l.billboards[0].items.size(), 2u);
    EXPECT_TRUE(l.billboards[0].additive);
    // The id from AddBillboardProvider is what takes the provider out again; the next build no
    // longer gets its batches.
    world.RemoveBillboardProvider(id);
    EXPECT_TRUE(Build().billboards.empty());
}

TEST_F(DrawListFixture, ParticleSystemsBecomeBatchesInSortingOrderAndFollowTheMask) {
    auto emitter = [&](const char* name, int layer, int order, int count) {
        auto* go = scene.CreateGameObject(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({0, 0, 8});
        auto* ps = go->AddComponent<ParticleSystem>();
        // Automatic play and the emission rate are off, so Emit alone decides the number of
        // particles. Zero speed holds them near z = 8, and a lifetime of 10 outlasts the short
        // tick.
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->startSpeed = {0, 0};
        ps->startLifetime = {10, 10};
        ps->sortingOrder = order;
        ps->Emit(count);
        return ps;
    };
    // The higher sorting order is created first, so batches left in creation order would fail. The
    // different counts, 3 and 2, tell the batches apart.
    ParticleSystem* sparks = emitter("sparks", 0, 5, 3);
    emitter("smoke", 4, -1, 2);
    scene.Tick(0.016f);
    auto l = Build();
    ASSERT_EQ(l.billboards.size(), 2u);
    EXPECT_EQ(l.billboards[0].items.size(), 2u) << "the lower sorting order draws first";
    EXPECT_EQ(l.billboards[1].items.size(), 3u);
    EXPECT_NEAR(l.billboards[1].items[0].position.z, 8.f, 0.5f) << "particles are placed in the world";

    cam->cullingMask = ~(1 << 4);
    l = Build();
    ASSERT_EQ(l.billboards.size(), 1u);
    EXPECT_EQ(l.billboards[0].items.size(), 3u);

    // The mask still leaves out the smoke on layer 4, so hiding the sparks leaves no batch at all.
    sparks->gameObject()->SetActive(false);
    EXPECT_TRUE(Build().billboards.empty()) << "a hidden system draws nothing";
}

TEST_F(DrawListFixture, NullRendererDrawsNothingButCanReportWhatItWouldDraw) {
    Box("a", 0);
    Box("b", 0, {0, 0, -10});
    Box("glass", 0, {1, 0, 10}, {1, 1, 1, 0.3f});
    NullRenderer quiet;
    // Filled beforehand so that the check below proves Init empties the text on success.
    std::string err = "x";
    ASSERT_TRUE(quiet.Init(&err));
    EXPECT_TRUE(err.empty());
    quiet.Render(scene, 540, 960);
    quiet.Render(scene, 540, 960);
    EXPECT_EQ(quiet.stats().frames, 2u);
    EXPECT_EQ(quiet.stats().opaque, 0) << "without stats a frame does no work";

    NullRenderer counting(true);
    ASSERT_TRUE(counting.Init(nullptr));
    // Box a is the one opaque item, b is behind the camera and glass is blended; all three cast
    // shadows.
    counting.Render(scene, 300, 600);
    EXPECT_EQ(counting.stats().cameras, 1);
    EXPECT_EQ(counting.stats().opaque, 1);
    EXPECT_EQ(counting.stats().transparent, 1);
    EXPECT_EQ(counting.stats().shadowCasters, 3);
    EXPECT_EQ(Screen::width(), 300) << "the headless frame size reaches the cameras";
    // The counts start again with each frame: without an enabled camera they fall back to 0
    // instead of keeping the last values.
    cam->SetEnabled(false);
    counting.Render(scene, 300, 600);
    EXPECT_EQ(counting.stats().cameras, 0);
    EXPECT_EQ(counting.stats().opaque, 0);
    // Render has written 300 x 600 into the static screen size, so it is put back here.
    Screen::Reset();
}

}  // namespace
