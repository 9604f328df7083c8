#pragma once
// What one camera draws this frame, worked out on the CPU so it can be tested without
// GL: renderers that are enabled, on a layer in the camera's culling mask and inside its
// view, split into an opaque list (sorted by mesh to save state changes) and a
// transparent list (far to near, so alpha blends correctly); plus the shadow casters.
#include "engine/render/Billboard.h"
#include "engine/render/Mesh.h"
#include "engine/scene/MathTypes.h"

#include <array>
#include <vector>

namespace engine {

class Camera;
class RenderWorld;
class MeshRenderer;

struct DrawItem {
    const MeshData* mesh = nullptr;
    Mat4 model{1};
    Color color;
    float emissive = 0;
    bool receiveShadows = true;
    bool fog = true;
    bool flat = false;      // one colour, lit on the CPU (MeshRenderer::flat)
    float radius = 0;       // of the bounding sphere around model[3], world units
    bool mirrored = false;  // negative scale: the corner order flips on screen
    float viewDepth = 0;    // distance in front of the camera
    int layer = 0;
};

struct DrawList {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DrawItem> shadowCasters;
    std::vector<BillboardBatch> billboards;
    void Clear();
};

// Six planes (inside where dot(n, p) + d >= 0) of a view-projection matrix.
struct Frustum {
    std::array<Vec4, 6> planes;
    static Frustum FromMatrix(const Mat4& viewProjection);
    bool IntersectsSphere(const Vec3& center, float radius) const;
};

class DrawListBuilder {
public:
    // `viewCull` false keeps renderers outside the view (tests of the mask alone).
    static void Build(RenderWorld& world, const Camera& camera, DrawList& out, bool viewCull = true);
    static DrawItem MakeItem(const MeshRenderer& r, const MeshData& mesh);
};

}  // namespace engine
