#pragma once
// The common body of the tweens that move a transform: by its local position or its world
// position, as `isLocal` says when the tween starts and when it rolls back.
#include "game/ui/tween/TweenCurveOf.h"

namespace game {

class TweenCurveMove : public TweenCurveOf<engine::Transform, engine::Vec3> {
public:
    bool isLocal = false;

protected:
    engine::Vec3 Read(engine::Transform& t) const override { return isLocal ? t.localPosition() : t.position(); }
    void Write(engine::Transform& t, const engine::Vec3& p) override {
        if (isLocal) t.SetLocalPosition(p);
        else t.SetPosition(p);
    }
};

}  // namespace game
