// Supply trucks on the live stage 1: driving a route under each end-of-route mode, picking
// up a changed route where they stand, the drop box a destroyed truck leaves and its expiry
// on the wall clock, the return moment kept across a rebuild of the stage, the label shown
// only inside the radar's clear area, and spawn points with bad content.
#include "QuietStageFixture.h"

#include "engine/path/BezierPath.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/data/EnemyData.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/fx/ShaderControl.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Item_DropBox.h"
#include "game/stage/Stage.h"
#include "game/stage/StageVehicle.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <optional>

namespace worldtest {
namespace {

using namespace game;
using engine::Vec3;
using engine::WallClock;

constexpr int kTruckId = 7;

class VehicleTest : public QuietStageTest {
protected:

    // Where test trucks start: beside the player's start, on the ground.
    Vec3 Home() const { return player()->transform()->position() + Vec3(0, 0, 6); }

    // A truck spawn point at Home() whose route child holds `points` (none: no route child).
    StageVehicle* Marker(std::optional<std::vector<Vec3>> points, const char* tpl = "Prefab/Enemy/SupplyTruck") {
        engine::GameObject* m = game_->scene().CreateGameObject("TruckMarker", stage()->transform());
        m->transform()->SetPosition(Home());
        auto* sv = m->AddComponent<StageVehicle>();
        sv->id = kTruckId;
        sv->vehicleInfo.vehicle.path = tpl;
        sv->vehicleInfo.level = 1;
        if (points) {
            engine::GameObject* r = game_->scene().CreateGameObject("Route", m->transform());
            auto* path = r->AddComponent<engine::BezierPath>();
            path->useChildren = false;
            path->SetPoints(*points);
        }
        return sv;
    }
    EnemyVehicle* Truck(std::optional<std::vector<Vec3>> points = std::vector<Vec3>{{0, 0, 0}, {100, 0, 0}}) {
        StageVehicle* sv = Marker(std::move(points));
        sv->Init();
        return sv->spawned.Get();
    }
    // A truck whose table row (copied into `row`, which must outlive it) keeps its drop box
    // for `holdTime` seconds.
    EnemyVehicle* TruckHolding(EnemyData& row, int holdTime) {
        EnemyVehicle* v = Truck();
        if (!v || !v->enemyData) return nullptr;
        row = *v->enemyData;
        row.DropItemHoldTime = holdTime;
        v->enemyData = &row;
        return v;
    }
    static void Kill(EnemyVehicle* v) { v->tankHealth->TakeDamage(v->tankHealth->maxHp + 50, false); }
    // Takes a truck, its spawn point, its saved return and every drop box away before the
    // next case.
    void Clear(EnemyVehicle* v) {
        engine::Destroy(v->stageVehicle->gameObject());
        engine::Destroy(v->gameObject());
        for (Item_DropBox* b : Boxes()) engine::Destroy(b->gameObject());
        UserDataManager* ud = UserDataManager::instance();
        ud->RemoveVehicle(kTruckId);
        ud->dropBoxData.DropBoxDatas.clear();
        ud->SaveDropBoxData();
        Run(0.1f);
    }
    // How far along +X from Home() the truck stands.
    float Along(const EnemyVehicle* v) const { return v->transform()->position().x - Home().x; }
};

TEST_F(VehicleTest, TruckSpawnsWithTheTableRowOfItsLevelAndIsRegistered) {
    EnemyVehicle* v = Truck();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->enemyData, nullptr);
    // Stage 1, Vehicle, level 1: 150 hp, speed 4, back after 120 s, drop box 1101.
    EXPECT_FLOAT_EQ(v->vehicleInfo.abilityInfo.maxHp, 150);
    EXPECT_FLOAT_EQ(v->speed, 4);
    EXPECT_FLOAT_EQ(v->vehicleInfo.abilityInfo.respawnTime, 120);
    EXPECT_EQ(v->vehicleInfo.dropItemBoxId, 1101);
    EXPECT_FLOAT_EQ(v->tankHealth->maxHp, 150);
    EXPECT_FALSE(v->isDie);
    EXPECT_TRUE(v->vehicle->activeSelf());
    ASSERT_EQ(stage()->supplyVehicleList.size(), 1u);
    EXPECT_EQ(stage()->supplyVehicleList.front().Get(), v);
    EXPECT_TRUE(v->uiEnemyInfo) << "every truck has its info widget";
}

TEST_F(VehicleTest, LevelWithoutATableRowKeepsTheMarkersValues) {
    StageVehicle* sv = Marker(std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}});
    sv->vehicleInfo.level = 9;  // stage 1 has no such truck level
    sv->vehicleInfo.abilityInfo.maxHp = 77;
    sv->vehicleInfo.abilityInfo.speed = 3;
    sv->vehicleInfo.dropItemBoxId = 1201;
    sv->Init();
    EnemyVehicle* v = sv->spawned.Get();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(sv->enemyData, nullptr);
    EXPECT_FLOAT_EQ(v->tankHealth->maxHp, 77);
    EXPECT_FLOAT_EQ(v->speed, 3);
    EXPECT_EQ(v->vehicleInfo.dropItemBoxId, 1201);
    // Without a row there is no hold time to give a box: the wreck leaves none, and says so.
    engine::LogCapture log;
    Kill(v);
    EXPECT_TRUE(v->isDie);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(log.Contains("no drop box")) << log.Text();
}

TEST_F(VehicleTest, TruckAtSpeedFiveOnAHundredUnitLoopIsBackAtItsStartAfterTwentySeconds) {
    // Eight anchors on a circle, scaled so that the closed route is 100 units long.
    std::vector<Vec3> ring;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4.f;
        ring.push_back(Vec3(std::cos(a), 0, std::sin(a)) * 15.f);
    }
    StageVehicle* sv = Marker(ring);
    engine::BezierPath* path = sv->GetComponentInChildren<engine::BezierPath>();
    path->SetClosed(true);
    const float scale = 100.f / path->length();
    for (Vec3& p : ring) p *= scale;
    path->SetPoints(ring);
    ASSERT_NEAR(path->length(), 100.f, 0.05f);
    sv->Init();
    EnemyVehicle* v = sv->spawned.Get();
    ASSERT_NE(v, nullptr);
    v->speed = 5;
    const Vec3 start = path->GetPointAtDistance(0);

    Run(10);
    EXPECT_GT(glm::length(v->transform()->position() - start), 25.f) << "half way round, across the ring";
    Run(10);
    EXPECT_LT(glm::length(v->transform()->position() - start), 0.3f);
    const Vec3 e = engine::math::ToEuler(v->transform()->rotation());
    EXPECT_NEAR(std::min(e.z, 360.f - e.z), 0.f, 1e-2f) << "no roll";
}

TEST_F(VehicleTest, EndOfRouteModesDecideWhereATruckDrivesPastTheEnd) {
    // A straight open 100-unit route driven at 5 units per second for 24 s (120 units).
    struct Case { engine::EndOfPathMode mode; float at24; };
    for (Case c : {Case{engine::EndOfPathMode::Loop, 20}, Case{engine::EndOfPathMode::Reverse, 80},
                   Case{engine::EndOfPathMode::Stop, 100}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EnemyVehicle* v = Truck();
        ASSERT_NE(v, nullptr);
        v->speed = 5;
        v->endOfPathInstruction = c.mode;
        Run(10);
        EXPECT_NEAR(Along(v), 50, 0.2f);
        Run(14);
        EXPECT_NEAR(Along(v), c.at24, 0.2f);
        EXPECT_NEAR(v->transform()->position().z, Home().z, 1e-3f);
        Clear(v);
    }
}

TEST_F(VehicleTest, ChangedRouteIsPickedUpWhereTheTruckStands) {
    // The new shape and where the truck, 20 units down the old one, then stands on it.
    struct Case { std::vector<Vec3> shape; float expected; };
    for (const Case& c : {Case{{{-30, 0, 0}, {100, 0, 0}}, 50.f}, Case{{{20, 0, 0}, {120, 0, 0}}, 0.f},
                          Case{{{-10, 0, 2}, {90, 0, 2}}, 30.f}}) {
        EnemyVehicle* v = Truck();
        ASSERT_NE(v, nullptr);
        v->speed = 5;
        Run(4);
        ASSERT_NEAR(Along(v), 20, 0.2f);
        engine::LogCapture log;
        v->route->SetPoints(c.shape);
        EXPECT_TRUE(log.Contains("OnPathChanged"));
        EXPECT_NEAR(v->distanceTravelled, c.expected, 0.3f);
        Run(0.5f);
        EXPECT_NEAR(Along(v), 22.5f, 0.4f) << "the truck drives on from where it stood, it does not jump";
        Clear(v);
    }
}

TEST_F(VehicleTest, TruckWithoutADrivableRouteStandsStillAndLogs) {
    struct Case { std::optional<std::vector<Vec3>> points; const char* log; };
    for (const Case& c : {Case{std::nullopt, "without a route"}, Case{std::vector<Vec3>{{5, 0, 0}}, "fewer than two points"},
                          Case{std::vector<Vec3>{}, "fewer than two points"}}) {
        engine::LogCapture log;
        EnemyVehicle* v = Truck(c.points);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(log.Contains(c.log)) << log.Text();
        const Vec3 at = v->transform()->position();
        Run(3);
        EXPECT_LT(glm::length(v->transform()->position() - at), 1e-4f);
        // It still dies and leaves its box.
        const size_t boxes = Boxes().size();
        Kill(v);
        EXPECT_TRUE(v->isDie);
        EXPECT_EQ(Boxes().size(), boxes + 1);
        Clear(v);
    }
}

TEST_F(VehicleTest, DestroyedTruckLeavesItsBoxSavesItsReturnAndComesBackAtTheRouteStart) {
    UserDataManager* ud = UserDataManager::instance();
    const int64_t t0 = WallClock::Now();
    WallClock::SetNowForTests(t0);
    EnemyVehicle* v = Truck();
    ASSERT_NE(v, nullptr);
    v->vehicleInfo.abilityInfo.respawnTime = 5;
    Run(3);
    const Vec3 fellAt = v->transform()->position();
    ASSERT_GT(Along(v), 5);
    Kill(v);
    EXPECT_TRUE(v->isDie);
    EXPECT_FALSE(v->vehicle->activeSelf());
    EXPECT_FLOAT_EQ(v->remainRespawnTime, 5);

    // The box lies where the truck fell, under the truck's parent, saved as id 101.
    std::vector<Item_DropBox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_LT(glm::length(boxes[0]->transform()->position() - fellAt), 1e-3f);
    EXPECT_EQ(boxes[0]->transform()->parent(), v->transform()->parent());
    EXPECT_EQ(boxes[0]->dropDataId, 101);
    EXPECT_EQ(boxes[0]->dropBoxInfo.dropBoxId, 1101);
    const DropBoxData* rec = ud->GetDropBoxData(101);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->time, WallClock::AddSeconds(t0, v->enemyData->DropItemHoldTime));
    const VehicleData* back = ud->GetVehicleData(kTruckId);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->time, WallClock::AddSeconds(t0, 5));
    EXPECT_TRUE(v->uiEnemyInfo->respawnTime->gameObject()->activeSelf()) << "the countdown shows at once";

    // A second death is ignored: no second box.
    v->OnDie();
    EXPECT_EQ(Boxes().size(), 1u);

    Run(3);
    EXPECT_TRUE(v->isDie);
    EXPECT_LT(glm::length(v->transform()->position() - fellAt), 1e-4f) << "a wreck does not drive";
    Run(2.2f);
    EXPECT_FALSE(v->isDie);
    EXPECT_TRUE(v->vehicle->activeSelf());
    EXPECT_FLOAT_EQ(v->tankHealth->m_CurrentHealth, v->tankHealth->maxHp);
    EXPECT_EQ(ud->GetVehicleData(kTruckId), nullptr) << "the return record goes when it is back";
    EXPECT_LT(Along(v), 1.f) << "back at the route's start";
}

TEST_F(VehicleTest, NewBoxIdFollowsTheLargestSavedOne) {
    struct Case { std::vector<int> saved; int expected; };
    for (const Case& c : {Case{{}, 101}, Case{{105, 102}, 106}, Case{{40}, 101}}) {
        UserDataManager* ud = UserDataManager::instance();
        for (int id : c.saved) ud->AddDropBox(id, 0, -50, 0, {id, 1101, 600}, WallClock::AddSeconds(WallClock::Now(), 600));
        EnemyVehicle* v = Truck();
        ASSERT_NE(v, nullptr);
        Kill(v);
        EXPECT_NE(ud->GetDropBoxData(c.expected), nullptr) << c.expected;
        Clear(v);
    }
}

TEST_F(VehicleTest, TruckBoxVanishesAfterItsHoldTimeWhetherOrNotTheGameWasClosed) {
    // A box kept for 30 s, looked at `after` seconds later in play or after a restart.
    struct Case { bool restart; double after; bool present; };
    for (Case c : {Case{false, 29, true}, Case{false, 31, false}, Case{true, 20, true}, Case{true, 31, false}}) {
        SCOPED_TRACE(testing::Message() << (c.restart ? "restart " : "open ") << c.after);
        UserDataManager* ud = UserDataManager::instance();
        const int64_t t0 = WallClock::Now();
        WallClock::SetNowForTests(t0);
        EnemyData row;
        EnemyVehicle* v = TruckHolding(row, 30);
        ASSERT_NE(v, nullptr);
        Kill(v);
        ASSERT_EQ(Boxes().size(), 1u);
        const int id = Boxes().front()->dropDataId;

        if (c.restart) {
            WallClock::SetNowForTests(WallClock::AddSeconds(t0, c.after));
            ReloadWithRadar(ud->radarData.level);
        } else {
            Run(static_cast<float>(c.after));
        }
        std::vector<Item_DropBox*> boxes = Boxes();
        ASSERT_EQ(boxes.size(), c.present ? 1u : 0u);
        EXPECT_EQ(ud->GetDropBoxData(id) != nullptr, c.present);
        if (c.present) {
            EXPECT_NEAR(boxes[0]->remainTime, 30 - c.after, 1.1);
        }
        if (!c.restart) {
            Clear(v);
            continue;
        }
        // The stage was rebuilt: the truck went with it; only the records are left to clear.
        ud->RemoveVehicle(kTruckId);
        ud->dropBoxData.DropBoxDatas.clear();
        ud->SaveDropBoxData();
        ReloadWithRadar(ud->radarData.level);
        SidelinePlayer();
    }
}

TEST_F(VehicleTest, ReturnMomentSurvivesARebuildOfTheStage) {
    // When the stage is built again after the truck died (respawn 120 s), and what it shows.
    struct Case { double after; bool dead; float remain; };
    for (Case c : {Case{10, true, 110}, Case{119.5, false, 0}, Case{200, false, 0},
                   // The clock was set back an hour: the saved moment lies far ahead; the
                   // truck waits no longer than its own respawn time.
                   Case{-3600, true, 120}}) {
        SCOPED_TRACE(c.after);
        const int64_t t0 = WallClock::Now();
        WallClock::SetNowForTests(t0);
        EnemyVehicle* v = Truck();
        ASSERT_NE(v, nullptr);
        Kill(v);
        ASSERT_NE(UserDataManager::instance()->GetVehicleData(kTruckId), nullptr);

        WallClock::SetNowForTests(WallClock::AddSeconds(t0, c.after));
        ReloadWithRadar(UserDataManager::instance()->radarData.level);
        SidelinePlayer();
        engine::LogCapture log;
        EnemyVehicle* again = Truck();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->isDie, c.dead);
        EXPECT_EQ(again->vehicle->activeSelf(), !c.dead);
        if (c.dead) {
            EXPECT_NEAR(again->remainRespawnTime, c.remain, 3.f);
            EXPECT_TRUE(again->tankHealth->IsDead()) << "bullets pass through a truck that is down";
            EXPECT_TRUE(again->uiEnemyInfo->respawnTime->gameObject()->activeSelf());
        }
        EXPECT_EQ(log.Contains("clock changed"), c.after < 0);
        UserDataManager::instance()->RemoveVehicle(kTruckId);
        ReloadWithRadar(UserDataManager::instance()->radarData.level);
        SidelinePlayer();
    }
}

TEST_F(VehicleTest, LabelShowsOnlyInsideTheRadarsClearArea) {
    ShaderControl* fog = stage()->GetShaderControl();
    ASSERT_NE(fog, nullptr);
    // A truck standing still a few units from the camera's subject, and one far off screen.
    struct Case { Vec3 offset; float clearBeyond; bool shown; };
    for (Case c : {Case{{0, 0, 0}, 1.f, true}, Case{{0, 0, 0}, -1.f, false}, Case{{400, 0, 400}, 1000.f, false}}) {
        StageVehicle* sv = Marker(std::nullopt);
        sv->transform()->SetPosition(Home() + c.offset);
        sv->Init();
        EnemyVehicle* v = sv->spawned.Get();
        ASSERT_NE(v, nullptr);
        const float d = glm::length(fog->transform()->position() - v->transform()->position());
        fog->testRadar = true;
        fog->testRadarDistance = d + c.clearBeyond;
        fog->GradientDistance = d + c.clearBeyond;
        Run(0.2f);
        EXPECT_EQ(v->uiEnemyInfo->info->activeSelf(), c.shown) << "distance " << d << " clear " << fog->GradientDistance;
        engine::Destroy(sv->gameObject());
        engine::Destroy(v->gameObject());
        Run(0.1f);
    }
}

TEST_F(VehicleTest, SpawnPointWithoutATruckComponentBuildsButDoesNotRegister) {
    engine::LogCapture log;
    StageVehicle* sv = Marker(std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}}, "Prefab/Enemy/CannonTower");
    const size_t towers = engine::Scene::Current()->FindObjectsOfType<TankHealth>().size();
    sv->Init();
    EXPECT_FALSE(sv->spawned);
    EXPECT_TRUE(stage()->supplyVehicleList.empty());
    EXPECT_EQ(engine::Scene::Current()->FindObjectsOfType<TankHealth>().size(), towers + 1) << "the model is still built";
    EXPECT_TRUE(log.Contains("EnemyVehicle null")) << log.Text();
}

}  // namespace
}  // namespace worldtest
