#pragma once
// Put on an object the player should find (a quest target): makes its marker on the UI
// root's overlay canvas, which follows the object on screen and points to it from the
// screen's edge while it is off screen.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class TargetIndicatorInCavas;

class AddTargetInticatorCanvas : public engine::Component {
public:
    static constexpr const char* kMarkerPath = "Prefab/UI/UI_Indicador";

    engine::Ref<engine::GameObject> canvas;  // the overlay canvas's object

    // Takes the overlay canvas of the UI root and makes the marker there.
    void SetTarget();
    // The marker for this object under `canvas`, listed on the HUD; null (and one log line)
    // without a canvas or a loadable marker template.
    TargetIndicatorInCavas* CreateTargetInCanvas();
};

}  // namespace game
