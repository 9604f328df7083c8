#include "engine/input/InputTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterInputTypes(TypeRegistry& /*registry*/) {}
}  // namespace engine
