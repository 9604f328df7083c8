/*
 * Switches a tank's rider between an animated figure and a physics ragdoll. SetUp, reached through
 * either Init, collects the body parts, freezes them and puts the rider in its seat; Die detaches
 * it, releases the parts and throws them. SetUp must run before Die, which relies on the gathered
 * parts and the stored seat, and running it again afterwards undoes the ragdoll.
 */
#include "game/play/TankCharacter.h"

#include "game/core/RigidbodyExt.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
constexpr float kThrowForce = 500;
constexpr float kThrowRadius = 10;
constexpr float kThrowUplift = 1.5f;
constexpr float kEnemyRagdollLifetime = 5;

}  // namespace

void TankCharacter::Init() { SetUp(); }

void TankCharacter::Init_Enemy() {
    isEnemy = true;
    SetUp();
    // HideLater switches this object off after an enemy's death, so a reused rider has to be made
    // visible again.
    if (engine::Animator* a = animator.Get()) a->gameObject()->SetActive(true);
}

void TankCharacter::SetUp() {
    if (!collider) collider.Reset(GetComponent<engine::Collider>());
    if (!rigidbody) rigidbody.Reset(GetComponent<engine::Rigidbody>());
    if (!animator) animator.Reset(GetComponentInChildren<engine::Animator>(true));
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);

    // The parts are gathered once; a second pass would append every body again and double the
    // throw force on it.
    if (!gathered_) {
        gathered_ = true;
        if (engine::Animator* a = animator.Get())
            for (engine::Rigidbody* rb : a->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) rigs.emplace_back(rb);
    }
    for (auto& r : rigs) {
        engine::Rigidbody* part = r.Get();
        if (!part) continue;
        part->gameObject()->SetLayer(kRagdollLayer);
        part->gameObject()->SetTag("Ragdoll");
        part->useGravity = false;
        if (auto* c = part->GetComponent<engine::Collider>()) c->SetEnabled(false);
        part->isKinematic = true;
        part->SetVelocity(engine::Vec3(0));
        part->SetAngularVelocity(engine::Vec3(0));
    }

    engine::Transform* tr = transform();
    // The first call records the seat; later calls restore it, because Die has moved the rider to
    // another parent. Recording again at that point would store the place where it fell.
    if (!placed_) {
        placed_ = true;
        trParent.Reset(tr->parent());
        pos = tr->localPosition();
        rot = tr->localRotation();
        scale = tr->localScale();
    } else {
        tr->SetParent(trParent.Get(), false);
        tr->SetLocalPositionAndRotation(pos, rot);
        tr->SetLocalScale(scale);
    }
}

void TankCharacter::Die() {
    // The animator has to stop first, or it would keep posing the bones against the physics.
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    engine::Transform* tr = transform();
    if (isEnemy) {
        StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
        Stage* stage = sm ? sm->CurrentStage() : nullptr;
        // The world pose is kept, so the body falls from where it sat. An enemy goes to the stage
        // and is hidden after 5 seconds; the player's rider goes beside the tank and gets no
        // timer.
        if (stage) tr->SetParent(stage->transform(), true);
        StartCoroutine(HideLater());
    } else {
        Player* p = GetComponentInParent<Player>();
        if (p) tr->SetParent(p->transform()->parent(), true);
    }
    const engine::Vec3 origin = tr->position();
    for (auto& r : rigs) {
        engine::Rigidbody* part = r.Get();
        if (!part) continue;
        part->useGravity = true;
        if (auto* c = part->GetComponent<engine::Collider>()) c->SetEnabled(true);
        // A kinematic body ignores forces, so this has to come before the explosion force.
        part->isKinematic = false;
        RigidbodyExt::AddExplosionForce2(part, kThrowForce, origin, kThrowRadius, kThrowUplift, false);
    }
}

engine::Routine TankCharacter::HideLater() {
    co_await engine::WaitGameTime{kEnemyRagdollLifetime};
    if (engine::Animator* a = animator.Get()) a->gameObject()->SetActive(false);
}

}  // namespace game
