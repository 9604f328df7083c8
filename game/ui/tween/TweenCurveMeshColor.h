#pragma once
// Tints a mesh's material between two colours: hit flashes, glowing pickups.
#include "game/ui/tween/TweenCurve.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class TweenCurveMeshColor : public TweenCurve {
public:
    engine::Ref<engine::MeshRenderer> target;  // the one on this object when empty
    engine::Color From{1, 1, 1, 1};
    engine::Color To{1, 1, 1, 1};

    static void Reflect(engine::Fields<TweenCurveMeshColor>& f);
    void Awake() override;

protected:
    void Rollback() override;
    void OnUpdate(float factor) override;
    bool OnPlay() override;

private:
    engine::Color origin_{1, 1, 1, 1};
    bool hasOrigin_ = false;
};

}  // namespace game
