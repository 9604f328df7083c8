/*
 * Turns trigger contacts around the tank into changes of the player's target lists. Both handlers
 * filter by the Enemy tag, find the Player among the parents, then look up each enemy kind on the
 * collider or above it. Nothing is stored here, so enter and exit must resolve the same owner for
 * a target to leave its list.
 */
#include "game/play/PlayerCheckRange.h"

#include "engine/physics/Collider.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/play/Player.h"

namespace game {

Player* PlayerCheckRange::FindPlayer() const { return GetComponentInParent<Player>(); }

// The enemy components sit on the root of what entered (the collider may be on a child).
namespace {
template <class T>
T* OnOwner(engine::Collider* other) {
    if (T* t = other->GetComponent<T>()) return t;
    return other->GetComponentInParent<T>();
}
}  // namespace

void PlayerCheckRange::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Enemy")) return;
    Player* p = FindPlayer();
    if (!p) return;
    // These checks are independent, not alternatives: an owner carrying two of the component types
    // goes into both lists.
    if (Enemy* e = OnOwner<Enemy>(other)) p->AddEnemy(e);
    if (EnemyBoss* b = OnOwner<EnemyBoss>(other)) p->AddBoss(b);
    if (EnemyVehicle* v = OnOwner<EnemyVehicle>(other)) p->AddVehicle(v);
    if (EnemyPrison* pr = OnOwner<EnemyPrison>(other)) p->AddPrison(pr);
}

void PlayerCheckRange::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->CompareTag("Enemy")) return;
    Player* p = FindPlayer();
    if (!p) return;
    if (Enemy* e = OnOwner<Enemy>(other)) p->RemoveEnemy(e);
    if (EnemyBoss* b = OnOwner<EnemyBoss>(other)) p->RemoveBoss(b);
    if (EnemyVehicle* v = OnOwner<EnemyVehicle>(other)) p->RemoveVehicle(v);
    if (EnemyPrison* pr = OnOwner<EnemyPrison>(other)) p->RemovePrison(pr);
}

}  // namespace game
