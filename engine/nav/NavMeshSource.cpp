/*
 * Walks a game object's subtree and turns its colliders into boxes and cylinders for the
 * navigation bake, each added under the area of the source that began the walk.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

void AddShape(const ShapeGeometry& g, NavArea area, NavGeometry& out) {
    const Mat4 pose = math::TRS(g.position, g.rotation, Vec3(1));
    switch (g.type) {
        case ShapeType::Box:
            out.AddBox(pose, Vec3(0), g.halfExtents * 2.f, area);
            break;
        // The sphere becomes the cylinder around it, along local axis 1: radius 0.5 gives height
        // 1.
        case ShapeType::Sphere:
            out.AddCylinder(pose, Vec3(0), g.radius, 2 * g.radius, 1, area);
            break;
        // The caps count towards the length: halfSegment 0.5 and radius 0.3 give 1.6.
        case ShapeType::Capsule:
            out.AddCylinder(pose, Vec3(0), g.radius, 2 * (g.halfSegment + g.radius), g.axis, area);
            break;
    }
}

void CollectFrom(const GameObject& go, const NavMeshSource& source, NavGeometry& out, bool isRoot) {
    if (!go.activeInHierarchy()) return;
    // The root is exempt, or the walk would end at the collecting source itself.
    if (!isRoot && go.GetComponent<NavMeshSource>()) return;  // that source speaks for its subtree
    std::vector<Collider*> colliders;
    go.GetComponents<Collider>(colliders);
    for (const Collider* c : colliders) {
        if (!c->enabled() || (c->isTrigger && !source.includeTriggers)) continue;
        AddShape(c->Geometry(), source.area, out);
    }
    if (!source.includeChildren) return;
    for (const Transform* child : go.transform()->children()) CollectFrom(*child->gameObject(), source, out, false);
}

}  // namespace

void NavMeshSource::Collect(NavGeometry& out) const {
    if (gameObject()) CollectFrom(*gameObject(), *this, out, true);
}

}  // namespace engine
