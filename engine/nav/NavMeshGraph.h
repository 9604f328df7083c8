#pragma once
// The navigation graph object of a stage: holds the bake settings and, when the stage
// asks, scans the scene into a new mesh. The mesh itself lives in the scene's
// NavMeshWorld, so agents anywhere in the scene walk on it.
#include "engine/nav/NavMeshSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

class NavMeshWorld;

class NavMeshGraph : public Component {
public:
    NavMeshSettings settings;
    bool scanOnStart = false;  // for scenes that have no stage code to ask

    static void Reflect(Fields<NavMeshGraph>& f) {
        f("settings", &NavMeshGraph::settings);
        f("scanOnStart", &NavMeshGraph::scanOnStart);
    }

    // Bakes the mesh with these settings; true when a mesh exists afterwards.
    bool Scan();
    // Scans again after the scenery changed; see NavMeshWorld::Rescan (no frame waits for it).
    bool Rescan();
    void Start() override;

private:
    // The scene's navigation, handed these settings.
    NavMeshWorld* World();
};

}  // namespace engine
