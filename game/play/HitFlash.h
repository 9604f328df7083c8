#pragma once
// A short flash on whatever was hit: for `duration` seconds every opaque mesh under the
// owner turns `strength` of the way to `color` and glows, then gets its own look back.
// TankHealth starts it on every hit it shows; the game-wide switch
// GameManager::hitFlashOn (for players who want less motion and fewer flashes) stops it.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

#include <vector>

namespace game {

class HitFlash : public engine::Component {
public:
    // Editor values.
    engine::Color color{1, 1, 1, 1};
    float strength = 0.6f;   // 0 no change .. 1 the flash colour, fully lit
    float duration = 0.12f;  // seconds of game time

    static void Reflect(engine::Fields<HitFlash>& f);

    // Starts the flash, or lengthens a running one to a full duration again.
    void Flash();
    bool IsFlashing() const { return remaining_ > 0; }

    void Update() override;
    void OnDisable() override;

private:
    struct Saved {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color color;
        float emissive;
    };
    void Restore();

    std::vector<Saved> saved_;  // the looks to give back, one per flashed mesh
    float remaining_ = 0;
};

}  // namespace game
