#pragma once
// The scene's navigation: the baked mesh, path queries on it, and the crowd that moves
// every NavAgent once a frame (after updates and routines, before late updates).
//
// "Scanning the graph" bakes a new mesh from every active NavMeshSource in the scene
// with `settings`; agents that exist at that moment are put onto the new mesh where
// they stand and plan again toward their destinations. A tiled mesh is rebaked only
// where its input changed, and a bake of input seen before reuses that mesh.
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class NavAgent;

enum class NavPathStatus { None = 0, Partial = 1, Complete = 2 };

struct NavPath {
    NavPathStatus status = NavPathStatus::None;
    std::vector<Vec3> corners;  // from the start to the end, on the mesh
    float length() const;
};

// Plain line segments for debug drawing.
struct NavLine {
    enum class Kind { MeshBoundary, MeshInner, AgentPath };
    Vec3 a{0}, b{0};
    Kind kind = Kind::MeshBoundary;
};

class NavMeshWorld : public SceneSystem {
public:
    explicit NavMeshWorld(Scene& scene);
    ~NavMeshWorld() override;

    NavMeshSettings settings;

    // --- baking ---
    // Bakes from every active NavMeshSource. True when a mesh exists afterwards; on a
    // failed bake the previous mesh is dropped and the reason is in lastBake().error.
    bool Scan();
    // Scans again after the scenery changed (walls lowered, an area opened). A tiled mesh on
    // the same grid is mended over the next frames, kRescanTilesPerFrame tiles a frame, while
    // agents keep the mesh they walk on; the new tiles go in together, then every agent plans
    // again. Otherwise (or with nothing changed) as Scan. True when a mesh exists.
    bool Rescan();
    bool rescanPending() const { return rescan_ != nullptr; }
    // Bakes what is left of a pending rescan now and puts it in.
    void FinishRescan();
    // Tiles a frame: a fixed count, so a run repeats exactly whatever the machine.
    static constexpr int kRescanTilesPerFrame = 2;
    bool Bake(const NavGeometry& geometry);
    void ClearMesh();
    NavGeometry CollectGeometry() const;
    bool hasMesh() const;
    const NavBakeStats& lastBake() const { return lastBake_; }

    // --- queries ---
    // The nearest point on the mesh within `maxDistance` (every axis) of `point`.
    std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance = 2) const;
    NavPath FindPath(const Vec3& from, const Vec3& to) const;
    std::vector<NavLine> DebugLines(bool mesh = true, bool agents = true) const;

    // --- agents ---
    void Register(NavAgent* agent);
    void Unregister(NavAgent* agent);
    int agentCount() const;
    // One crowd step; the scene calls it every frame with the scaled frame time.
    void Step(float dt);
    void OnPostUpdate(float dt) override { Step(dt); }

private:
    struct Impl;
    bool AddToCrowd(NavAgent& a, const Vec3& at);
    void RemoveFromCrowd(NavAgent& a);
    void RebuildCrowd();
    void ReplanAll();
    void ContinueRescan(bool toTheEnd);
    void BeforeCrowd(NavAgent& a, float dt);
    void AfterCrowd(NavAgent& a, float dt);
    void RequestMove(NavAgent& a, const Vec3& dest);

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
    NavBakeStats lastBake_;
    NavTileKeys tileKeys_;  // of the mesh in use, when it is tiled
    std::unique_ptr<NavRebake> rescan_;
    std::vector<Ref<NavAgent>> agents_;
};

}  // namespace engine
