#include "engine/render/RenderTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterRenderTypes(TypeRegistry& /*registry*/) {}
}  // namespace engine
