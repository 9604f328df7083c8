#pragma once
// Moves a transform between two other objects, following them while they move: each frame
// the point between their current world positions.
#include "game/ui/tween/TweenCurve.h"

namespace game {

class TweenCurveTarget : public TweenCurve {
public:
    engine::Ref<engine::Transform> target;  // this object's transform when empty
    bool isLocal = false;
    engine::Ref<engine::Transform> From;
    engine::Ref<engine::Transform> To;

    static void Reflect(engine::Fields<TweenCurveTarget>& f);
    void SetTarget(engine::Transform* t) { target.Reset(t); }
    void Awake() override;

protected:
    void Rollback() override;
    void OnUpdate(float factor) override;
    bool OnPlay() override;

private:
    void Write(const engine::Vec3& p);
    engine::Vec3 origin_{0};
    bool hasOrigin_ = false;
};

}  // namespace game
