// Shots: which contacts count, who takes the blast, and the bullet's own lifetime.
#include "PlayFixture.h"

#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"
#include "game/enemy/Enemy.h"
#include "game/play/Bullet.h"
#include "game/play/FirePath.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"

using engine::Vec3;
using namespace game;

namespace playtest {
namespace {

// Checks shots in three stages: which colliders count as a hit, whom a blast damages, and how a
// bullet or a curved shot lives and ends. Targets are still bodies with 100 health, so each blast
// can be read from what is left. Contacts are delivered by calling OnTriggerEnter directly, while
// lifetimes and the flight along a path run on scene time. A bullet needs Init with a damage
// record before its contacts count, and it shares that record with whoever fired it.
class BulletTest : public PlayTest {
protected:
    // The first tag is the shooter's side and the second the side it aims at. The damage of 12
    // takes a full target from 100 to 88.
    DamageInfo enemyFire_{12, "Enemy", "Player", true};
    DamageInfo playerFire_{12, "Player", "Enemy", false};

    // A body with a collider and, optionally, a health record.
    TankHealth* Body(const char* name, const Vec3& pos, const char* tag, bool withBody = true, bool withHealth = true,
                     int layer = 0) {
        engine::GameObject* go = scene_->CreateGameObject(name);
        go->SetTag(tag);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        if (withBody) {
            auto* rb = go->AddComponent<engine::Rigidbody>();
            // Kinematic and without gravity, so the body stays where it was put while the frames
            // run.
            rb->isKinematic = true;
            rb->useGravity = false;
        }
        go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        // Callers that ask for no health record get null and must not use the result.
        if (!withHealth) return nullptr;
        auto* h = go->AddComponent<TankHealth>();
        AbilityInfo a;
        a.maxHp = 100;
        // Fills the record from maxHp, so each body starts at 100.
        h->InitAbilityInfo_Enemy(EnemyType::Tank, a, nullptr);
        return h;
    }
};

TEST_F(BulletTest, OnlyLiveTargetSideCollidersCount) {
    engine::GameObject* go = scene_->CreateGameObject("Other");
    auto* col = go->AddComponent<engine::SphereCollider>();
    struct Case {
        const char* tag;
        bool ownerDead;
        const DamageInfo* info;
        bool counts;
    };
    const Case cases[] = {
        {"Enemy", false, &playerFire_, true},
        {"Player", false, &playerFire_, false},   // the shooter's own side: flies on
        {"Untagged", false, &playerFire_, false},  // scenery and sensors
        {"Enemy", true, &playerFire_, false},     // a wreck
        {"Player", false, &enemyFire_, true},
        {"Enemy", false, &enemyFire_, false},
    };
    // Carries the dead flag for the collider on the same object. The first and fourth cases differ
    // in this flag alone, so it must be what turns a hit into a miss.
    Enemy* owner = go->AddComponent<Enemy>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.ownerDead ? " dead" : "") << " hit by " << c.info->tag);
        go->SetTag(c.tag);
        owner->isDie = c.ownerDead;
        EXPECT_EQ(IsTargetSide(col, *c.info), c.counts);
    }
    // A missing collider is an accepted input and counts as no hit.
    EXPECT_FALSE(IsTargetSide(nullptr, playerFire_));
}

TEST_F(BulletTest, BlastHitsEveryDamageableBodyInReachButNotTheShootersSide) {
    TankHealth* target = Body("Target", {0, 0, 0}, "Player");
    // At distance 3 it is inside the blast radius of 5. Its tag would not set off a shell, yet the
    // blast damages it: a blast spares the shooter's side, while a contact needs the target's tag.
    TankHealth* near = Body("Near", {3, 0, 0}, "Untagged");
    TankHealth* shooterSide = Body("Shooter", {1, 0, 0}, "Enemy");
    // Its collider begins at 8.5, well outside the radius of 5.
    TankHealth* far = Body("Far", {9, 0, 0}, "Player");
    TankHealth* noBody = Body("Static", {0, 0, 2}, "Player", false);
    // A tank whose sensors hang under its body: the sensors have no body of their own, so
    // only the hull's collider counts and the tank is hit once.
    TankHealth* sensed = Body("Sensed", {0, 0, -2}, "Player");
    for (const char* name : {"RangeSensor", "PickupSensor"}) {
        engine::GameObject* child = scene_->CreateGameObject(name);
        child->transform()->SetParent(sensed->transform(), false);
        // The sensors reach into the blast too. If both counted as hits, the tank would lose 36
        // and end at 64 instead of 88.
        auto* trigger = child->AddComponent<engine::SphereCollider>();
        trigger->radius = 3;
        trigger->isTrigger = true;
    }
    // Has a body but no health record, so the blast has to pass over it.
    Body("Crate", {-1, 0, 0}, "Untagged", true, false);
    Run(kFrame);  // the physics world takes the new colliders

    // Made only to read the default layer mask; it belongs to no object and takes no part in the
    // scene.
    Bullet probe;
    DamageBodiesAround(Vec3(0), 5, probe.m_TankMask, enemyFire_);
    EXPECT_EQ(target->m_CurrentHealth, 88);
    EXPECT_EQ(near->m_CurrentHealth, 88) << "full damage whatever the distance";
    EXPECT_EQ(shooterSide->m_CurrentHealth, 100);
    EXPECT_EQ(far->m_CurrentHealth, 100);
    EXPECT_EQ(noBody->m_CurrentHealth, 100) << "a collider without a body is not hit";
    EXPECT_EQ(sensed->m_CurrentHealth, 88) << "colliders under the body without a body of their own add no hits";
}

TEST_F(BulletTest, UntouchedBulletVanishesAfterItsLifetimeAndAnUninitialisedOneIgnoresContacts) {
    engine::GameObject* go = engine::Instantiate(engine::TemplateRef{"Prefab/Bullet/PlayerBullet"});
    ASSERT_NE(go, nullptr);
    Bullet* b = go->GetComponent<Bullet>();
    ASSERT_NE(b, nullptr);
    // Turns false once the object is destroyed, so it can be tested after the raw pointers have
    // become invalid.
    engine::Ref<engine::GameObject> ref(go);
    TankHealth* h = Body("Target", {0, 0, 0}, "Enemy");
    b->OnTriggerEnter(h->GetComponent<engine::Collider>());
    EXPECT_TRUE(ref) << "not initialised: no explosion";
    EXPECT_EQ(h->m_CurrentHealth, 100);
    // The two runs add up to 2.1 s and enclose the lifetime: still there at 1.9 s, gone by 2.1 s.
    Run(1.9f);
    EXPECT_TRUE(ref);
    Run(0.2f);
    EXPECT_FALSE(ref) << "gone after two seconds";
}

TEST_F(BulletTest, HitReadsTheTurretsRecordAtImpactAndExplodesOnce) {
    TankHealth* h = Body("Target", {0, 0, 0}, "Enemy");
    // One frame so that the physics world knows the target's collider before the blast looks for
    // bodies.
    Run(kFrame);
    engine::GameObject* go = engine::Instantiate(engine::TemplateRef{"Prefab/Bullet/PlayerBullet"});
    ASSERT_NE(go, nullptr);
    Bullet* b = go->GetComponent<Bullet>();
    auto record = std::make_shared<DamageInfo>(playerFire_);
    // The bullet keeps the shared record itself. A copy taken here would still hold 12 and leave
    // the target at 88.
    b->Init(record);
    record->damage = 30;  // the turret's record changed while the shell was in flight
    engine::Collider* col = h->GetComponent<engine::Collider>();
    b->OnTriggerEnter(col);
    // A second contact before the bullet is gone. Without a guard it would take another 30 and
    // leave 40.
    b->OnTriggerEnter(col);
    EXPECT_EQ(h->m_CurrentHealth, 70) << "one blast, with the damage of the moment";
}

// A curved shot: the route ends on the target, bends a little in between, carries a bullet
// with the turret's record, and cleans up after itself.
TEST_F(BulletTest, CurvedShotRunsFromTheLauncherToTheTarget) {
    // The builder starts at (1, 2, 0) with the identity rotation, as the quaternion takes w first.
    engine::GameObject* builder =
        engine::Instantiate(engine::TemplateRef{"Prefab/Bullet/FirePath"}.Get(), Vec3(1, 2, 0), engine::Quat(1, 0, 0, 0));
    ASSERT_NE(builder, nullptr);
    FirePath* fp = builder->GetComponent<FirePath>();
    ASSERT_NE(fp, nullptr);
    // Three are needed for at least one waypoint between the two ends, or the loop over the wobble
    // would check nothing.
    ASSERT_GE(fp->waypoints.size(), 3u);
    // Copied before SetPath, which moves the waypoints.
    std::vector<Vec3> before;
    for (auto& w : fp->waypoints) before.push_back(w->position());
    auto record = std::make_shared<DamageInfo>(playerFire_);
    const Vec3 target(4, 0, 12);
    engine::GameObject* shot = fp->SetPath(target, engine::TemplateRef{"Prefab/Bullet/PlayerMissile"}, record);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(fp->waypoints.back()->position(), target);
    // Leaves out both ends: the last waypoint is set to the target, and the first is where the
    // shot starts.
    for (size_t i = 1; i + 1 < fp->waypoints.size(); ++i) {
        const Vec3 d = fp->waypoints[i]->position() - before[i];
        EXPECT_LE(std::abs(d.x), 0.5f);
        EXPECT_LE(std::abs(d.y), 0.5f);
        EXPECT_EQ(d.z, 0) << "only x and y wobble";
    }
    EXPECT_EQ(shot->transform()->position(), before.front());
    Bullet* b = shot->GetComponent<Bullet>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isInit);
    // Compares the shared pointers, so an equal but separate record would fail.
    EXPECT_EQ(b->damageInfo, record) << "the turret's own record, not a copy";

    engine::Ref<engine::GameObject> builderRef(builder), shotRef(shot);
    Run(1.0f);
    ASSERT_TRUE(shotRef);
    EXPECT_GT(shot->transform()->position().z, before.front().z + 2) << "the follower carries it along";
    // Brings the total to 5.3 s, just past the end of the builder's life.
    Run(4.3f);
    EXPECT_FALSE(builderRef) << "the builder is gone after 5.1 s";
}

}  // namespace
}  // namespace playtest
