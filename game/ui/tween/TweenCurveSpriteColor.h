#pragma once
// Tints a sprite drawn by the UI (an image or text) between two colours: flashes, blinking.
// An empty target is the graphic on this object.
#include "engine/ui/Graphic.h"
#include "game/ui/tween/TweenCurveColorOf.h"

namespace game {

class TweenCurveSpriteColor : public TweenCurveColorOf<engine::ui::Graphic> {
public:
    static void Reflect(engine::Fields<TweenCurveSpriteColor>& f) { ReflectColor(f); }
};

}  // namespace game
