#pragma once
// The built-in meshes that templates name in MeshRenderer's "mesh" field. Sizes follow
// what content authors expect from primitives, all centred on the local origin:
//   "box"       1 x 1 x 1
//   "sphere"    diameter 1
//   "cylinder"  diameter 1, height 2 (along Y)
//   "capsule"   diameter 1, height 2 (along Y), the size of a default capsule collider
//   "cone"      base diameter 1 at y = -0.5, tip at y = +0.5
//   "plane"     10 x 10 on the XZ plane, facing +Y (one side)
// The curved ones are deliberately low-poly: the game's models are faceted toys.
#include "engine/render/Mesh.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Primitives {
public:
    // The shared mesh of that name, built on first use; null for an unknown name.
    static std::shared_ptr<const MeshData> Get(std::string_view name);
    static const std::vector<std::string_view>& Names();

    // Generators, exposed for tests and for content that wants other resolutions.
    static std::shared_ptr<const MeshData> Box();
    static std::shared_ptr<const MeshData> Sphere(int segments = 16, int rings = 10);
    static std::shared_ptr<const MeshData> Cylinder(int segments = 16);
    static std::shared_ptr<const MeshData> Cone(int segments = 16);
    static std::shared_ptr<const MeshData> Capsule(int segments = 16, int capRings = 4);
    static std::shared_ptr<const MeshData> Plane();
    // A camera-facing unit quad (corners at +-0.5 in X and Y), used for particles.
    static std::shared_ptr<const MeshData> Quad();
};

}  // namespace engine
