/*
 * Registers no types: the function body is empty and ignores its registry.
 */
#include "engine/platform/PlatformTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterPlatformTypes(TypeRegistry& /*registry*/) {}
}  // namespace engine
