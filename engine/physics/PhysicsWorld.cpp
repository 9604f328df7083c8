#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace detail;

namespace {
bool Near(float a, float b) { return std::abs(a - b) <= 1e-6f; }
bool Near(const Vec3& a, const Vec3& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

bool SameDims(const ShapeGeometry& a, const ShapeGeometry& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
    case ShapeType::Box: return Near(a.halfExtents, b.halfExtents);
    case ShapeType::Sphere: return Near(a.radius, b.radius);
    case ShapeType::Capsule: return Near(a.radius, b.radius) && Near(a.halfSegment, b.halfSegment) && a.axis == b.axis;
    }
    return false;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeGeometry& g) {
    constexpr float kMin = 1e-3f;  // Bullet cannot handle shapes of no size
    switch (g.type) {
    case ShapeType::Box: {
        Vec3 h = glm::max(g.halfExtents, Vec3(kMin));
        auto box = std::make_unique<btBoxShape>(ToBt(h));
        // The margin lies inside a box; keep it small against thin boxes (walls, floors).
        box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
        return box;
    }
    case ShapeType::Sphere: return std::make_unique<btSphereShape>(std::max(g.radius, kMin));
    case ShapeType::Capsule: {
        float r = std::max(g.radius, kMin), h = 2 * g.halfSegment;
        if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    }
    return nullptr;
}

btVector3 LinearFactor(int c) {
    return {(c & FreezePositionX) ? 0.f : 1.f, (c & FreezePositionY) ? 0.f : 1.f, (c & FreezePositionZ) ? 0.f : 1.f};
}
btVector3 AngularFactor(int c) {
    return {(c & FreezeRotationX) ? 0.f : 1.f, (c & FreezeRotationY) ? 0.f : 1.f, (c & FreezeRotationZ) ? 0.f : 1.f};
}

btTransform BodyPose(Rigidbody* rb) { return Pose(rb->transform()->position(), rb->transform()->rotation()); }
}  // namespace

// ---------------------------------------------------------------------------
// Pair rules
// ---------------------------------------------------------------------------
// Trigger pairs never reach Bullet's narrow phase: they need a yes or no, not contact
// points, and GatherTriggers answers that far more cheaply.
bool FilteredDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    return !PhysicsWorld::Impl::IsTrigger(a) && !PhysicsWorld::Impl::IsTrigger(b) && world_->ShouldPair(a, b);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return world_->ShouldPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                              static_cast<const btCollisionObject*>(b->m_clientObject));
}

// Two Bullet objects are tested against each other when:
//   - they belong to different bodies (a body's triggers never see the body itself),
//   - their layers collide in the matrix, and
//   - either one is a trigger (triggers see everything, static colliders included), or
//     both are solid and at least one is a body (static against static never touches).
// A body without solid colliders (a bullet with only a trigger) has no compound to test.
bool PhysicsWorld::Impl::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side { const BodyRec* body = nullptr; bool trigger = false, isBody = false; int layer = 0; };
    auto side = [](const btCollisionObject* o, Side& s) {
        if (o->getUserIndex() == kBodyObject) {
            auto* br = static_cast<const BodyRec*>(o->getUserPointer());
            if (br->solids.empty()) return false;
            s.body = br;
            s.isBody = true;
            s.layer = br->builtLayer;
        } else if (o->getUserIndex() == kColliderObject) {
            auto* cr = static_cast<const ColliderRec*>(o->getUserPointer());
            s.body = cr->owner;
            s.trigger = cr->builtTrigger;
            s.layer = cr->builtLayer;
        } else {
            return false;  // a query's own probe
        }
        return true;
    };
    Side sa, sb;
    if (!side(a, sa) || !side(b, sb)) return false;
    if (sa.body && sa.body == sb.body) return false;
    if (!Physics::LayersCollide(sa.layer, sb.layer)) return false;
    if (sa.trigger || sb.trigger) return true;
    return sa.isBody || sb.isBody;
}

ColliderRec* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<BodyRec*>(o->getUserPointer());
    if (childIndex >= 0 && childIndex < int(b->solids.size())) return b->solids[size_t(childIndex)];
    return b->solids.size() == 1 ? b->solids[0] : nullptr;
}

int PhysicsWorld::Impl::LayerOf(const btCollisionObject* o) const {
    if (o->getUserIndex() == kColliderObject) return static_cast<const ColliderRec*>(o->getUserPointer())->builtLayer;
    if (o->getUserIndex() == kBodyObject) return static_cast<const BodyRec*>(o->getUserPointer())->builtLayer;
    return 0;
}

// ---------------------------------------------------------------------------
// Life
// ---------------------------------------------------------------------------
PhysicsWorld::Impl::Impl(Scene& s)
    : scene(s), dispatcher(&config, this), world(&dispatcher, &broadphase, &solver, &config), filter(this) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static and trigger objects only move when code moves them; their bounds are
    // refreshed then, not every step.
    world.setForceUpdateAllAabbs(false);
    // Broadphase boxes stretched ahead along each object's motion: bullets and tanks
    // cross a box less often, and every crossing is a tree update and a pair search.
    broadphase.m_prediction = 1;
    // Box against box through the general convex test as well: it reports near contacts
    // like every other pair, so a box resting against a box wall stays in contact.
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           config.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE));
    layerVersion = Physics::LayerMatrixVersion();
}

PhysicsWorld::Impl::~Impl() {
    contacts.Clear();
    for (auto& b : bodies) {
        if (b->body) world.removeRigidBody(b->body.get());
        if (Rigidbody* rb = b->rb.Get()) PhysicsAccess::Rec(*rb) = nullptr;
    }
    for (auto& c : colliders) {
        if (c->object) world.removeCollisionObject(c->object.get());
        if (Collider* col = c->collider.Get()) PhysicsAccess::Rec(*col) = nullptr;
    }
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }
void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->world.setGravity(ToBt(g));
    // Bodies take the world's gravity when added; hand the new one to those using it.
    for (auto& b : impl_->bodies)
        if (b->body && b->dynamic() && b->builtGravity) {
            b->body->setGravity(ToBt(g));
            b->body->activate(true);
        }
}

size_t PhysicsWorld::OpenContactCount() const { return impl_->contacts.OpenCount(); }

// ---------------------------------------------------------------------------
// Registration (components call these from OnEnable/OnDisable)
// ---------------------------------------------------------------------------
void PhysicsWorld::AddCollider(Collider* c) {
    if (PhysicsAccess::Rec(*c)) return;
    auto r = std::make_unique<ColliderRec>();
    r->collider.Reset(c);
    r->id = c->GetInstanceID();
    r->serial = impl_->nextSerial++;
    PhysicsAccess::Rec(*c) = r.get();
    impl_->freshColliders.push_back(r.get());
    impl_->colliders.push_back(std::move(r));
    c->transform()->SetWatched(true);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    Impl& I = *impl_;
    ColliderRec* r = PhysicsAccess::Rec(*c);
    if (!r) return;
    PhysicsAccess::Rec(*c) = nullptr;
    std::erase(I.freshColliders, r);
    if (r->object) I.world.removeCollisionObject(r->object.get());
    BodyRec* owner = r->solidChild() ? r->owner : nullptr;
    auto it = std::find_if(I.colliders.begin(), I.colliders.end(), [r](auto& p) { return p.get() == r; });
    std::unique_ptr<ColliderRec> keep = std::move(*it);
    I.colliders.erase(it);
    // The body's compound must not keep a child that maps to nothing.
    if (owner) I.RebuildBody(*owner);
    keep.reset();
    I.retiredShapes.clear();
    I.contacts.ColliderGone(c);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (PhysicsAccess::Rec(*rb)) return;
    auto b = std::make_unique<BodyRec>();
    b->rb.Reset(rb);
    b->id = rb->GetInstanceID();
    PhysicsAccess::Rec(*rb) = b.get();
    // Colliders already mirrored below it now belong to it: only a full sync finds them all.
    // Its own new colliders (the usual case: a bullet, a drop) are fresh like the body.
    Impl& I = *impl_;
    std::vector<Collider*>& below = I.scratchColliders;
    below.clear();
    rb->gameObject()->GetComponentsInChildren<Collider>(below, true);
    for (Collider* c : below)
        if (ColliderRec* r = PhysicsAccess::Rec(*c); r && std::find(I.freshColliders.begin(), I.freshColliders.end(), r) == I.freshColliders.end())
            I.structureDirty = true;
    I.freshBodies.push_back(b.get());
    I.bodies.push_back(std::move(b));
    rb->transform()->SetWatched(true);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    Impl& I = *impl_;
    BodyRec* b = PhysicsAccess::Rec(*rb);
    if (!b) return;
    PhysicsAccess::Rec(*rb) = nullptr;
    if (b->body) {
        // Kept on the component, so a body switched off and on again keeps moving.
        PhysicsAccess::Velocity(*rb) = FromBt(b->body->getLinearVelocity());
        PhysicsAccess::AngularVelocity(*rb) = FromBt(b->body->getAngularVelocity());
    }
    I.DropBody(*b);
    std::erase(I.freshBodies, b);
    auto it = std::find_if(I.bodies.begin(), I.bodies.end(), [b](auto& p) { return p.get() == b; });
    I.bodies.erase(it);
}

void PhysicsWorld::Impl::DropBody(BodyRec& b) {
    if (b.body) world.removeRigidBody(b.body.get());
    // Its colliders are rebuilt at the next sync: static, or part of a body further up.
    for (auto& c : colliders) {
        if (c->owner != &b) continue;
        if (c->object) {
            world.removeCollisionObject(c->object.get());
            c->object.reset();
        }
        c->owner = nullptr;
        c->childIndex = -1;
        c->needsBuild = true;
        if (std::find(freshColliders.begin(), freshColliders.end(), c.get()) == freshColliders.end()) freshColliders.push_back(c.get());
    }
    b.solids.clear();
    b.body.reset();
    b.compound.reset();
}

BodyRec* PhysicsWorld::Impl::OwnerOf(Collider* c) const {
    Rigidbody* rb = c->gameObject()->GetComponentInParent<Rigidbody>();
    return rb ? PhysicsAccess::Rec(*rb) : nullptr;
}

// ---------------------------------------------------------------------------
// Mirroring the scene into Bullet
// ---------------------------------------------------------------------------
void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::Impl::Sync() {
    fullSyncFrame = Time::frameCount();
    scene.TakeWatchedMoves();  // everything is looked at below
    freshColliders.clear();
    freshBodies.clear();
    for (auto& r : colliders) SyncCollider(*r);
    structureDirty = false;
    pushedThisSync = false;
    for (auto& b : bodies) SyncBody(*b);
    if (KeepKinematicOut()) {
        // The corrected nodes carry bodies and shapes mirrored a moment ago: mirror again.
        for (auto& b : bodies) SyncBody(*b);
        for (auto& b : bodies) b->movedByCode = false;
        pushedThisSync = true;
    }
    // A pushed body moved its own sensors and child shapes after they were mirrored.
    if (pushedThisSync)
        for (auto& r : colliders)
            if (r->owner && r->object) SyncCollider(*r);
    retiredShapes.clear();
    if (layerVersion != Physics::LayerMatrixVersion()) {
        // The matrix changed: drop every pair and let the filter decide again.
        layerVersion = Physics::LayerMatrixVersion();
        matrixChangedAtStep = stepIndex;
        auto& objs = world.getCollisionObjectArray();
        for (int i = 0; i < objs.size(); ++i) world.refreshBroadphaseProxy(objs[i]);
    }
}

void PhysicsWorld::Impl::SyncForQuery() {
    if (structureDirty || inStep || fullSyncFrame != Time::frameCount() || layerVersion != Physics::LayerMatrixVersion())
        return Sync();
    SyncMoved();
}

void PhysicsWorld::Impl::SyncMoved() {
    // The nodes logged since the last sync: their colliders first, then their bodies, as
    // the full sync does. Returns the bodies it synced.
    auto syncLogged = [this]() -> std::vector<BodyRec*>& {
        const std::vector<Transform*> moved = scene.TakeWatchedMoves();
        scratchBodies.clear();
        for (Transform* t : moved) {
            scratchColliders.clear();
            t->gameObject()->GetComponents<Collider>(scratchColliders);
            for (Collider* c : scratchColliders)
                if (ColliderRec* r = PhysicsAccess::Rec(*c)) SyncCollider(*r);
            if (auto* rb = t->gameObject()->GetComponent<Rigidbody>())
                if (BodyRec* b = PhysicsAccess::Rec(*rb)) scratchBodies.push_back(b);
        }
        SyncFresh(scratchBodies);
        std::sort(scratchBodies.begin(), scratchBodies.end());
        scratchBodies.erase(std::unique(scratchBodies.begin(), scratchBodies.end()), scratchBodies.end());
        for (BodyRec* b : scratchBodies) SyncBody(*b);
        return scratchBodies;
    };
    pushedThisSync = false;
    bool kept = false;
    for (BodyRec* b : syncLogged()) kept |= KeepKinematicOut(*b);
    // Bodies put back beside walls (and pushed dynamic bodies) moved their nodes again, and
    // with them their sensors and child shapes: mirror those moves too.
    if (kept || pushedThisSync)
        for (BodyRec* b : syncLogged()) b->movedByCode = false;
    pushedThisSync = false;
    retiredShapes.clear();
}

void PhysicsWorld::Impl::SyncFresh(std::vector<BodyRec*>& touched) {
    // Swapped out first: syncing may not add records, but keep the loop safe if it does.
    std::vector<ColliderRec*> cols;
    std::vector<BodyRec*> bods;
    cols.swap(freshColliders);
    bods.swap(freshBodies);
    for (ColliderRec* r : cols) {
        SyncCollider(*r);
        if (r->owner) touched.push_back(r->owner);
    }
    touched.insert(touched.end(), bods.begin(), bods.end());
}

void PhysicsWorld::Impl::SyncCollider(ColliderRec& r) {
    Collider* c = r.collider.Get();
    if (!c) return;
    const uint32_t version = c->transform()->worldVersion();
    const bool moved = version != r.seenVersion;
    BodyRec* owner = (structureDirty || moved || r.needsBuild) ? OwnerOf(c) : r.owner;
    // Most colliders stand still between syncs: their dimensions are all there is to check.
    const bool fullGeometry = moved || r.needsBuild;
    ShapeGeometry g;
    if (fullGeometry) {
        g = c->Geometry();
    } else {
        if (r.scaleVersion != version) {
            r.absScale = glm::abs(c->transform()->lossyScale());
            r.scaleVersion = version;
        }
        PhysicsAccess::FillLocalShape(*c, g, r.absScale);
    }
    const int layer = c->gameObject()->layer();
    const bool changed = r.needsBuild || owner != r.owner || c->isTrigger != r.builtTrigger || !Near(c->center, r.builtCenter) ||
                         !SameDims(g, r.built);
    if (changed) {
        if (!fullGeometry) g = c->Geometry();
        if (r.solidChild()) r.owner->dirty = true;  // leaves that compound
        if (r.object) {
            world.removeCollisionObject(r.object.get());
            r.object.reset();
        }
        if (r.shape) retiredShapes.push_back(std::move(r.shape));
        r.childIndex = -1;
        r.owner = owner;
        r.built = g;
        r.builtTrigger = c->isTrigger;
        r.builtCenter = c->center;
        r.builtLayer = layer;
        r.shape = MakeShape(g);
        r.needsBuild = false;
        r.seenVersion = version;
        r.movedAtStep = stepIndex;
        if (owner && !r.builtTrigger)
            owner->dirty = true;  // joins the compound when the body is rebuilt below
        else
            BuildOwnObject(r, g);
        return;
    }
    if (layer != r.builtLayer) {
        r.builtLayer = layer;
        r.movedAtStep = stepIndex;
        if (r.object) world.refreshBroadphaseProxy(r.object.get());
    }
    if (!moved) return;
    r.seenVersion = version;
    r.movedAtStep = stepIndex;
    if (r.object) {
        r.object->setWorldTransform(Pose(g.position, g.rotation));
        world.updateSingleAabb(r.object.get());
    } else if (r.solidChild() && !r.owner->dirty && r.owner->compound) {
        // A collider on a child object may move against its body (a turning turret).
        Rigidbody* rb = r.owner->rb.Get();
        if (!rb || rb->gameObject() == c->gameObject()) return;
        btTransform local = BodyPose(rb).inverse() * Pose(g.position, g.rotation);
        const btTransform& old = r.owner->compound->getChildTransform(r.childIndex);
        if ((local.getOrigin() - old.getOrigin()).length2() > 1e-10f ||
            std::abs(std::abs(local.getRotation().dot(old.getRotation())) - 1) > 1e-7f) {
            r.owner->compound->updateChildTransform(r.childIndex, local, true);
            world.updateSingleAabb(r.owner->body.get());
        }
    }
}

void PhysicsWorld::Impl::BuildOwnObject(ColliderRec& r, const ShapeGeometry& g) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(r.shape.get());
    o->setWorldTransform(Pose(g.position, g.rotation));
    o->setUserPointer(&r);
    o->setUserIndex(kColliderObject);
    o->setFriction(0.6f);
    int flags = r.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (r.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Never simulated: only moved by code, which refreshes the bounds itself.
    o->forceActivationState(ISLAND_SLEEPING);
    r.object = std::move(o);
}

void PhysicsWorld::Impl::SyncBody(BodyRec& b) {
    Rigidbody* rb = b.rb.Get();
    if (!rb) return;
    Transform* t = rb->transform();
    if (b.hasMovePosition) t->SetPosition(b.movePosition);
    if (b.hasMoveRotation) t->SetRotation(b.moveRotation);
    b.hasMovePosition = b.hasMoveRotation = false;
    const float mass = rb->isKinematic ? 0 : std::max(rb->mass, 1e-4f);
    if (!b.body || !Near(mass, b.builtMass) || rb->isKinematic != b.builtKinematic || rb->useGravity != b.builtGravity ||
        rb->constraints != b.builtConstraints || rb->gameObject()->layer() != b.builtLayer)
        b.dirty = true;
    if (b.dirty) return RebuildBody(b);
    const uint32_t version = t->worldVersion();
    if (version == b.seenVersion) return;
    // Code moved it: a kinematic body goes there during the step (and gets the velocity
    // of that move); a dynamic body is placed there at once, keeping its velocity, and
    // pushed out of the walls it was moved into.
    const Vec3 from = FromBt(b.body->getWorldTransform().getOrigin());
    btTransform pose = BodyPose(rb);
    b.body->setWorldTransform(pose);
    b.seenVersion = version;
    if (b.builtKinematic) {
        // A body with no solid shape is never found by a query (a rider's ragdoll part
        // riding along); the step refreshes its bounds with every active body's.
        if (!b.solids.empty()) world.updateSingleAabb(b.body.get());
        b.movedByCode = true;
        b.codeMove = rb->transform()->position() - from;
        return;
    }
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    world.updateSingleAabb(b.body.get());
    const float dt = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;
    const Vec3 moveVelocity = (rb->transform()->position() - from) / dt;
    // Its contacts this step report the velocity of the move code made.
    b.sweepVelocity = moveVelocity;
    const uint32_t before = b.seenVersion;
    PushOut(b, moveVelocity);
    pushedThisSync |= b.seenVersion != before;
}

void PhysicsWorld::Impl::RebuildBody(BodyRec& b) {
    Rigidbody* rb = b.rb.Get();
    if (!rb) return;
    Vec3 v = b.body ? FromBt(b.body->getLinearVelocity()) : PhysicsAccess::Velocity(*rb);
    Vec3 w = b.body ? FromBt(b.body->getAngularVelocity()) : PhysicsAccess::AngularVelocity(*rb);
    std::unique_ptr<btRigidBody> oldBody = std::move(b.body);
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
    if (oldBody) world.removeRigidBody(oldBody.get());

    const btTransform pose = BodyPose(rb);
    const btTransform inverse = pose.inverse();
    b.compound = std::make_unique<btCompoundShape>(false);
    b.solids.clear();
    for (auto& cr : colliders) {
        if (cr->owner != &b) continue;
        cr->childIndex = -1;
        Collider* c = cr->collider.Get();
        if (cr->builtTrigger || !cr->shape || cr->needsBuild || !c) continue;
        ShapeGeometry g = c->Geometry();
        cr->childIndex = int(b.solids.size());
        b.compound->addChildShape(inverse * Pose(g.position, g.rotation), cr->shape.get());
        b.solids.push_back(cr.get());
    }

    const bool kinematic = rb->isKinematic;
    const float mass = kinematic ? 0 : std::max(rb->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (!b.solids.empty()) b.compound->calculateLocalInertia(mass, inertia);
        // Flat or tiny shapes give next to no inertia and spin wildly; keep a floor.
        inertia.setMax(btVector3(mass, mass, mass) * 1e-3f);
    }
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, b.compound.get(), inertia);
    ci.m_startWorldTransform = pose;
    ci.m_friction = 0.6f;
    ci.m_restitution = 0;
    b.body = std::make_unique<btRigidBody>(ci);
    btRigidBody* body = b.body.get();
    body->setUserPointer(&b);
    body->setUserIndex(kBodyObject);
    int flags = body->getCollisionFlags();
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    if (kinematic) body->setActivationState(DISABLE_DEACTIVATION);
    if (!rb->useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setLinearFactor(LinearFactor(rb->constraints));
    body->setAngularFactor(AngularFactor(rb->constraints));
    b.builtMass = mass;
    b.builtKinematic = kinematic;
    b.builtGravity = rb->useGravity;
    b.builtConstraints = rb->constraints;
    b.builtLayer = rb->gameObject()->layer();
    world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!kinematic) {
        body->setLinearVelocity(ToBt(v) * body->getLinearFactor());
        body->setAngularVelocity(ToBt(w) * body->getAngularFactor());
    }
    b.seenVersion = rb->transform()->worldVersion();
    for (ColliderRec* cr : b.solids)
        if (Collider* c = cr->collider.Get()) cr->seenVersion = c->transform()->worldVersion();
    b.dirty = false;
}

// ---------------------------------------------------------------------------
// The step
// ---------------------------------------------------------------------------
void PhysicsWorld::Step(float dt) {
    Impl& I = *impl_;
    I.Sync();
    for (auto& b : I.bodies) {
        btRigidBody* body = b->body.get();
        Rigidbody* rb = b->rb.Get();
        if (!body || !rb) continue;
        if (b->dynamic()) {
            if (rb->drag > 0) body->setLinearVelocity(body->getLinearVelocity() * (1 / (1 + rb->drag * dt)));
            if (rb->angularDrag > 0) body->setAngularVelocity(body->getAngularVelocity() * (1 / (1 + rb->angularDrag * dt)));
            if (b->force != Vec3(0) || b->torque != Vec3(0)) {
                body->applyCentralForce(ToBt(b->force));
                body->applyTorque(ToBt(b->torque));
                body->activate(true);
            }
        }
        b->force = b->torque = Vec3(0);
        b->preStepVelocity = b->sweepVelocity != Vec3(0) ? b->sweepVelocity : FromBt(body->getLinearVelocity());
    }
    // Triggers are judged at the poses the step starts from, as Bullet judges the rest.
    I.GatherTriggers();
    I.inStep = true;
    I.world.stepSimulation(dt, 0, dt);  // no sub-steps: exactly one step of dt
    I.inStep = false;
    for (auto& b : I.bodies) {
        b->sweepVelocity = Vec3(0);
        if (!b->dynamic() || !b->body->isActive()) continue;
        Rigidbody* rb = b->rb.Get();
        if (!rb) continue;
        const btTransform& t = b->body->getWorldTransform();
        rb->transform()->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
        b->seenVersion = rb->transform()->worldVersion();
    }
    I.GatherContacts();
    ++I.stepIndex;
    I.contacts.Dispatch();
}

// ---------------------------------------------------------------------------
// Developer overlay
// ---------------------------------------------------------------------------
std::vector<DebugShape> PhysicsWorld::DebugShapes() {
    impl_->Sync();
    std::vector<DebugShape> out;
    out.reserve(impl_->colliders.size());
    for (auto& r : impl_->colliders) {
        Collider* c = r->collider.Get();
        if (!c || !r->shape) continue;
        DebugShape d;
        d.geometry = c->Geometry();
        d.world = math::TRS(d.geometry.position, d.geometry.rotation, Vec3(1));
        d.isTrigger = r->builtTrigger;
        d.layer = c->gameObject()->layer();
        d.collider.Reset(c);
        if (r->owner && r->owner->body) {
            d.kind = r->owner->builtKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
            d.sleeping = !r->owner->body->isActive();
        }
        out.push_back(d);
    }
    return out;
}

}  // namespace engine
