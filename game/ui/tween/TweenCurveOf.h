#pragma once
// The common body of the tweens that drive one property of one target object. Play saves
// the property as it stands (no target: nothing to drive, the tween stops), each frame the
// curve's factor is turned into a new value, and a rollback writes the saved value back,
// only once one was saved. An empty target is this object's own transform or component.
#include "engine/scene/Transform.h"
#include "game/ui/tween/TweenCurve.h"

#include <type_traits>

namespace game {

template <class Target, class Saved>
class TweenCurveOf : public TweenCurve {
public:
    engine::Ref<Target> target;

    void SetTarget(Target* t) { target.Reset(t); }

    void Awake() override {
        if (target) return;
        if constexpr (std::is_same_v<Target, engine::Transform>) target.Reset(transform());
        else target.Reset(GetComponent<Target>());
    }

protected:
    // The property as it stands, and writing a saved value back.
    virtual Saved Read(Target& t) const = 0;
    virtual void Write(Target& t, const Saved& value) = 0;
    // One frame of the tween on a target that is still there.
    virtual void Apply(Target& t, float factor) = 0;

    // The value saved at Play; a tween may keep it up to date while it runs.
    Saved& origin() { return origin_; }

    // The fields every such tween reads from content, in their order.
    template <class T>
    static void ReflectTarget(engine::Fields<T>& f) {
        ReflectTween(f);
        f("target", &T::target);
    }

private:
    bool OnPlay() final {
        Target* t = target.Get();
        if (!t) return false;
        origin_ = Read(*t);
        hasOrigin_ = true;
        return true;
    }
    void OnUpdate(float factor) final {
        if (Target* t = target.Get()) Apply(*t, factor);
    }
    void Rollback() final {
        if (Target* t = target.Get(); t && hasOrigin_) Write(*t, origin_);
    }

    Saved origin_{};
    bool hasOrigin_ = false;
};

}  // namespace game
