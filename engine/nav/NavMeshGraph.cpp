#include "engine/nav/NavMeshGraph.h"

#include "engine/nav/NavMeshWorld.h"

namespace engine {

bool NavMeshGraph::Scan() {
    Scene* s = scene();
    if (!s) return false;
    NavMeshWorld& world = s->GetSystem<NavMeshWorld>();
    world.settings = settings;
    return world.Scan();
}

bool NavMeshGraph::Rescan() {
    Scene* s = scene();
    if (!s) return false;
    NavMeshWorld& world = s->GetSystem<NavMeshWorld>();
    world.settings = settings;
    return world.Rescan();
}

void NavMeshGraph::Start() {
    if (scanOnStart) Scan();
}

}  // namespace engine
