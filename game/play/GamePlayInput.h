#pragma once
// Small touch tracker of the play session: reports the start, moves and end of a single touch
// that did not land on the UI.
#include "engine/scene/Component.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Reflect.h"

#include <functional>

namespace game {

class GamePlayInput : public engine::Component {
public:
    using TouchHandler = std::function<void(engine::Vec3)>;
    bool start = false;       // tracking enabled
    bool buttonDown = false;  // a tracked touch is in progress
    TouchHandler onTouchStart, onTouchMove, onTouchFinish;

    static void Reflect(engine::Fields<GamePlayInput>&) {}

    void SetEnable(bool on) { start = on; }
    void SetCallback(TouchHandler s, TouchHandler m, TouchHandler f) {
        onTouchStart = std::move(s);
        onTouchMove = std::move(m);
        onTouchFinish = std::move(f);
    }
    void Update() override;
};

}  // namespace game
