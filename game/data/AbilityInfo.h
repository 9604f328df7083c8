#pragma once
// The fighting values of the player's tank and of every enemy: filled from the factory levels
// for the player and from the enemy rows for enemies, read by turrets, health and movement.

namespace game {

struct AbilityInfo {
    float maxHp = 0;
    float damage = 0;
    float speed = 0;
    float respawnTime = 0;
    int cargo = 0;        // oil units the tank can carry
    int fireCount = 1;    // shots per volley; one unless an enemy row says otherwise
    float fireSpeed = 0;  // seconds between volleys (lower is faster)
    float fireDelayTime = 0;
    float hpRecovery = 0;
    float skillDamage = 0;
    float skillDelayTime = 0;
};

}  // namespace game
