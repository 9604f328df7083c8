#pragma once
// What the three pickups (drops, drop boxes, supply boxes) share: crediting the player,
// the pickup sounds, the cargo-full notice and the labels that follow them on screen.
// The bar and the play screen may be missing (tests, a screen that failed to load):
// every helper then does what it still can and never fails.
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "game/data/GameEnums.h"

#include <string>

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class Stage;
class Player;
class UI_ItemDropInfo;

class PickupCommon {
public:
    static Stage* CurrentStage();
    static Player* CurrentPlayer();

    // True when `other` is the player's pickup sensor.
    static bool IsPickupSensor(const engine::Collider* other);

    // Credits `amount` of `type` picked up at `pos`: gold, oil and gems through the global
    // bar (which flies the icons), keys and badges straight into the save. Another type
    // credits nothing and logs `what` (the row or record it came from); false then.
    static bool Credit(ItemType type, int amount, const engine::Vec3& pos, const std::string& what);

    // The sound of a pickup by resource path ("Sounds/coin", "Sounds/oil"); empty for
    // items without one.
    static std::string PickupSoundPath(ItemType type);
    static void PlayPickupSound(ItemType type);

    // The bar's cargo-full sign and the notice popup.
    static void ShowCargoFull();

    // A label of the play screen bound to `target`, registered with the screen; null
    // without a play screen or its template.
    static UI_ItemDropInfo* MakeLabel(engine::Transform* target);
    // Unregisters and destroys the label, and forgets it.
    static void DropLabel(engine::Ref<UI_ItemDropInfo>& label);

    // Seconds from now to a wall-clock moment in ticks (negative when passed).
    static float SecondsUntil(int64_t ticks);
};

}  // namespace game
