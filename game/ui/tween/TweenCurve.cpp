/*
 * Runs a curve's clock and passes each value to the derived tween through OnUpdate, from Play
 * until Stop.
 */
#include "game/ui/tween/TweenCurve.h"

#include "engine/time/Time.h"

namespace game {

void TweenCurve::Play(bool overlay) {
    if (playing && !overlay) return;
    playing = true;
    time = 0;
    if (!OnPlay()) Stop(false);
}

void TweenCurve::Stop(bool rollback) {
    time = 0;
    if (playing) {
        // Cleared before the callbacks, so a Stop called from inside one does not notify again.
        playing = false;
        OnStop();
        if (stopCallBack) stopCallBack();
    }
    if (rollbackOrigin || rollback) Rollback();
}

void TweenCurve::Start() {
    if (autoPlay) Play(true);
}

void TweenCurve::Update() {
    if (!playing || animationCurve.empty()) return;
    time += engine::Time::deltaTime() * curveSpeed;
    OnUpdate(animationCurve.Evaluate(time));
    // Checked after OnUpdate, so the last key's value is delivered before stopping, and playing is
    // tested again because OnUpdate may have stopped the tween.
    if (playing && animationCurve.holdsAfterEnd() && time > animationCurve.lastKeyTime()) Stop(false);
}

}  // namespace game
