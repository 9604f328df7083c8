#pragma once
// Marks the colliders of an object (and, by default, of its children) as floor or as
// obstacles for the navigation mesh. Nothing is baked until the scene's NavMeshWorld is
// asked to scan. A child with a NavMeshSource of its own is left to that source, so a
// crate standing on a ground object can be an obstacle.
#include "engine/nav/NavGeometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

class NavMeshSource : public Component {
public:
    NavArea area = NavArea::Walkable;
    bool includeChildren = true;
    bool includeTriggers = false;  // trigger volumes are zones, not walls, unless asked

    static void Reflect(Fields<NavMeshSource>& f) {
        f("area", &NavMeshSource::area);
        f("includeChildren", &NavMeshSource::includeChildren);
        f("includeTriggers", &NavMeshSource::includeTriggers);
    }

    // Adds the world-space shapes of the marked colliders to `out`.
    void Collect(NavGeometry& out) const;
};

}  // namespace engine
