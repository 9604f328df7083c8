#pragma once
// Moves a transform between two other objects, following them while they move: each frame
// the point between their current world positions. An empty target is this object's
// transform.
#include "game/ui/tween/TweenCurveMove.h"

namespace game {

class TweenCurveTarget : public TweenCurveMove {
public:
    engine::Ref<engine::Transform> From;
    engine::Ref<engine::Transform> To;

    static void Reflect(engine::Fields<TweenCurveTarget>& f);

protected:
    void Apply(engine::Transform& t, float factor) override;
};

}  // namespace game
