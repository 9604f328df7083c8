#pragma once
// Steers the player's tank from the joystick: turns it toward the stick's direction a fixed
// fraction per physics step and drives it at a speed that grows with how far the stick is
// pushed. While the stick rests it counts idle time and asks the play screen for the move hint.
#include "engine/scene/Component.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

namespace engine::ui {
class Joystick;
}

namespace game {

class TankMovement : public engine::Component {
public:
    engine::Ref<engine::ui::Joystick> joystick;
    engine::Vec3 joyVec{0};
    engine::Quat endRotation{1, 0, 0, 0};
    float stopTimeFirst = 0;  // idle seconds over the component's whole life, never reset
    float stopTime = 0;       // idle seconds since the stick was last used

    // Tilts shorter than this (squared) count as a resting stick.
    static constexpr float kMinSqrInput = 1e-10f;

    static void Reflect(engine::Fields<TankMovement>&) {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // One steering step of `dt` seconds with the stick at `d` (tests call it directly).
    void Steer(const engine::Vec2& d, float dt);

private:
    void Idle(float dt);
    bool HintAllowed() const;
};

}  // namespace game
