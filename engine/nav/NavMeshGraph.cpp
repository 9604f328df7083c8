/*
 * Passes scan requests on to the scene's navigation system, assigning this object's settings to it
 * before each one; with no scene, a request returns false.
 */
#include "engine/nav/NavMeshGraph.h"

#include "engine/nav/NavMeshWorld.h"

namespace engine {

NavMeshWorld* NavMeshGraph::World() {
    Scene* s = scene();
    if (!s) return nullptr;
    NavMeshWorld& world = s->GetSystem<NavMeshWorld>();
    world.settings = settings;
    return &world;
}

bool NavMeshGraph::Scan() {
    NavMeshWorld* world = World();
    return world && world->Scan();
}

bool NavMeshGraph::Rescan() {
    NavMeshWorld* world = World();
    return world && world->Rescan();
}

void NavMeshGraph::Start() {
    if (scanOnStart) Scan();
}

}  // namespace engine
