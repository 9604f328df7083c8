#include "game/demo/DemoDropper.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace game {

void DemoDropper::Start() {
    startPosition_ = transform()->position();
    startRotation_ = transform()->rotation();
}

void DemoDropper::Update() {
    sinceDrop_ += engine::Time::deltaTime();
    // Never faster than the body can fall and settle a little.
    if (sinceDrop_ < std::max(0.5f, interval)) return;
    Drop();
}

void DemoDropper::Drop() {
    sinceDrop_ = 0;
    ++drops_;
    // Setting the transform teleports a dynamic body; its old motion must not carry over.
    transform()->SetPosition(startPosition_);
    transform()->SetRotation(startRotation_);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vec3(0));
        // Alternate the tumble so no two landings look the same.
        const float s = (drops_ % 2 == 0) ? spin : -spin;
        body->SetAngularVelocity(engine::Vec3(s, 0, 0.5f * s));
        body->WakeUp();
    }
}

}  // namespace game
