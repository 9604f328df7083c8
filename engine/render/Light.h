#pragma once
// The scene's sun: one directional light shining along its object's +Z, with a cool
// ambient term for the sides it does not reach and an optional soft shadow map that
// covers `shadowDistance` metres in front of the camera.
#include "engine/scene/Component.h"
#include "engine/scene/MathTypes.h"

namespace engine {

template <class T> class Fields;

class Light : public Component {
public:
    Color color{1.0f, 0.94f, 0.82f, 1};        // warm sunlight
    float intensity = 1.0f;
    Color ambientColor{0.42f, 0.48f, 0.60f, 1};  // cool sky fill
    bool shadows = true;
    float shadowDistance = 40;
    float shadowStrength = 0.75f;  // 1 = shadowed parts get ambient light only

    static void Reflect(Fields<Light>& f);

    Vec3 direction() const;  // the way the light travels, unit length

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
