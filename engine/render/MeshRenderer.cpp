/*
 * Holds how an object's mesh looks and finds the mesh to draw. Enabling enters the component in
 * the scene's RenderWorld and disabling takes it out. The mesh is resolved lazily in meshData:
 * inline vertices come first, then the mesh name, which may also stand for a mesh handed to
 * SetMesh. The mutable resolved_ fields remember the last source, so asking again for an unchanged
 * valid one builds nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Scene.h"

namespace engine {

void MeshRenderer::Reflect(Fields<MeshRenderer>& f) {
    f("mesh", &MeshRenderer::mesh);
    f("color", &MeshRenderer::color);
    f("emissive", &MeshRenderer::emissive);
    f("castShadows", &MeshRenderer::castShadows);
    f("receiveShadows", &MeshRenderer::receiveShadows);
    f("fog", &MeshRenderer::fog);
    f("flat", &MeshRenderer::flat);
    f("vertices", &MeshRenderer::vertices);
    f("indices", &MeshRenderer::indices);
}

void MeshRenderer::OnEnable() { scene()->GetSystem<RenderWorld>().Add(this); }
void MeshRenderer::OnDisable() {
    if (auto* w = scene()->FindSystem<RenderWorld>()) w->Remove(this);
}

void MeshRenderer::SetMesh(std::shared_ptr<const MeshData> m) {
    resolved_ = std::move(m);
    resolvedName_ = "\x01custom";
    // The same marker goes into both names, so meshData sees no change and returns this mesh
    // without asking Primitives for it.
    mesh = resolvedName_;
    // Inline vertices win in meshData, so any left here would hide the mesh just set.
    vertices.clear();
    indices.clear();
    resolvedInline_ = 0;
}

namespace {
std::shared_ptr<const MeshData> BuildInline(const std::vector<Vec3>& v, const std::vector<int>& idx, std::string* err) {
    std::vector<uint32_t> u;
    u.reserve(idx.size());
    for (int i : idx) {
        // Has to come before the cast, which would turn -1 into 4294967295.
        if (i < 0) {
            if (err) *err = "an index is negative";
            return nullptr;
        }
        u.push_back(static_cast<uint32_t>(i));
    }
    return MeshBuilder::FromTriangles(v, u, err);
}
}  // namespace

const MeshData* MeshRenderer::meshData() const {
    if (!vertices.empty()) {
        size_t key = vertices.size() * 1000003u + indices.size();
        // A non-empty resolvedName_ means the held mesh came from a name or from SetMesh, so the
        // inline one must be built even if the key matches.
        if (!resolved_ || resolvedInline_ != key || !resolvedName_.empty()) {
            std::string err;
            resolved_ = BuildInline(vertices, indices, &err);
            resolvedInline_ = key;
            resolvedName_.clear();
            if (!resolved_) Log::Warn("MeshRenderer on \"{}\": {}", gameObject()->name(), err);
        }
        return resolved_.get();
    }
    if (resolvedName_ != mesh) {
        resolved_ = Primitives::Get(mesh);
        // Stored even when the lookup failed, so an unknown name is warned about once and not on
        // each call.
        resolvedName_ = mesh;
        resolvedInline_ = 0;
        if (!resolved_) Log::Warn("MeshRenderer on \"{}\": unknown mesh \"{}\"", gameObject()->name(), mesh);
    }
    return resolved_.get();
}

void MeshRenderer::Validate(LoadContext& ctx) const {
    if (!vertices.empty()) {
        std::string err;
        // An empty index list builds without error as a mesh of zero triangles, hence the separate
        // check.
        if (!BuildInline(vertices, indices, &err)) ctx.Error("MeshRenderer: " + err);
        else if (indices.empty()) ctx.Error("MeshRenderer: an inline mesh needs indices");
        return;
    }
    if (!Primitives::Get(mesh)) ctx.Error("MeshRenderer: unknown mesh \"" + mesh + "\"");
}

}  // namespace engine
