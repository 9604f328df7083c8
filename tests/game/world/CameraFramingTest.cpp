// The shipped game camera's framings, per tank level: the tank's firing range ring has to
// fit across a portrait screen with a margin, or the tank trades shots with enemies the
// player cannot see. The camera is built from the play scene's own "Main Camera" node and
// the ring's size is read from each level's tank model.
#include "app/GameApp.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/camera/CameraController.h"

#include "support/FileText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

namespace {

using engine::Json;
using engine::Vec3;
using game::CameraController;
using game::CameraType;

constexpr int kTankLevels = 5;
// Share of the screen's width (and height) kept clear of the ring on each side.
constexpr float kMargin = 0.04f;

const Json* Child(const Json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const Json& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// Radius of the drawn ring edge of a level's model: Range/Ring/Edge is a flat cylinder
// whose scale is the ring's diameter.
float RingRadius(int level) {
    auto tpl = engine::Template::Load("Prefab/Tank/Tank_1_" + std::to_string(level) + "LV");
    if (!tpl) return 0;
    const Json* range = Child(tpl->json(), "Range");
    const Json* ring = range ? Child(*range, "Ring") : nullptr;
    const Json* edge = ring ? Child(*ring, "Edge") : nullptr;
    return edge ? (*edge)["scale"][0].get<float>() / 2 : 0;
}

class CameraFramingTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        CameraController::ResetForTests();
        engine::Resources::SetRoot(TANK_ASSETS_DIR);
        engine::Template::ClearCache();
        scene_ = std::make_unique<engine::Scene>();
        auto play = engine::Template::Load("Scenes/game");
        ASSERT_TRUE(play);
        const Json* node = Child(play->json(), "Main Camera");
        ASSERT_TRUE(node) << "the play scene has no Main Camera";
        engine::GameObject* go = engine::Instantiate(engine::Template::FromJson("Main Camera", *node));
        ASSERT_TRUE(go);
        cam_ = go->GetComponent<CameraController>();
        view_ = go->GetComponent<engine::Camera>();
        ASSERT_TRUE(cam_ && view_);
    }
    void TearDown() override {
        scene_.reset();
        CameraController::ResetForTests();
        engine::Screen::Reset();
    }

    std::unique_ptr<engine::Scene> scene_;
    CameraController* cam_ = nullptr;
    engine::Camera* view_ = nullptr;
};

TEST_F(CameraFramingTest, RangeRingFitsAcrossAPortraitScreenAtEveryTankLevel) {
    struct Size { int w, h; };
    const Size sizes[] = {{540, 960}, {1080, 1920}};
    const CameraType modes[] = {CameraType::Stop, CameraType::Move};
    // The tank stands somewhere in the stage: the framing is relative to it.
    const Vec3 tank(6, 0, 30);
    for (const Size& s : sizes) {
        engine::Screen::Set(s.w, s.h);
        for (int level = 1; level <= kTankLevels; ++level) {
            const float radius = RingRadius(level);
            ASSERT_GT(radius, 5.f) << "no range ring on the level " << level << " model";
            cam_->tankLevel = level;
            for (CameraType mode : modes) {
                SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " level " << level << " mode " << int(mode));
                auto framing = cam_->GetCameraInfo(mode);
                ASSERT_TRUE(framing) << "no framing for this tank level";
                // Where the follow step settles: on the tank plus the offset, at the angles.
                cam_->transform()->SetPosition(tank + framing->distance);
                cam_->transform()->SetRotation(engine::math::Euler(framing->rotation));
                EXPECT_GE(framing->rotation.x, 50.f) << "looks down steeply";
                EXPECT_LE(framing->rotation.x, 60.f);

                const Vec3 centre = view_->WorldToViewportPoint(tank);
                EXPECT_LT(centre.y, 0.5f) << "the tank sits in the lower half, the way ahead shows";
                EXPECT_NEAR(centre.x, 0.5f, 1e-3f);
                // The ring's extent on screen, from points all round its edge.
                float left = 1, right = 0, bottom = 1, top = 0;
                for (int k = 0; k < 72; ++k) {
                    const float a = 6.2831853f * float(k) / 72.f;
                    const Vec3 v = view_->WorldToViewportPoint(tank + Vec3(std::cos(a), 0, std::sin(a)) * radius);
                    ASSERT_GT(v.z, 0.f);
                    left = std::min(left, v.x), right = std::max(right, v.x);
                    bottom = std::min(bottom, v.y), top = std::max(top, v.y);
                }
                EXPECT_GE(left, kMargin) << "the ring runs off the left side";
                EXPECT_LE(right, 1 - kMargin) << "the ring runs off the right side";
                EXPECT_GE(bottom, kMargin) << "the ring runs off the bottom";
                EXPECT_LE(top, 1 - kMargin) << "the ring runs off the top";
            }
        }
    }
}

// The widest range of each radar level over the stages (Table_Upgrade_Radar: StageNo,
// Level, Range, ...).
std::map<int, float> RadarReach() {
    std::map<int, float> reach;
    std::istringstream rows(support::ReadFileText(std::string(TANK_ASSETS_DIR) + "/StreamingAssets/Table/Table_Upgrade_Radar.csv"));
    std::string line;
    std::getline(rows, line);  // the header
    while (std::getline(rows, line)) {
        int stage = 0, level = 0;
        float range = 0;
        if (std::sscanf(line.c_str(), "%d,%d,%f", &stage, &level, &range) != 3) continue;
        reach[level] = std::max(reach[level], range);
    }
    return reach;
}

TEST_F(CameraFramingTest, TheRadarRevealShowsTheFogsNewEdgeAheadOfTheTankAtEveryLevel) {
    const auto reach = RadarReach();
    ASSERT_GE(reach.size(), 5u) << "the radar table did not read";
    const Vec3 tank(-4, 0, 10);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        engine::Screen::Set(w, h);
        for (auto [level, range] : reach) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " radar level " << level);
            cam_->radarLevel = level;
            auto framing = cam_->GetCameraInfo(CameraType::UpgradeRadar);
            ASSERT_TRUE(framing) << "no reveal framing for this radar level";
            cam_->transform()->SetPosition(tank + framing->distance);
            cam_->transform()->SetRotation(engine::math::Euler(framing->rotation));
            const Vec3 at = view_->WorldToViewportPoint(tank);
            const Vec3 edge = view_->WorldToViewportPoint(tank + Vec3(0, 0, range));
            EXPECT_GT(at.y, kMargin);
            EXPECT_LT(at.y, 0.35f) << "the tank low on screen, the new ground above it";
            EXPECT_GT(edge.y, 0.6f);
            EXPECT_LT(edge.y, 1 - kMargin) << "the fog's edge ahead stays on screen";
            EXPECT_LT(edge.z, view_->farClipPlane) << "and within the camera's reach";
        }
    }
}

}  // namespace
