/*
 * Keeps a scene's navigation mesh, the query object that searches it and the crowd that moves
 * agents over it. Marked colliders are gathered into geometry, which is baked whole, mended at
 * once, or mended over several steps while the old mesh stays in use. Step drives the agents: it
 * hands their wishes to the crowd, updates the crowd once, then writes positions and path state
 * back. Query and crowd point into the mesh, so they are dropped before it and made again after a
 * full bake. An agent's crowdIndex_ is -1 while it holds no place in the crowd.
 */
#include "engine/nav/NavMeshWorld.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/Log.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxStraight = 256;
constexpr float kDestinationExtents[3] = {6, 12, 6};  // how far off the mesh a destination may lie
constexpr float kRequestMoveEpsilon = 0.1f;          // destination moves smaller than this are ignored
constexpr float kMinSearchTime = 0.25f;              // seconds a running search is given before it is restarted

struct CrowdDel { void operator()(dtCrowd* c) const { dtFreeCrowd(c); } };
struct QueryDel { void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); } };

Vec3 V(const float* f) { return {f[0], f[1], f[2]}; }

}  // namespace

// Sums the gaps between neighbouring corners; a path of no corner or one has length 0.
float NavPath::length() const {
    float d = 0;
    for (size_t i = 1; i < corners.size(); ++i) d += glm::length(corners[i] - corners[i - 1]);
    return d;
}

// The order of members matters: they are destroyed last to first, so crowd and query go before the
// mesh they point to.
struct NavMeshWorld::Impl {
    NavMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDel> query;
    std::unique_ptr<dtCrowd, CrowdDel> crowd;
    dtQueryFilter filter;
};

NavMeshWorld::NavMeshWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {}

// Agents can outlive the world, and the slot their index names goes with the crowd.
NavMeshWorld::~NavMeshWorld() {
    for (auto& r : agents_)
        if (NavAgent* a = r.Get()) a->crowdIndex_ = -1;
}

// ---------------------------------------------------------------------------
// Baking
// ---------------------------------------------------------------------------
NavGeometry NavMeshWorld::CollectGeometry() const {
    NavGeometry g;
    for (NavMeshSource* s : scene_.FindObjectsOfType<NavMeshSource>())
        if (s->isActiveAndEnabled()) s->Collect(g);
    return g;
}

bool NavMeshWorld::Scan() {
    NavGeometry g = CollectGeometry();
    return Bake(g);
}

// True can mean that the rebake has only been planned: Step then carries it out, and the mesh
// stays as it was until the last tile is baked. Without a usable plan the bake happens here, in
// full.
bool NavMeshWorld::Rescan() {
    // A rescan under way is completed first, so that tileKeys_ describes the mesh in use when the
    // new geometry is compared with it.
    FinishRescan();
    NavGeometry g = CollectGeometry();
    if (impl_->mesh && impl_->query)
        if (auto plan = NavRebake::Plan(g, settings, tileKeys_)) {
            if (plan->tileCount() == 0) return true;  // nothing that agents walk on changed
            rescan_ = std::move(plan);
            return true;
        }
    return Bake(g);
}

void NavMeshWorld::FinishRescan() {
    if (rescan_) ContinueRescan(true);
}

// Needs a running rescan_. Bakes the next few tiles, or as many as the whole plan has when
// toTheEnd is set, and applies them once all are done. A failure at either stage falls back to
// Scan, which collects the geometry afresh.
void NavMeshWorld::ContinueRescan(bool toTheEnd) {
    std::string error;
    if (!rescan_->BakeSome(toTheEnd ? rescan_->tileCount() : kRescanTilesPerFrame, error)) {
        rescan_.reset();
        Log::Warn("navigation mesh not mended: {}; baking it whole", error);
        Scan();
        return;
    }
    if (!rescan_->done()) return;
    // Taken out of rescan_ before Apply, so that no finished plan is left behind for the next step
    // to continue.
    std::unique_ptr<NavRebake> plan = std::move(rescan_);
    if (!impl_->mesh || !plan->Apply(*impl_->mesh, tileKeys_, lastBake_)) {
        Scan();
        return;
    }
    ReplanAll();
}

// Tries to mend the mesh in place, then bakes it whole. The old mesh is gone before the whole bake
// starts, so a failure there leaves the scene with no mesh, query or crowd.
bool NavMeshWorld::Bake(const NavGeometry& geometry) {
    rescan_.reset();  // a bake of its own replaces what a rescan would have put in
    // A tiled mesh whose grid stays is mended in place: only the tiles whose floor or
    // obstacles changed (lowered walls, a new area's scenery) are baked again.
    if (impl_->mesh && impl_->query && NavMeshBuilder::Rebake(*impl_->mesh, geometry, settings, tileKeys_, &lastBake_)) {
        ReplanAll();
        return true;
    }
    // Must come before the bake: ClearMesh empties tileKeys_, which the builder fills below.
    ClearMesh();
    NavMeshPtr mesh = NavMeshBuilder::Bake(geometry, settings, &lastBake_, &tileKeys_);
    if (!mesh) {
        Log::Warn("navigation mesh not baked: {}", lastBake_.error);
        RebuildCrowd();
        return false;
    }
    impl_->mesh = std::move(mesh);
    impl_->query.reset(dtAllocNavMeshQuery());
    // The search gets at least 64 nodes, even if maxPathNodes is 0 or 10.
    if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh.get(), std::max(64, settings.maxPathNodes)))) {
        Log::Error("navigation query could not start");
        ClearMesh();
        return false;
    }
    RebuildCrowd();
    return true;
}

void NavMeshWorld::ReplanAll() {
    // Agents on a tile that was replaced are found again on the new one by the crowd's next
    // step; every agent plans its way again, as after a full bake.
    if (!impl_->crowd) return;
    // With requested_ cleared, BeforeCrowd calls RequestMove on the agent's next step, past the
    // checks that would otherwise keep the present path.
    for (auto& r : agents_)
        if (NavAgent* a = r.Get(); a && a->crowdIndex_ >= 0 && a->hasDestination()) a->requested_ = false;
}

// Also drops the tile keys and a running rescan, since both describe the mesh that goes away. The
// crowd and the query are released before the mesh because they hold plain pointers to it.
void NavMeshWorld::ClearMesh() {
    tileKeys_ = {};
    rescan_.reset();
    for (auto& r : agents_)
        if (NavAgent* a = r.Get()) a->crowdIndex_ = -1;
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
}

bool NavMeshWorld::hasMesh() const { return impl_->mesh != nullptr; }

// Makes an empty crowd on the current mesh and adds the registered agents again. Without a mesh,
// or if the crowd cannot start, there is no crowd and the agents stay at index -1.
void NavMeshWorld::RebuildCrowd() {
    impl_->crowd.reset();
    for (auto& r : agents_)
        if (NavAgent* a = r.Get()) a->crowdIndex_ = -1;
    if (!impl_->mesh) return;
    impl_->crowd.reset(dtAllocCrowd());
    // The largest agent radius the crowd is set up for: agentRadius 0.5 gives 1, 0.8 gives 1.6.
    const float maxRadius = std::max(1.f, settings.agentRadius * 2);
    if (!impl_->crowd || !impl_->crowd->init(std::max(1, settings.maxAgents), maxRadius, impl_->mesh.get())) {
        Log::Error("navigation crowd could not start");
        impl_->crowd.reset();
        return;
    }
    // One avoidance set-up of middling quality: good enough for tanks, cheap for many.
    dtObstacleAvoidanceParams p = *impl_->crowd->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    // Slot 0 is the one in use, because AddToCrowd leaves an agent's obstacleAvoidanceType at
    // zero.
    impl_->crowd->setObstacleAvoidanceParams(0, &p);
    // Agents that exist now continue on the new mesh from where they stand.
    for (auto& r : agents_) {
        NavAgent* a = r.Get();
        if (!a) continue;
        a->requested_ = false;
        a->stopped_ = false;
        a->requestPending_ = a->hasDestination();
        // A warp still waiting decides the place, or the agent would come back where it stood
        // before the warp.
        AddToCrowd(*a, a->warpPending_ ? a->warpTo_ : a->transform()->position());
    }
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------
std::optional<Vec3> NavMeshWorld::SamplePosition(const Vec3& point, float maxDistance) const {
    if (!impl_->query) return std::nullopt;
    // Half extents of a box, not a radius: with maxDistance 2 a point found towards a corner can
    // be about 3.46 away.
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    impl_->query->findNearestPoly(&point.x, ext, &impl_->filter, &ref, nearest);
    if (!ref) return std::nullopt;
    return V(nearest);
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls it tight into
// corners. Without a mesh, with an end too far from it, or when the search fails, the path comes
// back with no corners and its initial status.
NavPath NavMeshWorld::FindPath(const Vec3& from, const Vec3& to) const {
    NavPath out;
    if (!impl_->query) return out;
    dtNavMeshQuery& q = *impl_->query;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    // Narrow sideways but tall, so a start above the floor still finds it: agentHeight 2 lets the
    // box reach 4 up and down.
    const float startExt[3] = {2, settings.agentHeight + 2, 2};
    q.findNearestPoly(&from.x, startExt, &impl_->filter, &startRef, start);
    q.findNearestPoly(&to.x, kDestinationExtents, &impl_->filter, &endRef, end);
    if (!startRef || !endRef) return out;
    dtPolyRef polys[kMaxPathPolys];
    int n = 0;
    const dtStatus st = q.findPath(startRef, endRef, start, end, &impl_->filter, polys, &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return out;
    // Comparing the last polygon as well catches a chain that stops short of the goal, such as one
    // cut off at kMaxPathPolys.
    const bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[n - 1] != endRef;
    // The goal lies outside the chain here, so the end moves to the closest point of the last
    // polygon reached.
    if (partial) q.closestPointOnPoly(polys[n - 1], end, end, nullptr);
    float straight[kMaxStraight * 3];
    int ns = 0;
    q.findStraightPath(start, end, polys, n, straight, nullptr, nullptr, &ns, kMaxStraight);
    for (int i = 0; i < ns; ++i) out.corners.push_back(V(&straight[i * 3]));
    out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return out;
}

std::vector<NavLine> NavMeshWorld::DebugLines(bool mesh, bool agents) const {
    std::vector<NavLine> out;
    const Vec3 lift(0, 0.05f, 0);  // above the floor so the lines are not hidden in it
    if (mesh && impl_->mesh) {
        const dtNavMesh& m = *impl_->mesh;
        for (int t = 0; t < m.getMaxTiles(); ++t) {
            const dtMeshTile* tile = m.getTile(t);
            // The loop runs over tile slots, and an unused slot has no header.
            if (!tile || !tile->header) continue;
            for (int i = 0; i < tile->header->polyCount; ++i) {
                const dtPoly& p = tile->polys[i];
                // Off-mesh connections are stored as polygons too, but have only two vertices and
                // no outline.
                if (p.getType() != DT_POLYTYPE_GROUND) continue;
                for (int j = 0; j < p.vertCount; ++j) {
                    // An inner neighbour is stored as its index plus 1, 0 means a border, and
                    // DT_EXT_LINK marks an edge on the tile's side. For polygon 5, nei 3 means
                    // polygon 2, which has already listed the edge.
                    const unsigned short nei = p.neis[j];
                    // Shared edges inside a tile are listed once, from the lower polygon.
                    if (nei != 0 && !(nei & DT_EXT_LINK) && static_cast<int>(nei) - 1 < i) continue;
                    NavLine l;
                    l.a = V(&tile->verts[p.verts[j] * 3]) + lift;
                    l.b = V(&tile->verts[p.verts[(j + 1) % p.vertCount] * 3]) + lift;
                    l.kind = nei == 0 ? NavLine::Kind::MeshBoundary : NavLine::Kind::MeshInner;
                    out.push_back(l);
                }
            }
        }
    }
    if (agents && impl_->crowd) {
        for (auto& r : agents_) {
            const NavAgent* a = r.Get();
            if (!a || a->crowdIndex_ < 0) continue;
            const dtCrowdAgent* ag = impl_->crowd->getAgent(a->crowdIndex_);
            if (!ag || !ag->active || ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
            Vec3 prev = V(ag->npos);
            for (int c = 0; c < ag->ncorners; ++c) {
                const Vec3 cur = V(&ag->cornerVerts[c * 3]);
                out.push_back({prev + lift, cur + lift, NavLine::Kind::AgentPath});
                prev = cur;
            }
            // The crowd keeps just the next few corners. Unless the last one is flagged as the
            // end, a straight line stands for the rest of the way.
            if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
                out.push_back({prev + lift, V(ag->corridor.getTarget()) + lift, NavLine::Kind::AgentPath});
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Agents
// ---------------------------------------------------------------------------
void NavMeshWorld::Register(NavAgent* agent) {
    if (!agent) return;
    // Registering an agent twice changes nothing; a second entry would have it stepped twice a
    // frame.
    for (auto& r : agents_)
        if (r.Get() == agent) return;
    agents_.emplace_back(agent);
    agent->crowdIndex_ = -1;
    if (impl_->crowd) AddToCrowd(*agent, agent->transform()->position());
}

// Frees the crowd slot while the agent can still be reached, then drops its handle along with
// those of agents already destroyed.
void NavMeshWorld::Unregister(NavAgent* agent) {
    if (!agent) return;
    RemoveFromCrowd(*agent);
    std::erase_if(agents_, [agent](const Ref<NavAgent>& r) { return !r || r.Get() == agent; });
}

// Skips handles of destroyed agents, which stay in the list until the next Step or Unregister
// sweeps them out.
int NavMeshWorld::agentCount() const {
    int n = 0;
    for (auto& r : agents_)
        if (r) ++n;
    return n;
}

// Puts the agent on the mesh point nearest to `at` and marks its destination for a new request.
// Expects crowdIndex_ to be -1, since an older slot would be overwritten and never freed. After a
// false the agent stays outside, and Step tries again while it is enabled.
bool NavMeshWorld::AddToCrowd(NavAgent& a, const Vec3& at) {
    if (!impl_->crowd || !impl_->query) return false;
    // Radius 0.5 and height 2 with agentHeight 2 search 2 sideways and 4 up and down; radius 3
    // widens that to 6 sideways.
    const float ext[3] = {std::max(2.f, a.radius * 2), std::max(a.height, settings.agentHeight) + 2, std::max(2.f, a.radius * 2)};
    dtPolyRef ref = 0;
    float nearest[3];
    impl_->query->findNearestPoly(&at.x, ext, &impl_->filter, &ref, nearest);
    if (!ref) {
        // One warning per stay off the mesh, because Step repeats the attempt; the flag is cleared
        // when the agent gets a slot.
        if (!a.offMeshWarned_) Log::Warn("nav agent \"{}\" is not near the navigation mesh", a.gameObject()->name());
        a.offMeshWarned_ = true;
        return false;
    }
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.maxAcceleration;
    p.maxSpeed = a.maxSpeed;
    // Both ranges grow with the agent: radius 0.5 looks 6 units around for neighbours and 15 ahead
    // to shorten its path.
    p.collisionQueryRange = a.radius * 12;
    p.pathOptimizationRange = a.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    const int idx = impl_->crowd->addAgent(nearest, &p);
    if (idx < 0) {
        Log::Warn("navigation crowd is full ({} agents); raise maxAgents", settings.maxAgents);
        return false;
    }
    a.crowdIndex_ = idx;
    a.offMeshWarned_ = false;
    a.warpPending_ = false;
    // The transform's own position, not the snapped point: otherwise BeforeCrowd would take the
    // gap between them for a move by hand and add the agent again.
    a.lastWritten_ = a.transform()->position();
    a.requested_ = false;
    a.stopped_ = false;
    a.wasMoving_ = a.canMove;
    if (a.hasDestination()) a.requestPending_ = true;
    return true;
}

// Clears the path state but leaves the destination alone, so an agent added again sets out for it
// once more.
void NavMeshWorld::RemoveFromCrowd(NavAgent& a) {
    if (a.crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.requested_ = false;
    a.hasPath_ = a.pathPending_ = a.pathPartial_ = a.reachedEnd_ = false;
    a.velocity_ = Vec3(0);
}

// Needs a query, a crowd and a valid crowdIndex_. The destination is remembered as given, not as
// snapped to the mesh, so one lying off the mesh does not look moved on the next step. requested_
// is set even if no target is found, which keeps an unreachable destination from being tried every
// frame.
void NavMeshWorld::RequestMove(NavAgent& a, const Vec3& dest) {
    dtPolyRef ref = 0;
    float nearest[3];
    impl_->query->findNearestPoly(&dest.x, kDestinationExtents, &impl_->filter, &ref, nearest);
    a.lastRequested_ = dest;
    a.sinceRequest_ = 0;
    a.requested_ = true;
    a.stopped_ = false;
    if (!ref || !impl_->crowd->requestMoveTarget(a.crowdIndex_, ref, nearest)) {
        // Nowhere near the mesh: stand still and report no path.
        impl_->crowd->resetMoveTarget(a.crowdIndex_);
        a.hasPath_ = false;
    }
}

// Brings the agent's wishes into the crowd ahead of its update: a new place, a new target, a path
// request, then speed and flags. The agent must hold a slot on entry but can lose it here when its
// new place is off the mesh.
void NavMeshWorld::BeforeCrowd(NavAgent& a, float dt) {
    Transform* tr = a.transform();
    // Moved by hand (or asked to warp): start again from there.
    if (a.warpPending_ || glm::length(tr->position() - a.lastWritten_) > 1e-3f) {
        const Vec3 at = a.warpPending_ ? a.warpTo_ : tr->position();
        // Leaving and joining again discards the old path, which starts from the place the agent
        // was taken away from.
        RemoveFromCrowd(a);
        if (!AddToCrowd(a, at)) return;
    }
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.crowdIndex_);

    // A target node set through the field, or destroyed.
    if (a.target != a.lastTarget_) {
        a.lastTarget_ = a.target;
        // Losing the node ends the journey only if the node was the destination; a destination set
        // another way stays.
        a.mode_ = a.target ? NavAgent::Dest::Node : (a.mode_ == NavAgent::Dest::Node ? NavAgent::Dest::None : a.mode_);
        a.requestPending_ = a.mode_ != NavAgent::Dest::None;
    }
    if (a.mode_ == NavAgent::Dest::None) {
        if (a.requested_) impl_->crowd->resetMoveTarget(a.crowdIndex_);
        a.requested_ = false;
        a.requestPending_ = false;
        a.stopped_ = false;
    } else {
        const Vec3 dest = a.destination();
        a.sinceRequest_ += dt;
        const bool moved = glm::length(dest - a.lastRequested_) > kRequestMoveEpsilon;
        // Only a followed node is replanned unasked. With repathRate 0.5, a node that keeps moving
        // brings on at most two such requests a second.
        const bool autoRepath = a.mode_ == NavAgent::Dest::Node && moved && a.sinceRequest_ >= a.repathRate;
        if (!a.requested_) {
            RequestMove(a, dest);
            a.requestPending_ = false;
        } else if (a.requestPending_ || autoRepath) {
            // While a young search is left to finish, requestPending_ stays set, so the wish is
            // looked at again on the next step.
            const unsigned char st = ag->targetState;
            const bool searching = st == DT_CROWDAGENT_TARGET_REQUESTING || st == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                                   st == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
            const bool planned = searching || st == DT_CROWDAGENT_TARGET_VALID;
            if (!moved && planned) {
                // The path in hand (or on its way) already leads there: planning it again
                // would only throw the search away.
                a.requestPending_ = false;
            } else if (searching && a.sinceRequest_ < std::max(kMinSearchTime, a.repathRate)) {
                // A search restarted every frame never finishes and the agent walks only
                // the first few steps of each; let the running one finish first.
            } else {
                // Reached when the destination moved or the last request left no path, and no
                // search is young enough to wait for.
                RequestMove(a, dest);
                a.requestPending_ = false;
            }
        }
    }

    // Braking: an agent that may not move, or has arrived, is held with zero speed but
    // keeps its path, so it can go on the moment it is allowed to.
    const bool hold = !a.canMove || a.stopped_;
    // The crowd still has last step's maxSpeed here, so the velocities are cleared as the hold
    // begins; later steps find it already 0.
    if (hold && !(ag->params.maxSpeed == 0)) {
        for (int k = 0; k < 3; ++k) ag->vel[k] = ag->nvel[k] = ag->dvel[k] = 0;
    }
    dtCrowdAgentParams p = ag->params;
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.maxAcceleration;
    p.maxSpeed = hold ? 0 : std::max(0.f, a.maxSpeed);
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidOthers) p.updateFlags |= DT_CROWD_SEPARATION;
    // A held agent has no speed to choose a way round others with, so avoidance is switched on
    // only for one that may move.
    if (a.avoidOthers && !hold) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    impl_->crowd->updateAgentParameters(a.crowdIndex_, &p);
    a.wasMoving_ = a.canMove;
}

// Copies the crowd's result to the transform, then works out the path state, the distance left and
// whether the agent has arrived. Needs a valid slot and must follow the crowd's update.
void NavMeshWorld::AfterCrowd(NavAgent& a, float dt) {
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
    Transform* tr = a.transform();
    const Vec3 pos = V(ag->npos);
    a.velocity_ = V(ag->vel);
    // Position and turn in one set: each set walks the agent's whole model below it.
    const Vec2 flat(a.velocity_.x, a.velocity_.z);
    // Below this speed the velocity gives no steady heading, so the agent keeps its rotation.
    if (a.updateRotation && glm::length(flat) > 0.05f && dt > 0) {
        const Quat want = math::LookRotation(Vec3(flat.x, 0, flat.y));
        tr->SetPositionAndRotation(pos, math::RotateTowards(tr->rotation(), want, a.rotationSpeed * dt));
    } else {
        tr->SetPosition(pos);
    }
    // Read back from the transform rather than taken from pos, so BeforeCrowd sees a difference
    // only if something else moved the agent.
    a.lastWritten_ = tr->position();

    const unsigned char st = ag->targetState;
    a.pathPending_ = st == DT_CROWDAGENT_TARGET_REQUESTING || st == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                     st == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    const bool valid = st == DT_CROWDAGENT_TARGET_VALID;
    a.hasPath_ = valid || a.pathPending_;
    a.pathPartial_ = valid && ag->partial;
    if (a.mode_ == NavAgent::Dest::None || !a.requested_) {
        a.remaining_ = 0;
        a.reachedEnd_ = false;
        return;
    }
    if (valid) {
        // Along the corners the crowd keeps (a few ahead), then straight on to the end.
        float d = 0;
        Vec3 prev = pos;
        for (int c = 0; c < ag->ncorners; ++c) {
            const Vec3 cur = V(&ag->cornerVerts[c * 3]);
            d += glm::length(cur - prev);
            prev = cur;
        }
        if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
            d += glm::length(V(ag->corridor.getTarget()) - prev);
        a.remaining_ = d;
    } else {
        // With no path to measure, the straight distance to the wish serves as an estimate.
        a.remaining_ = glm::length(a.destination() - pos);
    }
    // Stopping and setting off use different limits so the agent does not flicker between them:
    // with endReachedDistance 0.2 it stops at 0.2 and walks again only beyond 0.7. The end of a
    // partial path counts as arrival too, since pathPartial_ is not asked.
    a.reachedEnd_ = valid && a.remaining_ <= a.endReachedDistance;
    if (a.reachedEnd_ && !a.stopped_) {
        a.stopped_ = true;  // held still from the next step on
        dtCrowdAgent* e = impl_->crowd->getEditableAgent(a.crowdIndex_);
        for (int k = 0; k < 3; ++k) e->vel[k] = e->nvel[k] = e->dvel[k] = 0;
        a.velocity_ = Vec3(0);
    } else if (a.stopped_ && a.remaining_ > a.endReachedDistance + 0.5f) {
        a.stopped_ = false;  // pushed off the spot by others: walk back
    }
    // Between the two limits the distance test fails, yet a stopped agent still counts as arrived.
    if (a.stopped_) a.reachedEnd_ = true;
}

void NavMeshWorld::Step(float dt) {
    std::erase_if(agents_, [](const Ref<NavAgent>& r) { return !r; });
    // Comes before the crowd is looked at, because finishing a rescan can replace the crowd or
    // leave none. It also goes on while dt is 0.
    if (rescan_) ContinueRescan(false);
    if (!impl_->crowd || dt <= 0) return;
    // Snapshot: an agent's step never adds or removes agents, but be safe with handles.
    std::vector<NavAgent*> live;
    live.reserve(agents_.size());
    for (auto& r : agents_) {
        NavAgent* a = r.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        if (a->crowdIndex_ < 0 && !AddToCrowd(*a, a->warpPending_ ? a->warpTo_ : a->transform()->position())) continue;
        BeforeCrowd(*a, dt);
        // BeforeCrowd may have lost the slot, and AfterCrowd looks the agent up by its index.
        if (a->crowdIndex_ >= 0) live.push_back(a);
    }
    // One update for all agents, after every wish is in, so they react to each other within the
    // same step.
    impl_->crowd->update(dt, nullptr);
    for (NavAgent* a : live) AfterCrowd(*a, dt);
}

}  // namespace engine
