#pragma once
// Sends the navigation agent on its object back and forth between two markers, resting
// a moment at each, so path-finding around obstacles can be watched on a loop.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

namespace game {

class DemoPatrol : public engine::Component {
public:
    engine::Ref<engine::Transform> markerA;
    engine::Ref<engine::Transform> markerB;
    float rest = 0.8f;  // seconds spent at a marker before turning back

    static void Reflect(engine::Fields<DemoPatrol>& f) {
        f("markerA", &DemoPatrol::markerA);
        f("markerB", &DemoPatrol::markerB);
        f("rest", &DemoPatrol::rest);
    }

    void Start() override;
    void Update() override;
    // The marker it is walking to or resting at (empty without markers).
    engine::Transform* currentMarker() const { return headingToB_ ? markerB.Get() : markerA.Get(); }
    int legsDone() const { return legs_; }

private:
    void Head(bool toB);
    bool headingToB_ = false;
    float resting_ = -1;  // seconds rested at the current marker; below 0 while walking
    int legs_ = 0;
};

}  // namespace game
