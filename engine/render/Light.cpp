/*
 * Publishes the light's settings as named fields and keeps it registered with the scene's
 * RenderWorld between OnEnable and OnDisable.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Scene.h"

namespace engine {

void Light::Reflect(Fields<Light>& f) {
    f("color", &Light::color);
    f("intensity", &Light::intensity);
    f("ambientColor", &Light::ambientColor);
    f("shadows", &Light::shadows);
    f("shadowDistance", &Light::shadowDistance);
    f("shadowStrength", &Light::shadowStrength);
}

Vec3 Light::direction() const { return math::NormalizeSafe(transform()->forward()); }

void Light::OnEnable() { scene()->GetSystem<RenderWorld>().Add(this); }
// The lookup may give null, in which case there is nothing to unregister from.
void Light::OnDisable() {
    if (auto* w = scene()->FindSystem<RenderWorld>()) w->Remove(this);
}

}  // namespace engine
