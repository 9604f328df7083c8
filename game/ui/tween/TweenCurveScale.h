#pragma once
// Scales a transform (local scale) from `From` to `To`: pop-ins, pulses.
#include "game/ui/tween/TweenCurve.h"

namespace game {

class TweenCurveScale : public TweenCurve {
public:
    engine::Ref<engine::Transform> target;  // this object's transform when empty
    engine::Vec3 From{1};
    engine::Vec3 To{1};

    static void Reflect(engine::Fields<TweenCurveScale>& f);
    void SetTarget(engine::Transform* t) { target.Reset(t); }
    void Awake() override;

protected:
    void Rollback() override;
    void OnUpdate(float factor) override;
    bool OnPlay() override;

private:
    engine::Vec3 origin_{1};
    bool hasOrigin_ = false;
};

}  // namespace game
