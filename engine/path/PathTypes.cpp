#include "engine/path/PathTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterPathTypes(TypeRegistry& /*registry*/) {}
}  // namespace engine
