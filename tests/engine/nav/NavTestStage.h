#pragma once
// A small test stage fed straight to the baker: a 40 x 40 floor with its top at y = 0
// and whatever walls a test adds.
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace navtest {

using namespace engine;

struct Wall {
    Vec3 center, size;
    bool ContainsFlat(const Vec3& p, float shrink = 0) const {
        return std::abs(p.x - center.x) < size.x * 0.5f - shrink && std::abs(p.z - center.z) < size.z * 0.5f - shrink;
    }
};

struct NavStage : ::testing::Test {
    static constexpr float kDt = 0.02f;
    Scene scene;
    NavMeshWorld& world = scene.GetSystem<NavMeshWorld>();
    NavGeometry geometry;
    std::vector<Wall> walls;

    void SetUp() override {
        geometry.AddBox(Mat4(1), {0, -0.5f, 0}, {40, 1, 40}, NavArea::Walkable);
    }
    void AddWall(const Vec3& center, const Vec3& size) {
        geometry.AddBox(Mat4(1), center, size, NavArea::Obstacle);
        walls.push_back({center, size});
    }
    // Four walls around a square of `inner` units centred on `c`.
    void AddPen(const Vec3& c, float inner) {
        const float t = 1, h = 3, o = inner * 0.5f + t * 0.5f;
        AddWall(c + Vec3(o, h / 2, 0), {t, h, inner + 2 * t});
        AddWall(c + Vec3(-o, h / 2, 0), {t, h, inner + 2 * t});
        AddWall(c + Vec3(0, h / 2, o), {inner + 2 * t, h, t});
        AddWall(c + Vec3(0, h / 2, -o), {inner + 2 * t, h, t});
    }
    void Bake() { ASSERT_TRUE(world.Bake(geometry)) << world.lastBake().error; }
    NavAgent* MakeAgent(const Vec3& at, const char* name = "Agent") {
        GameObject* go = scene.CreateGameObject(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<NavAgent>();
    }
    // Runs frames until `done` or the time is up; returns the seconds it took.
    template <class F>
    float RunUntil(float maxSeconds, F&& done) {
        float t = 0;
        while (t < maxSeconds && !done()) {
            scene.Tick(kDt);
            t += kDt;
        }
        return t;
    }
    void Run(float seconds) {
        RunUntil(seconds, [] { return false; });
    }
    bool InsideAnyWall(const Vec3& p, float shrink = 0) const {
        for (auto& w : walls)
            if (w.ContainsFlat(p, shrink)) return true;
        return false;
    }
};

inline float Flat(const Vec3& a, const Vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace navtest
