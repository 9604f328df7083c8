#pragma once
// A route through anchor points, joined by cubic Bezier segments whose control points are
// placed automatically so the route runs smoothly through every anchor. The anchors are
// the object's child nodes (in child order) when it has any and `useChildren` is set,
// otherwise the `points` list; both are relative to the path's own object, so moving the
// object moves the whole route.
//
// Queries work in world space and by distance along the route: point, direction and
// rotation at a distance under an end-of-path mode, the total length, and the distance
// whose point lies closest to a world position. Listeners hear when the shape changes
// (anchors edited, moved or re-parented), so followers can re-attach to the new shape.
#include "engine/path/BezierCurve.h"
#include "engine/path/EndOfPathMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

#include <functional>
#include <vector>

namespace engine {

class BezierPath : public Component {
public:
    // --- editor values ---
    std::vector<Vec3> points;    // local anchors, used when no child nodes supply them
    bool closed = false;         // the last anchor joins back to the first
    bool useChildren = true;     // child nodes, when present, are the anchors
    // Length of each automatic control handle as a fraction of the distance to the
    // neighbouring anchor. 0.36 keeps 6 to 12 evenly spaced anchors on a circle within
    // half a percent of its radius (4 anchors come out about 2% flat).
    float controlSpacing = 0.36f;

    static void Reflect(Fields<BezierPath>& f) {
        f("points", &BezierPath::points);
        f("closed", &BezierPath::closed);
        f("useChildren", &BezierPath::useChildren);
        f("controlSpacing", &BezierPath::controlSpacing);
    }

    // --- editing (each notifies the listeners) ---
    void SetPoints(std::vector<Vec3> localPoints);
    void SetClosed(bool isClosed);
    // World-space anchors (converted to the object's local space).
    void SetWorldPoints(const std::vector<Vec3>& worldPoints);
    // Call after editing `points` or `closed` directly.
    void NotifyChanged();

    // --- change notification ---
    int AddChangedListener(std::function<void()> fn);
    void RemoveChangedListener(int id);

    // --- queries (world space) ---
    float length() const;
    int anchorCount() const;
    int segmentCount() const;
    BezierCurve Segment(int index) const;  // world space
    Vec3 GetPointAtDistance(float distance, EndOfPathMode mode = EndOfPathMode::Loop) const;
    // Unit tangent in the direction of increasing distance.
    Vec3 GetDirectionAtDistance(float distance, EndOfPathMode mode = EndOfPathMode::Loop) const;
    // Looks along the tangent with world up as up.
    Quat GetRotationAtDistance(float distance, EndOfPathMode mode = EndOfPathMode::Loop) const;
    float GetClosestDistanceAlongPath(const Vec3& worldPoint) const;
    Vec3 GetClosestPointOnPath(const Vec3& worldPoint) const;
    // World-space polyline of the route (debug drawing).
    std::vector<Vec3> Polyline() const;

    // Child anchors may be moved by anything; a change is noticed here once a frame.
    void Update() override;

private:
    struct Sample {
        int segment;
        float t;
        float distance;  // from the start of the route
        Vec3 point;
    };
    std::vector<Vec3> CurrentAnchors() const;
    bool Refresh() const;  // true when the anchors changed since the last build
    void Rebuild() const;
    const Sample* Locate(float folded, float& t) const;  // t on that sample's segment
    void Notify();

    mutable std::vector<Vec3> anchors_;   // local anchors of the last build
    mutable bool anchorsValid_ = false;
    mutable bool builtClosed_ = false;
    mutable float builtSpacing_ = 0;
    mutable uint32_t builtVersion_ = 0;
    mutable bool worldValid_ = false;
    mutable std::vector<BezierCurve> segments_;  // world space
    mutable std::vector<Sample> samples_;
    mutable float length_ = 0;
    mutable bool pendingNotify_ = false;  // a query noticed a change; tell the listeners

    struct Listener { int id; std::function<void()> fn; };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
