#pragma once
// Turns a transform (local rotation) between two orientations given as Euler degrees.
// An empty target is this object's transform.
#include "game/ui/tween/TweenCurveOf.h"

namespace game {

class TweenCurveRotation : public TweenCurveOf<engine::Transform, engine::Quat> {
public:
    engine::Vec3 From{0};
    engine::Vec3 To{0};

    static void Reflect(engine::Fields<TweenCurveRotation>& f);

protected:
    engine::Quat Read(engine::Transform& t) const override { return t.localRotation(); }
    void Write(engine::Transform& t, const engine::Quat& q) override { t.SetLocalRotation(q); }
    void Apply(engine::Transform& t, float factor) override;
};

}  // namespace game
