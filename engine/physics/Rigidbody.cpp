/*
 * Routes calls on a Rigidbody to the Bullet body held by its record, falling back to plain fields
 * or the Transform while there is none. Velocity changes and impulses act on Bullet at once, while
 * forces, torques and Move requests are only stored in the record. OnEnable and OnDisable add the
 * body to the scene's PhysicsWorld and remove it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

using namespace detail;

namespace {
// Null both without a record and when the record has no Bullet body yet, so callers need one test.
btRigidBody* BodyOf(const Rigidbody& rb, BodyRec* rec) {
    (void)rb;
    return rec ? rec->body.get() : nullptr;
}
}  // namespace

Vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = BodyOf(*this, rec_)) return FromBt(b->getLinearVelocity());
    return velocity_;
}

// The field keeps the full value, while Bullet gets it scaled by the linear factor: with factor
// (1, 0, 1), a v of (3, 5, 2) reaches Bullet as (3, 0, 2), which velocity() then returns.
void Rigidbody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    if (btRigidBody* b = BodyOf(*this, rec_); b && !rec_->builtKinematic) {
        b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
        // Setting a velocity does not wake a sleeping Bullet body, so without this it would not
        // move.
        b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = BodyOf(*this, rec_)) return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    if (btRigidBody* b = BodyOf(*this, rec_); b && !rec_->builtKinematic) {
        b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
        b->activate(true);
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic) return;  // nothing pushes a kinematic body
    // The floor keeps the impulse division finite when mass is zero.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
    case ForceMode::Force:
        if (rec_) rec_->force += force;
        break;
    case ForceMode::Acceleration:
        // Stored as a force, so mass is multiplied in: acceleration 3 on mass 2 adds 6.
        if (rec_) rec_->force += force * m;
        break;
    // Builds on the current velocity, so repeated impulses add up, even without a record.
    case ForceMode::Impulse: SetVelocity(velocity() + force / m); break;
    case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* b = BodyOf(*this, rec_);
    switch (mode) {
    case ForceMode::Force:
        if (rec_) rec_->torque += torque;
        break;
    case ForceMode::Acceleration:
        if (rec_) rec_->torque += torque * std::max(mass, 1e-4f);
        break;
    // The resulting spin depends on the inertia Bullet holds, so without a body the impulse is
    // dropped.
    case ForceMode::Impulse:
        if (b) {
            b->applyTorqueImpulse(ToBt(torque));
            b->activate(true);
        }
        break;
    case ForceMode::VelocityChange: SetAngularVelocity(angularVelocity() + torque); break;
    }
}

// A later call replaces a request still waiting in the record.
void Rigidbody::MovePosition(const Vec3& position) {
    if (!rec_) return transform()->SetPosition(position);
    rec_->hasMovePosition = true;
    rec_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (!rec_) return transform()->SetRotation(rotation);
    rec_->hasMoveRotation = true;
    rec_->moveRotation = rotation;
}

// Without a scene or record nothing is tested for hits, and the whole delta counts as travelled.
Vec3 Rigidbody::SweepMove(const Vec3& delta) {
    Scene* s = scene();
    if (!s || !rec_) {
        transform()->SetPosition(transform()->position() + delta);
        return delta;
    }
    return s->GetSystem<PhysicsWorld>().SweepBody(this, delta);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BodyOf(*this, rec_);
    // A body built as kinematic never reports sleeping.
    return b && !rec_->builtKinematic && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BodyOf(*this, rec_)) b->activate(true);
}

void Rigidbody::OnEnable() {
    if (Scene* s = scene()) s->GetSystem<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (Scene* s = scene())
        if (auto* w = s->FindSystem<PhysicsWorld>()) w->RemoveBody(this);
}

void Rigidbody::Reflect(Fields<Rigidbody>& f) {
    f("mass", &Rigidbody::mass);
    f("drag", &Rigidbody::drag);
    f("angularDrag", &Rigidbody::angularDrag);
    f("useGravity", &Rigidbody::useGravity);
    f("isKinematic", &Rigidbody::isKinematic);
    // A number, one name ("FreezeRotation") or a list of names to combine.
    f.Custom("constraints", [](Rigidbody& rb, const Json& j, LoadContext& ctx) {
        // Adds one entry's bits to out; an unknown name is reported and adds none.
        auto one = [&](const Json& v, int& out) {
            if (v.is_number_integer()) {
                out |= v.get<int>();
            } else if (v.is_string()) {
                auto e = ParseEnum<RigidbodyConstraints>(v.get<std::string>());
                if (!e) return ctx.Error("unknown constraint \"" + v.get<std::string>() + "\"");
                out |= int(*e);
            } else {
                ctx.Error("expected a constraint name or number");
            }
        };
        // Entries are OR-ed, so [1, 4] gives 5 and an empty list clears the constraints.
        int bits = 0;
        if (j.is_array())
            for (auto& v : j) one(v, bits);
        else
            one(j, bits);
        rb.constraints = bits;
    });
}

}  // namespace engine
