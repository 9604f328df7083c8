#pragma once
// Tints a UI image between two colours: blinking buttons, warnings.
// An empty target is the image on this object.
#include "engine/ui/Image.h"
#include "game/ui/tween/TweenCurveColorOf.h"

namespace game {

class TweenCurveUIColor : public TweenCurveColorOf<engine::ui::Image> {
public:
    static void Reflect(engine::Fields<TweenCurveUIColor>& f) { ReflectColor(f); }
};

}  // namespace game
