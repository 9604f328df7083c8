#pragma once
// Turns a transform (local rotation) between two orientations given as Euler degrees.
#include "game/ui/tween/TweenCurve.h"

namespace game {

class TweenCurveRotation : public TweenCurve {
public:
    engine::Ref<engine::Transform> target;  // this object's transform when empty
    engine::Vec3 From{0};
    engine::Vec3 To{0};

    static void Reflect(engine::Fields<TweenCurveRotation>& f);
    void Awake() override;

protected:
    void Rollback() override;
    void OnUpdate(float factor) override;
    bool OnPlay() override;

private:
    engine::Quat origin_{1, 0, 0, 0};
    bool hasOrigin_ = false;
};

}  // namespace game
