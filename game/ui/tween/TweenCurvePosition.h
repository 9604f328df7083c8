#pragma once
// Moves a transform in a straight line from `From` to `To` (local or world position).
#include "game/ui/tween/TweenCurve.h"

namespace game {

class TweenCurvePosition : public TweenCurve {
public:
    engine::Ref<engine::Transform> target;  // this object's transform when empty
    bool isLocal = false;
    engine::Vec3 From{0};
    engine::Vec3 To{0};

    static void Reflect(engine::Fields<TweenCurvePosition>& f);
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
