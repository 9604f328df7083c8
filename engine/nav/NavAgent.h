#pragma once
// A path-finding agent: walks its object over the scene's navigation mesh toward a
// destination (a node that may move, or a point), steering around other agents. The
// game only says where to go, whether it may move, when to re-plan, and asks whether it
// has arrived; speed and turning are the agent's own values.
//
// The agent is simulated by the scene's NavMeshWorld once per frame, after the updates
// and routines; it then writes its object's position (height taken from the mesh) and,
// with `updateRotation`, turns the object toward where it is going. Moving the object
// by hand puts the agent there (the nearest point of the mesh) on the next frame.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine {

class NavMeshWorld;

class NavAgent : public Component {
public:
    // --- editor values ---
    float maxSpeed = 3.5f;           // units per second
    float maxAcceleration = 8;       // units per second squared
    float rotationSpeed = 360;       // degrees per second the object turns toward its velocity
    float endReachedDistance = 0.2f; // stops this far from the end of its path
    float radius = 0.5f;             // for steering around other agents
    float height = 2;
    bool canMove = true;             // false: keeps its path but stands still
    bool updateRotation = true;
    bool avoidOthers = true;         // steer around other agents
    float repathRate = 0.5f;         // seconds between automatic re-plans toward a moving node
    Ref<Transform> target;           // destination node; when empty, the destination point is used

    static void Reflect(Fields<NavAgent>& f) {
        f("maxSpeed", &NavAgent::maxSpeed);
        f("maxAcceleration", &NavAgent::maxAcceleration);
        f("rotationSpeed", &NavAgent::rotationSpeed);
        f("endReachedDistance", &NavAgent::endReachedDistance);
        f("radius", &NavAgent::radius);
        f("height", &NavAgent::height);
        f("canMove", &NavAgent::canMove);
        f("updateRotation", &NavAgent::updateRotation);
        f("avoidOthers", &NavAgent::avoidOthers);
        f("repathRate", &NavAgent::repathRate);
        f("target", &NavAgent::target);
    }

    // --- destination ---
    void SetTarget(Transform* node);          // follow a node (null = no destination)
    void SetDestination(const Vec3& point);   // a fixed point; clears the target node
    void ClearDestination();                  // stop and forget the destination
    bool hasDestination() const;
    Vec3 destination() const;                 // the node's position or the point
    // Plan a new path to the current destination on the next simulation step, instead of
    // waiting for the automatic re-plan. Safe to call every frame: a destination that has
    // not moved keeps the path in hand, and a search still running is let finish first.
    void SearchPath();
    // Places the agent on the mesh at `position` at once (no walking).
    void Warp(const Vec3& position);

    // --- state ---
    // True when the agent stands at the end of its current path (within
    // endReachedDistance). That end is the closest reachable point when the destination
    // itself cannot be reached.
    bool reachedEndOfPath() const { return reachedEnd_; }
    // True when it stands within endReachedDistance of the destination itself.
    bool reachedDestination() const;
    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    // The path found leads only part of the way (the destination is cut off).
    bool pathPartial() const { return pathPartial_; }
    float remainingDistance() const { return remaining_; }
    Vec3 velocity() const { return velocity_; }
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    enum class Dest { None, Point, Node };
    Dest mode_ = Dest::None;
    Vec3 point_{0};
    bool requestPending_ = false;   // SearchPath or a new destination since the last step
    bool warpPending_ = false;
    Vec3 warpTo_{0};
    // Filled by the world each step.
    int crowdIndex_ = -1;
    Vec3 lastWritten_{0};
    Vec3 lastRequested_{0};
    float sinceRequest_ = 0;
    bool requested_ = false;        // the crowd holds a move request for the destination
    bool stopped_ = false;          // arrived: held still until the destination changes
    bool wasMoving_ = true;         // canMove as of the last step
    bool reachedEnd_ = false;
    bool pathPending_ = false;
    bool hasPath_ = false;
    bool pathPartial_ = false;
    float remaining_ = 0;
    Vec3 velocity_{0};
    bool offMeshWarned_ = false;    // logged once that it stands off the mesh
    Ref<Transform> lastTarget_;     // notices a target swapped through the field
};

}  // namespace engine
