/*
 * Ties the two path components to the names under which the given type registry knows them.
 */
#include "engine/path/PathTypes.h"

#include "engine/path/BezierPath.h"
#include "engine/path/PathFollower.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
void RegisterPathTypes(TypeRegistry& registry) {
    registry.Register<BezierPath>("BezierPath");
    registry.Register<PathFollower>("PathFollower");
}
}  // namespace engine
