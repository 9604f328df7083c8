#include "engine/anim/AnimTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterAnimTypes(TypeRegistry& /*registry*/) {}
}  // namespace engine
