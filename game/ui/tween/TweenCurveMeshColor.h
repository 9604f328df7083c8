#pragma once
// Tints a mesh's material between two colours: hit flashes, glowing pickups.
// An empty target is the mesh on this object.
#include "engine/render/MeshRenderer.h"
#include "game/ui/tween/TweenCurveColorOf.h"

namespace game {

class TweenCurveMeshColor : public TweenCurveColorOf<engine::MeshRenderer> {
public:
    static void Reflect(engine::Fields<TweenCurveMeshColor>& f) { ReflectColor(f); }
};

}  // namespace game
