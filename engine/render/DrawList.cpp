/*
 * Builds what one camera draws from the scene's mesh renderers, particle systems and billboard
 * providers. Build filters the renderers by state, layer and mesh, turns each into a DrawItem with
 * MakeItem, files it as a shadow caster, and only then tests it against the view before adding it
 * to the opaque or transparent list. Particles join the other billboards at the end, and the layer
 * mask is applied to them all together. Items point at their meshes, so the meshes must outlive
 * the list.
 */
#include "engine/render/DrawList.h"

#include "engine/anim/ParticleSimulation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

// The vectors keep their capacity, so a list reused for each camera soon stops allocating.
void DrawList::Clear() {
    opaque.clear();
    transparent.clear();
    shadowCasters.clear();
    billboards.clear();
}

// A point is inside when -w <= x <= w, and likewise for y and z. Each half of that is one plane: w
// + x >= 0 is row 3 plus row 0.
Frustum Frustum::FromMatrix(const Mat4& m) {
    // Rows of the matrix (glm stores columns).
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (Vec4& p : f.planes) {
        // Unit normals turn the plane equation into a distance in world units, which
        // IntersectsSphere can compare with a radius.
        float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
    return f;
}

// Rejects a sphere only when it lies wholly behind one plane. One just outside a corner may pass,
// which costs a draw but loses nothing visible.
bool Frustum::IntersectsSphere(const Vec3& c, float r) const {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
}

namespace {
// Every shown particle system becomes one batch, in the order of its sorting order.
void AddParticles(Scene& scene, std::vector<BillboardBatch>& out) {
    auto* sim = scene.FindSystem<ParticleSimulation>();
    if (!sim) return;
    std::vector<std::pair<int, BillboardBatch>> batches;
    for (const Ref<ParticleSystem>& ref : sim->systems()) {
        ParticleSystem* ps = ref.Get();
        if (!ps || !ps->isActiveAndEnabled() || ps->views().empty()) continue;
        BillboardBatch b;
        b.layer = ps->gameObject()->layer();
        b.items.reserve(ps->views().size());
        for (const ParticleView& v : ps->views()) b.items.push_back({v.position, v.size, v.color});
        batches.emplace_back(ps->sortingOrder, std::move(b));
    }
    // Stable, so systems with an equal sorting order keep the order of the simulation's list.
    std::stable_sort(batches.begin(), batches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, b] : batches) out.push_back(std::move(b));
}
}  // namespace

DrawItem DrawListBuilder::MakeItem(const MeshRenderer& r, const MeshData& mesh) {
    DrawItem it;
    it.mesh = &mesh;
    it.model = r.transform()->localToWorldMatrix();
    it.color = r.color;
    it.emissive = r.emissive;
    it.receiveShadows = r.receiveShadows;
    it.fog = r.fog;
    it.flat = r.flat;
    // One negative scale axis makes the determinant negative; two cancel out and leave the corner
    // order as it was.
    it.mirrored = glm::determinant(Mat4(it.model)) < 0;
    it.layer = r.gameObject()->layer();
    // The longest axis keeps the sphere large enough: a scale of (1, 3, 2) on a bounds radius of
    // 0.5 gives 1.5.
    const float scale = std::max({glm::length(Vec3(it.model[0])), glm::length(Vec3(it.model[1])), glm::length(Vec3(it.model[2]))});
    it.radius = mesh.boundsRadius * scale;
    return it;
}

void DrawListBuilder::Build(RenderWorld& world, const Camera& camera, DrawList& out, bool viewCull) {
    out.Clear();
    const Mat4 view = camera.worldToCameraMatrix();
    const Frustum frustum = Frustum::FromMatrix(camera.projectionMatrix() * view);
    for (MeshRenderer* r : world.Renderers()) {
        if (!r->isActiveAndEnabled()) continue;
        if (!camera.DrawsLayer(r->gameObject()->layer())) continue;
        const MeshData* mesh = r->meshData();
        if (!mesh || mesh->indices.empty()) continue;
        DrawItem it = MakeItem(*r, *mesh);
        if (it.color.a <= 0 && !r->castShadows) continue;
        Vec3 center = Vec3(it.model[3]);
        // Added before the view test, since a caster outside the view can still throw its shadow
        // into it. Its viewDepth stays 0.
        if (r->castShadows) out.shadowCasters.push_back(it);
        if (it.color.a <= 0) continue;  // invisible but still shadows (a hidden caster)
        if (viewCull && !frustum.IntersectsSphere(center, it.radius)) continue;
        it.viewDepth = -(view * Vec4(center, 1)).z;
        (r->isTransparent() ? out.transparent : out.opaque).push_back(it);
    }
    std::sort(out.opaque.begin(), out.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // Grouped by mesh, then near to far, so the depth test can reject more of the hidden
        // pixels behind.
        if (a.mesh != b.mesh) return a.mesh->id < b.mesh->id;
        return a.viewDepth < b.viewDepth;
    });
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
    world.CollectBillboards(out.billboards);
    AddParticles(world.scene(), out.billboards);
    std::erase_if(out.billboards, [&](const BillboardBatch& b) { return !camera.DrawsLayer(b.layer) || b.items.empty(); });
}

}  // namespace engine
