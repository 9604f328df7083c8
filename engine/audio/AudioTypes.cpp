#include "engine/audio/AudioTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterAudioTypes(TypeRegistry& /*registry*/) {}
}  // namespace engine
