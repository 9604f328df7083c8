#include "engine/input/InputTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {
// Input has no components of its own: the event system is a scene system that the UI
// creates with its first canvas.
void RegisterInputTypes(TypeRegistry& /*registry*/) {}
}  // namespace engine
