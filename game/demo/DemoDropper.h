#pragma once
// Lifts the rigid body on its object back to where it started every few seconds and lets
// it fall again with a little tumble, so a landing can be watched on a loop.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class DemoDropper : public engine::Component {
public:
    float interval = 4;  // seconds between drops
    float spin = 2;      // radians per second of tumble given at each drop

    static void Reflect(engine::Fields<DemoDropper>& f) {
        f("interval", &DemoDropper::interval);
        f("spin", &DemoDropper::spin);
    }

    void Start() override;
    void Update() override;
    int dropCount() const { return drops_; }

private:
    void Drop();
    engine::Vec3 startPosition_{0};
    engine::Quat startRotation_{1, 0, 0, 0};
    float sinceDrop_ = 0;
    int drops_ = 0;
};

}  // namespace game
