#pragma once
// Drives one property of one object along a curve: every frame while playing the curve
// time advances by frame time x curveSpeed and the curve's value at that time is handed to
// the derived class. A curve that holds after its last key ends the tween there; a looping
// or ping-pong curve plays until stopped. With rollbackOrigin the starting value comes
// back whenever the tween stops.
#include "engine/scene/Reflect.h"
#include "game/ui/tween/KeyframeCurve.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class TweenCurve : public engine::Component {
public:
    // Declared for content that names a style; looping follows the curve's post-wrap mode.
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };

    bool rollbackOrigin = false;
    bool autoPlay = false;
    float curveSpeed = 1;
    KeyframeCurve animationCurve = KeyframeCurve::Ramp();
    std::function<void()> stopCallBack;

    bool isPlay() const { return playing; }
    float curveTime() const { return time; }
    void SetStopCallback(std::function<void()> callback) { stopCallBack = std::move(callback); }

    // Starts from curve time 0; a playing tween restarts only when `overlay` is true.
    void Play(bool overlay);
    void Stop(bool rollback);

    // Editor tooling hook; the game has no undo history.
    static void RegisterUndo(const std::string& /*name*/, const std::vector<engine::Object*>& /*objects*/) {}

    void Start() override;
    void Update() override;

protected:
    // Writes the saved starting value back (only once one was saved).
    virtual void Rollback() = 0;
    virtual void OnUpdate(float factor) = 0;
    // Saves the starting value; false when there is no target to drive.
    virtual bool OnPlay() = 0;
    virtual void OnStop() {}

    template <class T>
    static void ReflectTween(engine::Fields<T>& f) {
        f("rollbackOrigin", &T::rollbackOrigin);
        f("autoPlay", &T::autoPlay);
        f("curveSpeed", &T::curveSpeed);
        f("animationCurve", &T::animationCurve);
    }

    static engine::Color Mix(const engine::Color& from, const engine::Color& to, float f) {
        return {from.r * (1 - f) + to.r * f, from.g * (1 - f) + to.g * f, from.b * (1 - f) + to.b * f, from.a * (1 - f) + to.a * f};
    }
    static float Clamp01(float f) { return f < 0 ? 0.f : f > 1 ? 1.f : f; }

    bool playing = false;
    float time = 0;
};

}  // namespace game
