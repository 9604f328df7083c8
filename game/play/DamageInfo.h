#pragma once
// The damage record a turret or weapon hands to its bullets. One record per turret, held by
// reference: a bullet in flight deals whatever the turret's record holds when it hits.
#include <string>

namespace game {

struct DamageInfo {
    float damage = 0;
    std::string tag;        // the shooter's side: bullets ignore colliders with this tag
    std::string targetTag;  // the side that can be hit
    bool player = false;    // the receiver is the player (enemy fire)
};

}  // namespace game
