/*
 * Ties three component classes to the strings the registry knows them by; the string and the class
 * name are independent.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterAnimTypes(TypeRegistry& registry) {
    registry.Register<Animation>("Animation");
    registry.Register<Animator>("Animator");
    registry.Register<ParticleSystem>("ParticleSystem");
}
}  // namespace engine
