#pragma once
// Moves its object along a BezierPath at a steady speed. Shots on curved paths and
// scripted movers use it; the path may be set in the template or handed over at run
// time with SetPath. When the path's shape changes the follower re-attaches at the
// distance closest to where it stands, so it never jumps.
#include "engine/path/BezierPath.h"
#include "engine/path/EndOfPathMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

class PathFollower : public Component {
public:
    Ref<BezierPath> path;
    float speed = 5;                       // units per second along the path
    EndOfPathMode endOfPathMode = EndOfPathMode::Loop;
    float distanceTravelled = 0;
    bool alignRotation = true;             // face along the path
    // On a Reverse leg back toward the start, face the way of travel instead of the path.
    bool faceTravelDirection = true;

    static void Reflect(Fields<PathFollower>& f) {
        f("path", &PathFollower::path);
        f("speed", &PathFollower::speed);
        f("endOfPathMode", &PathFollower::endOfPathMode);
        f("distanceTravelled", &PathFollower::distanceTravelled);
        f("alignRotation", &PathFollower::alignRotation);
        f("faceTravelDirection", &PathFollower::faceTravelDirection);
    }

    // Follows `p` from its start (distance 0) and places the object there at once.
    void SetPath(BezierPath* p);
    // True once a Stop path has been run to its end (or to its start when going back).
    bool reachedEnd() const;
    // Places the object at `distanceTravelled` now (also done every frame).
    void Apply();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnPathChanged();

    Ref<BezierPath> subscribed_;
    int listenerId_ = 0;
};

}  // namespace engine
