/*
 * Ties template names to C++ component types in the engine's shared TypeRegistry, covering the two
 * rolling counters, the curve tweens and the gallery demo. It holds no state of its own; a single
 * call to RegisterUiTypes adds them all.
 */
#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/gallery/UI_GalleryDemo.h"
#include "game/ui/tween/RollingNumber.h"
#include "game/ui/tween/RollingSlider.h"
#include "game/ui/tween/TweenCurveMeshColor.h"
#include "game/ui/tween/TweenCurvePosition.h"
#include "game/ui/tween/TweenCurveRotation.h"
#include "game/ui/tween/TweenCurveScale.h"
#include "game/ui/tween/TweenCurveSpriteColor.h"
#include "game/ui/tween/TweenCurveTarget.h"
#include "game/ui/tween/TweenCurveUIColor.h"
#include "game/ui/tween/TweenCurveUITextAlpha.h"

namespace game {

// The components of game/ui/ that templates may name.
void RegisterUiTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // The string is the name that templates write, independent of the C++ class name. Renaming a
    // class is harmless to content, but changing a string breaks templates that still use the old
    // one.
    r.Register<RollingNumber>("RollingNumber");
    r.Register<RollingSlider>("RollingSlider");
    r.Register<TweenCurvePosition>("TweenCurvePosition");
    r.Register<TweenCurveTarget>("TweenCurveTarget");
    r.Register<TweenCurveScale>("TweenCurveScale");
    r.Register<TweenCurveRotation>("TweenCurveRotation");
    r.Register<TweenCurveSpriteColor>("TweenCurveSpriteColor");
    r.Register<TweenCurveMeshColor>("TweenCurveMeshColor");
    r.Register<TweenCurveUIColor>("TweenCurveUIColor");
    r.Register<TweenCurveUITextAlpha>("TweenCurveUITextAlpha");
    r.Register<UI_GalleryDemo>("UI_GalleryDemo");
}

}  // namespace game
