// Enemy tanks on the stage's navigation mesh: patrol legs near home, the chase that halts
// inside attackRange and keeps re-planning, and the way home once the player leaves.
#include "WorldFixture.h"

#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/data/GameEnums.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyAi.h"
#include "engine/anim/Animation.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/data/EnemyData.h"
#include "game/stage/StageEnemy.h"

#include <optional>

namespace worldtest {
namespace {

using engine::Vec3;
using game::Enemy;
using game::EnemyAi;

class EnemyAiTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the code below would run on a world that was not built.
        if (HasFatalFailure()) return;
        SidelinePlayer();
        auto tanks = Enemies(static_cast<int>(game::EnemyType::Tank));
        ASSERT_FALSE(tanks.empty());
        tank = tanks.front();
        ai = tank->enemyAi.Get();
        ASSERT_NE(ai, nullptr);
        nav = game_->scene().FindSystem<engine::NavMeshWorld>();
        ASSERT_TRUE(nav && nav->hasMesh()) << "the stage scans its navigation mesh";
    }

    // A point `distance` away from the tank with a nearly straight path to it, so the
    // chase is a plain approach.
    std::optional<Vec3> OpenPointAway(float distance) {
        // Tries 16 directions, 22.5 degrees apart, and takes the first with a complete path at
        // most a tenth longer than the straight line: for a distance of 10 that is under 11. The
        // last corner is returned rather than the wanted point, as it is where the path really
        // ends. Without open ground the result is empty.
        const Vec3 from = tank->transform()->position();
        for (int k = 0; k < 16; ++k) {
            float a = glm::radians(22.5f * static_cast<float>(k));
            Vec3 p = from + Vec3(std::sin(a), 0, std::cos(a)) * distance;
            engine::NavPath path = nav->FindPath(from, p);
            if (path.status == engine::NavPathStatus::Complete && path.length() < distance * 1.1f &&
                GroundDistance(path.corners.back(), p) < 0.3f)
                return path.corners.back();
        }
        return std::nullopt;
    }
    void PlacePlayer(const Vec3& at) { player()->transform()->SetPosition(at); }
    float DistanceToPlayer() const { return GroundDistance(tank->transform()->position(), player()->transform()->position()); }

    Enemy* tank = nullptr;
    EnemyAi* ai = nullptr;
    engine::NavMeshWorld* nav = nullptr;
};

TEST_F(EnemyAiTest, ChaseHaltsJustInsideAttackRangeAndFollowsAgain) {
    // Six units beyond the range, so the tank has to drive before it can halt.
    auto spot = OpenPointAway(ai->attackRange + 6);
    ASSERT_TRUE(spot) << "no open ground around the tank";
    PlacePlayer(*spot);
    tank->SetTargetPlayer(true);
    ASSERT_TRUE(ai->isTarget);

    ASSERT_TRUE(RunUntil([&] { return DistanceToPlayer() < ai->attackRange; }, 8)) << "the tank never closed in";
    // One second to come to rest before the position is noted; the next second then shows whether
    // it really stands.
    Run(1.f);
    const Vec3 halted = tank->transform()->position();
    Run(1.f);
    EXPECT_LT(GroundDistance(tank->transform()->position(), halted), 0.1f) << "inside attackRange it stands";
    EXPECT_LT(DistanceToPlayer(), ai->attackRange);
    EXPECT_GT(DistanceToPlayer(), ai->attackRange - 1.5f) << "it stops at the edge, not on top of the player";
    // Halting only blocks the movement. The target stays set, so the agent still has a path at
    // hand when the player moves off.
    EXPECT_FALSE(ai->agent()->canMove);
    EXPECT_EQ(ai->agent()->target.Get(), player()->transform()) << "still planning toward the player";

    // The player backs off: half a unit outside the range already sets it moving.
    Vec3 away = player()->transform()->position() - tank->transform()->position();
    // Height is dropped before normalizing, so the full length lies on the ground and the player
    // ends up at exactly the range plus 0.5, on the same line as before.
    away.y = 0;
    PlacePlayer(tank->transform()->position() + glm::normalize(away) * (ai->attackRange + 0.5f));
    Run(0.1f);
    EXPECT_TRUE(ai->agent()->canMove);
    EXPECT_TRUE(RunUntil([&] { return DistanceToPlayer() < ai->attackRange; }, 4));
}

TEST_F(EnemyAiTest, TanksChasingTogetherHaltApartAndShortOfThePlayer) {
    auto tanks = Enemies(static_cast<int>(game::EnemyType::Tank));
    ASSERT_GE(tanks.size(), 2u);
    Enemy* other = tanks[1];
    EnemyAi* otherAi = other->enemyAi.Get();
    ASSERT_NE(otherAi, nullptr);
    auto spot = OpenPointAway(ai->attackRange + 6);
    ASSERT_TRUE(spot) << "no open ground around the tank";
    // The second tank starts beside the first: both take the same road to the player and
    // each halts on reaching its own attack range.
    Vec3 road = *spot - tank->transform()->position();
    // Swapping x and z and negating one gives a sideways direction on the ground: a road of (0, 0,
    // 1) becomes (1, 0, 0). The second tank thus starts 2.6 units beside the first, level with it.
    road.y = 0;
    otherAi->agent()->Warp(tank->transform()->position() + glm::normalize(Vec3(road.z, 0, -road.x)) * 2.6f);
    PlacePlayer(*spot);
    tank->SetTargetPlayer(true);
    other->SetTargetPlayer(true);
    Run(8.f);

    // The solid hull's width: two tanks closer than this have driven into each other.
    auto* hull = tank->transform()->Find("Tank")->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(hull, nullptr);
    EXPECT_GT(GroundDistance(tank->transform()->position(), other->transform()->position()), hull->size.x)
        << "the two keep room between their hulls";
    // The first tank's range serves for both, as they are of the same enemy type. The band is
    // wider than for a lone tank, from 2 units inside the range to half a unit outside.
    for (Enemy* e : {tank, other}) {
        const float d = GroundDistance(e->transform()->position(), player()->transform()->position());
        EXPECT_LT(d, ai->attackRange + 0.5f) << e->gameObject()->name() << " came within its attack range";
        EXPECT_GT(d, ai->attackRange - 2.f) << e->gameObject()->name() << " halted short of the player";
    }
}

TEST_F(EnemyAiTest, PatrolStaysNearHomeAndGoesHomeFirstWhenThePlayerLeaves) {
    const Vec3 home = ai->moveTargetInitPos;
    float farthest = 0;
    // 120 steps of 0.1 s make 12 s of patrol. The distance is taken at every step because the
    // farthest point need not be where the tank ends up.
    for (int i = 0; i < 12 * 10; ++i) {
        Run(0.1f);
        farthest = std::max(farthest, GroundDistance(tank->transform()->position(), home));
    }
    EXPECT_GT(farthest, 0.5f) << "it drives patrol legs";
    // The corner of the patrol square lies 4 times the root of 2, about 5.66 units, from home; one
    // more unit is allowed for overshoot.
    EXPECT_LT(farthest, 4.f * std::sqrt(2.f) + 1.f) << "legs reach at most 4 units on x and z from home";

    // Targeted, then let go: the next leg leads home.
    tank->SetTargetPlayer(true);
    Run(0.5f);
    tank->SetTargetPlayer(false);
    // Letting go takes effect at once, without a frame in between.
    EXPECT_FALSE(ai->isMove);
    ASSERT_TRUE(RunUntil([&] { return !ai->isStop; }, 3.2f)) << "a new leg starts after at most 3 s";
    // Checks where the leg leads, not where the tank is: it has only just set off.
    EXPECT_LT(GroundDistance(ai->moveTarget->position(), home), 1e-3f);
}

TEST_F(EnemyAiTest, ZeroSpeedEnemyKeepsItsPostAndIgnoresTargetingInItsAi) {
    // A tank model placed as a fixed gun: its marker's stats have speed 0.
    engine::GameObject* marker = game_->scene().CreateGameObject("FixedGun", tank->transform()->parent());
    marker->transform()->SetPosition(tank->transform()->position() + Vec3(3, 0, 3));
    auto* spawn = marker->AddComponent<game::StageEnemy>();
    // Everything is filled in before Init, which spawns the enemy from it. The prefab is the
    // mobile tank's, so the gun does have an AI and an agent, and the speed of 0 is what keeps it
    // in place.
    spawn->enemyInfo.enemyType = game::EnemyType::FacilityTurret;
    spawn->enemyInfo.enemy.path = "Prefab/Enemy/EnemyTank";
    spawn->enemyInfo.level = 1;
    spawn->enemyInfo.abilityInfo.maxHp = 50;
    spawn->enemyInfo.abilityInfo.speed = 0;
    const size_t before = stage()->enemyList.size();
    spawn->Init();
    ASSERT_EQ(stage()->enemyList.size(), before + 1);
    // Init added exactly one enemy, at the end of the stage's list.
    Enemy* gun = stage()->enemyList.back().Get();
    EnemyAi* gunAi = gun->enemyAi.Get();
    ASSERT_NE(gunAi, nullptr);
    EXPECT_FALSE(gunAi->moveTarget) << "no patrol target for a fixed gun";
    EXPECT_FALSE(gunAi->agent()->canMove);

    const Vec3 at = gun->transform()->position();
    PlacePlayer(at + Vec3(0, 0, -12));
    gun->SetTargetPlayer(true);
    EXPECT_FALSE(gunAi->isTarget) << "targeting is not passed to the AI of a zero-speed enemy";
    // Longer than the pause of at most 3 s between patrol legs, so a gun that did patrol would
    // have set off by now.
    Run(4.f);
    EXPECT_LT(GroundDistance(gun->transform()->position(), at), 1e-3f);
    EXPECT_FALSE(gun->animation->IsPlaying("Tank_1_1LV_Move"));
}

// The agent drives at the speed its template gives: the table's speed is the enemy's
// ability value, which only tells a mobile enemy from a fixed gun.
TEST_F(EnemyAiTest, AgentKeepsTheTemplatesSpeedWhateverTheTableSays) {
    // The expected speed is read from the template itself, so changing it there does not break the
    // test.
    auto tpl = engine::Template::Load("Prefab/Enemy/EnemyTank");
    ASSERT_NE(tpl, nullptr);
    std::optional<float> templateSpeed;
    for (const auto& c : tpl->json().at("components"))
        if (c.value("type", "") == "NavAgent") templateSpeed = c.at("maxSpeed").get<float>();
    ASSERT_TRUE(templateSpeed) << "the enemy tank template sets its agent's speed";

    engine::GameObject* marker = game_->scene().CreateGameObject("FastTank", tank->transform()->parent());
    marker->transform()->SetPosition(tank->transform()->position() + Vec3(3, 0, 3));
    auto* spawn = marker->AddComponent<game::StageEnemy>();
    spawn->enemyInfo.enemyType = game::EnemyType::Tank;
    spawn->enemyInfo.enemy.path = "Prefab/Enemy/EnemyTank";
    spawn->enemyInfo.level = 4;
    // Unlike the fixed gun, this marker sets no stats of its own, and Init takes them from the
    // table row for its type and level.
    spawn->Init();
    Enemy* fast = stage()->enemyList.back().Get();
    ASSERT_NE(fast, nullptr);
    ASSERT_NE(spawn->enemyData, nullptr) << "level 4 has a table row";
    // With equal speeds the checks below would pass whichever source the agent used.
    ASSERT_NE(spawn->enemyData->Speed, *templateSpeed) << "the case needs a table speed unlike the template's";
    EXPECT_EQ(fast->enemyInfo.abilityInfo.speed, spawn->enemyData->Speed);
    ASSERT_NE(fast->enemyAi.Get(), nullptr);
    EXPECT_EQ(fast->enemyAi->agent()->maxSpeed, *templateSpeed);
    EXPECT_TRUE(fast->enemyAi->moveTarget) << "a non-zero table speed still makes it a patrolling tank";
}

}  // namespace
}  // namespace worldtest
