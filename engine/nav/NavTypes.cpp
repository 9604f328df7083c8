#include "engine/nav/NavTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterNavTypes(TypeRegistry& /*registry*/) {}
}  // namespace engine
