/*
 * Drives a mobile enemy by moving a marker object that its NavAgent follows. Patrol is a loop of
 * coroutines: AiMoveStart pauses, shifts the marker and starts CheckMoveDistance, and a new leg
 * begins either there, when the enemy has hardly moved, or in Update, when the path's end is
 * reached. While the player is the target, Update points the agent at the player instead. isMove
 * says whether the next leg leads away from the spawn point, and isStop keeps Update from starting
 * a leg.
 */
#include "game/enemy/EnemyAi.h"

#include "engine/nav/NavAgent.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/enemy/Enemy.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

namespace game {

namespace {
const char* const kMoveClip = "Tank_1_1LV_Move";

engine::Transform* PlayerTransform() {
    Stage* s = StageManager::instance() ? StageManager::instance()->CurrentStage() : nullptr;
    Player* p = s ? s->GetPlayer() : nullptr;
    return p ? p->transform() : nullptr;
}

// Height is left out, so a slope does not add to the range: ground offsets of 3 and 4 give 5
// whatever the y values.
float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

// A missing Enemy counts as immobile, so Init then takes the standing branch.
bool EnemyAi::SpeedIsZero() const {
    const Enemy* e = enemy.Get();
    return !e || e->enemyInfo.abilityInfo.speed == 0;
}

void EnemyAi::Init() {
    enemy.Reset(GetComponent<Enemy>());
    agent_.Reset(GetComponent<engine::NavAgent>());
    // The marker is a sibling of the enemy, not its child: as a child it would move along and the
    // agent could never reach it.
    engine::GameObject* marker = scene()->CreateGameObject("Target", transform()->parent());
    marker->transform()->SetPosition(transform()->position());
    moveTargetInitPos = marker->transform()->position();
    engine::NavAgent* a = agent_.Get();
    // The ability's speed only says whether this enemy moves at all; how fast it drives
    // and turns are its agent's settings from the template.
    if (!SpeedIsZero()) {
        moveTarget.Reset(marker->transform());
        if (a) a->SetTarget(marker->transform());
        isMove = true;
        RestartLeg();
    } else {
        if (a) {
            a->canMove = false;
            a->ClearDestination();
        }
        isStop = true;
        StopCoroutine(aiMoveCo);
    }
}

void EnemyAi::RestartLeg() {
    StopCoroutine(aiMoveCo);
    aiMoveCo = StartCoroutine(AiMoveStart());
}

engine::Routine EnemyAi::AiMoveStart() {
    StopCoroutine(aiMoveCheckDistanceCo);
    if (Enemy* e = enemy.Get()) e->StopAni(kMoveClip);
    co_await engine::WaitGameTime{engine::Random::Range(0.5f, 3.f)};
    Enemy* e = enemy.Get();
    if (!e || e->isDie) co_return;
    if (engine::Transform* m = moveTarget.Get()) {
        if (isMove) {
            int a = engine::Random::Range(0, 5);
            int b = engine::Random::Range(0, 5);
            // The marker stands at the spawn point whenever isMove is true, so the shifts do not
            // add up. From (10, 0, 10) with a = 3 and b = 1 it goes to (13, 0, 11), and the next
            // leg puts it back at (10, 0, 10).
            m->SetPosition(m->position() + engine::Vec3(static_cast<float>(a), 0, static_cast<float>(b)));
            isMove = false;
        } else {
            m->SetPosition(moveTargetInitPos);
            isMove = true;
        }
    }
    // Until here isStop kept Update from restarting the leg on every frame, which would have begun
    // the pause over and over.
    isStop = false;
    engine::Transform* p = PlayerTransform();
    bool inRange = e->isTarget && p && GroundDistance(p->position(), transform()->position()) <= attackRange;
    if (!inRange) e->PlayAni(kMoveClip);
    aiMoveCheckDistanceCo = StartCoroutine(CheckMoveDistance());
}

engine::Routine EnemyAi::CheckMoveDistance() {
    engine::Vec3 start = transform()->position();
    co_await engine::WaitGameTime{1.f};
    // Less than 3 units in a second counts as stuck: 2 units bring a new leg, 4 leave the present
    // one running until its path ends.
    if (glm::length(transform()->position() - start) < 3.f) RestartLeg();
}

void EnemyAi::Update() {
    Enemy* e = enemy.Get();
    if (!e || e->isDie || SpeedIsZero()) return;
    engine::NavAgent* a = agent_.Get();
    if (isTarget) {
        if (engine::Transform* p = PlayerTransform()) {
            float d = GroundDistance(p->position(), transform()->position());
            if (a) {
                a->SetTarget(p);
                a->SearchPath();
                // With attackRange at 8, the agent halts at 7.9 and still drives at exactly 8.
                a->canMove = !(d < attackRange);
            }
        }
    }
    if (!isStop && a && a->reachedEndOfPath()) {
        isStop = true;
        RestartLeg();
    }
}

void EnemyAi::SetTargetPlayer(bool isTargeting) {
    if (isTargeting) {
        isTarget = true;
        isStop = true;
        StopCoroutine(aiMoveCo);
        return;
    }
    isTarget = false;
    Enemy* e = enemy.Get();
    if (!e || e->isDie) return;
    if (engine::NavAgent* a = agent_.Get()) {
        if (moveTarget) a->SetTarget(moveTarget.Get());
        a->canMove = true;
    }
    // False makes the first leg after a chase lead back to the spawn point.
    isMove = false;
    RestartLeg();
}

void EnemyAi::OnDie() {
    if (engine::NavAgent* a = agent_.Get()) {
        a->canMove = false;
        a->ClearDestination();
    }
    isStop = true;
    StopCoroutine(aiMoveCo);
}

void EnemyAi::OnRespawn() {
    if (engine::NavAgent* a = agent_.Get()) {
        a->canMove = true;
        if (moveTarget) a->SetTarget(moveTarget.Get());
    }
    isMove = false;
    RestartLeg();
}

}  // namespace game
