#pragma once
// Moves a transform in a straight line from `From` to `To` (local or world position).
// An empty target is this object's transform.
#include "game/ui/tween/TweenCurveMove.h"

namespace game {

class TweenCurvePosition : public TweenCurveMove {
public:
    engine::Vec3 From{0};
    engine::Vec3 To{0};

    static void Reflect(engine::Fields<TweenCurvePosition>& f);

protected:
    void Apply(engine::Transform& t, float factor) override;
};

}  // namespace game
