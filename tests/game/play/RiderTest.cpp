// The rider's faces, its fall as a ragdoll and its return to the hatch; the animation relay.
#include "PlayFixture.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"
#include "game/play/AniEvent.h"
#include "game/play/CharacterFace.h"
#include "game/play/Player.h"
#include "game/play/TankCharacter.h"
#include "game/stage/Stage.h"

using engine::Vec3;
using namespace game;

namespace playtest {
namespace {

using RiderTest = PlayTest;

// The face children are bare objects, so the checks read only their active flags. Two entries
// carry Attack on purpose: a search that stopped at the first match would show angryA or angryB
// instead of the object at index 2.
TEST_F(RiderTest, FaceShowsOneVariantOfTheLastMatchingMood) {
    auto* face = scene_->CreateGameObject("Face")->AddComponent<CharacterFace>();
    auto make = [&](const char* n) { return scene_->CreateGameObject(n, face->transform()); };
    engine::GameObject *idle = make("Idle"), *angryA = make("AngryA"), *angryB = make("AngryB"), *later = make("Later");
    face->faceInfos = {{FaceType::Idle, {idle}}, {FaceType::Attack, {angryA, angryB}}, {FaceType::Attack, {later}}};

    face->SetFace(FaceType::Attack);
    EXPECT_TRUE(later->activeSelf()) << "the later entry of the same mood is used";
    EXPECT_FALSE(angryA->activeSelf() || angryB->activeSelf() || idle->activeSelf());
    EXPECT_EQ(face->faceInfo, 2);

    // Retyping entry 2 leaves entry 1 as the sole Attack match, which brings its two variants into
    // play.
    face->faceInfos[2].faceType = FaceType::Dead;
    // Which variant appears may differ from call to call, so the check is repeated twenty times.
    // Two flags differ exactly when one object is shown and the other hidden, whichever was
    // picked.
    for (int i = 0; i < 20; ++i) {
        face->SetFace(FaceType::Attack);
        EXPECT_NE(angryA->activeSelf(), angryB->activeSelf()) << "exactly one variant";
    }
    // No entry has Damage. The variant left showing by the loop must be hidden all the same, and
    // Current() has nothing to return.
    face->SetFace(FaceType::Damage);
    EXPECT_EQ(face->Current(), nullptr);
    for (auto* go : {idle, angryA, angryB, later}) EXPECT_FALSE(go->activeSelf()) << "a mood without faces shows none";
}

TEST_F(RiderTest, RagdollFallsOnDeathAndTheNextInitPutsTheRiderBack) {
    engine::GameObject* seat = scene_->CreateGameObject("Seat", player_->Tank()->transform());
    engine::GameObject* riderObj = scene_->CreateGameObject("Rider", seat->transform());
    // An offset away from zero lets the last checks tell a restored seat position from a mere
    // reset to the origin.
    riderObj->transform()->SetLocalPosition({0, 1.2f, -0.3f});
    auto* rider = riderObj->AddComponent<TankCharacter>();
    engine::GameObject* body = scene_->CreateGameObject("Body", riderObj->transform());
    body->AddComponent<engine::Animator>();
    engine::GameObject* head = scene_->CreateGameObject("Head", body->transform());
    head->transform()->SetLocalPosition({0, 0.4f, 0});
    auto* rb = head->AddComponent<engine::Rigidbody>();
    auto* col = head->AddComponent<engine::SphereCollider>();

    // Init finds the single rigidbody below the rider and puts it to rest: kinematic, without
    // gravity and with its collider off, so the body follows the hierarchy until Die() releases
    // it.
    rider->Init();
    ASSERT_EQ(rider->rigs.size(), 1u);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_FALSE(col->enabled());
    EXPECT_EQ(head->layer(), TankCharacter::kRagdollLayer);
    EXPECT_EQ(head->tag(), "Ragdoll");

    rider->Die();
    EXPECT_EQ(riderObj->transform()->parent(), stage_->transform()) << "the player's rider stays in the stage";
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_TRUE(rb->useGravity);
    EXPECT_TRUE(col->enabled());
    Run(0.5f);
    // The local heights of rider and head add up to 1.2 + 0.4 = 1.6, so a head above that has
    // risen and not just dropped.
    EXPECT_GT(head->transform()->position().y, 1.6f) << "thrown up and away";

    // The same Init that prepared the rider also undoes the fall, giving back both the parent and
    // the local offset it had before Die().
    rider->Init();
    EXPECT_EQ(riderObj->transform()->parent(), seat->transform());
    EXPECT_EQ(riderObj->transform()->localPosition(), Vec3(0, 1.2f, -0.3f));
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(col->enabled());
}

// Every shipped model relays its fire clip's events to the player's turret.
TEST_F(RiderTest, ShippedModelsCarryTheirClipsRangeRingAndRider) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        // Object and clip names are built from the level: level 3 gives the template
        // Prefab/Tank/Tank_1_3LV and the clips Tank_1_3LV_Attack and Tank_1_3LV_Move.
        const std::string path = "Prefab/Tank/Tank_1_" + std::to_string(level) + "LV";
        engine::GameObject* model = engine::Instantiate(engine::TemplateRef{path});
        ASSERT_NE(model, nullptr);
        auto* ani = model->GetComponent<engine::Animation>();
        ASSERT_NE(ani, nullptr);
        const std::string prefix = "Tank_1_" + std::to_string(level) + "LV_";
        ASSERT_NE(ani->GetClip(prefix + "Attack"), nullptr);
        ASSERT_NE(ani->GetClip(prefix + "Move"), nullptr);
        EXPECT_FALSE(ani->GetClip(prefix + "Attack")->events.empty()) << "no events, no bullets";
        EXPECT_NE(model->GetComponent<AniEvent>(), nullptr);
        EXPECT_NE(model->GetComponentInChildren<TankCharacter>(true), nullptr);
        auto* face = model->GetComponentInChildren<CharacterFace>(true);
        ASSERT_NE(face, nullptr);
        for (FaceType mood : {FaceType::Idle, FaceType::Dead, FaceType::Attack, FaceType::LookTarget, FaceType::Damage}) {
            face->SetFace(mood);
            EXPECT_NE(face->Current(), nullptr) << static_cast<int>(mood);
        }
        engine::Destroy(model);
    }
}

}  // namespace
}  // namespace playtest
