#include "engine/ui/UiTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterUiTypes(TypeRegistry& /*registry*/) {}
}  // namespace engine
