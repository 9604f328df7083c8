#pragma once
// Scales a transform (local scale) from `From` to `To`: pop-ins, pulses. An empty target is
// this object's transform.
#include "game/ui/tween/TweenCurveOf.h"

namespace game {

class TweenCurveScale : public TweenCurveOf<engine::Transform, engine::Vec3> {
public:
    engine::Vec3 From{1};
    engine::Vec3 To{1};

    static void Reflect(engine::Fields<TweenCurveScale>& f);

protected:
    engine::Vec3 Read(engine::Transform& t) const override { return t.localScale(); }
    void Write(engine::Transform& t, const engine::Vec3& s) override { t.SetLocalScale(s); }
    void Apply(engine::Transform& t, float factor) override { t.SetLocalScale(From + (To - From) * Clamp01(factor)); }
};

}  // namespace game
