#include "game/ui/tween/TweenCurveMeshColor.h"

#include "engine/render/MeshRenderer.h"

namespace game {

void TweenCurveMeshColor::Reflect(engine::Fields<TweenCurveMeshColor>& f) {
    ReflectTween(f);
    f("target", &TweenCurveMeshColor::target);
    f("From", &TweenCurveMeshColor::From);
    f("To", &TweenCurveMeshColor::To);
}

void TweenCurveMeshColor::Awake() {
    if (!target) target.Reset(GetComponent<engine::MeshRenderer>());
}

bool TweenCurveMeshColor::OnPlay() {
    auto* t = target.Get();
    if (!t) return false;
    origin_ = t->color;
    hasOrigin_ = true;
    return true;
}

// Not clamped: a curve that overshoots may push the colour past its ends on purpose.
void TweenCurveMeshColor::OnUpdate(float factor) {
    if (auto* t = target.Get()) t->color = Mix(From, To, factor);
}

void TweenCurveMeshColor::Rollback() {
    if (auto* t = target.Get(); t && hasOrigin_) t->color = origin_;
}

}  // namespace game
