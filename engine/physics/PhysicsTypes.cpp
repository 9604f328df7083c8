#include "engine/physics/PhysicsTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterPhysicsTypes(TypeRegistry& /*registry*/) {}
}  // namespace engine
