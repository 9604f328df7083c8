/*
 * Ties each navigation component class to the name by which the template loader finds it; a name
 * registers one type.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshGraph.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterNavTypes(TypeRegistry& registry) {
    registry.Register<NavMeshSource>("NavMeshSource");
    registry.Register<NavMeshGraph>("NavMeshGraph");
    registry.Register<NavAgent>("NavAgent");
}
}  // namespace engine
