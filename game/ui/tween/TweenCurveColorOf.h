#pragma once
// Tints anything with a `color` between two colours. Not clamped: a curve that overshoots
// may push the colour past its ends on purpose.
#include "game/ui/tween/TweenCurveOf.h"

namespace game {

template <class Target>
class TweenCurveColorOf : public TweenCurveOf<Target, engine::Color> {
public:
    engine::Color From{1, 1, 1, 1};
    engine::Color To{1, 1, 1, 1};

protected:
    template <class T>
    static void ReflectColor(engine::Fields<T>& f) {
        TweenCurveColorOf::ReflectTarget(f);
        f("From", &T::From);
        f("To", &T::To);
    }

    engine::Color Read(Target& t) const override { return t.color; }
    void Write(Target& t, const engine::Color& value) override { t.color = value; }
    void Apply(Target& t, float factor) override { t.color = TweenCurve::Mix(From, To, factor); }
};

}  // namespace game
