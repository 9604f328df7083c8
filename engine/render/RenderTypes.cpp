/*
 * Makes cameras, mesh renderers and lights known to the type registry under the names given here,
 * which templates use.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Light>("Light");
}
}  // namespace engine
