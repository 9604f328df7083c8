/*
 * Keeps local poses and derives world values from them. Setters store a local value and call
 * MarkDirty, which walks the subtree, flags cached matrices as stale and hands out new versions;
 * localToWorldMatrix rebuilds a stale matrix on the next read, going up through the parents. World
 * setters convert through the parent and end in the local setters. Watched nodes also enter the
 * scene's log when they move. Parent and child links are raw pointers on both sides and have to
 * change together.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
// Shared by all nodes and incremented before use, so version 0 means a node that was never marked.
uint32_t gVersionCounter = 0;
}

Transform::~Transform() {
    // The scene's log holds raw pointers, so a logged node must take itself out or leave a
    // dangling entry.
    if (logged_)
        if (Scene* s = gameObject() ? gameObject()->scene() : nullptr) std::erase(s->watchedMoves_, this);
}

void Transform::MarkDirty() {
    // logged_ stays false while there is no scene, so a later move can still be logged.
    if (watched_ && !logged_) {
        if (Scene* s = gameObject() ? gameObject()->scene() : nullptr) {
            logged_ = true;
            s->watchedMoves_.push_back(this);
        }
    }
    // Every node below takes a new version too (not only the clean ones), so a node's own
    // version is its world version: the physics sync reads it for thousands of nodes per
    // ray cast, far more often than poses are set.
    version_ = ++gVersionCounter;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

// A set that changes nothing keeps the node's version: the turret that is put back to
// rest every frame, an agent standing still, do not make every node below them (and the
// systems that mirror them) look again.
void Transform::SetLocalPosition(const Vec3& p) {
    // The version test lets the first set through even when it equals the default, so the node
    // still gets a version.
    if (p == localPos_ && version_ != 0) return;
    localPos_ = p;
    dirty_ = false;  // force propagation so children see the move
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    // Normalized before the comparison, because localRot_ holds the normalized form; a scaled copy
    // of the same rotation then counts as no change.
    const Quat n = glm::normalize(q);
    if (n == localRot_ && version_ != 0) return;
    localRot_ = n;
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    if (s == localScale_ && version_ != 0) return;
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    const Quat n = glm::normalize(q);
    if (p == localPos_ && n == localRot_ && version_ != 0) return;
    localPos_ = p;
    localRot_ = n;
    dirty_ = false;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    // Marking covers the whole subtree, so a clean node has no stale ancestor and its cache can be
    // returned without looking up the chain.
    if (dirty_) {
        Mat4 local = math::TRS(localPos_, localRot_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }
// Multiplies the quaternions up the chain instead of reading the matrix, so scale and shear do not
// disturb the result.
Quat Transform::rotation() const {
    Quat q = localRot_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRot_ * q;
    return q;
}
// A per-axis product that ignores rotation between levels, hence only an approximation when a
// rotated child sits under a non-uniform scale.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    // The parent's matrix must be invertible, so no scale above this node may be zero on an axis.
    SetLocalPosition(parent_ ? Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(p, 1)) : p);
}
void Transform::SetRotation(const Quat& q) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    if (!parent_) return SetLocalPositionAndRotation(p, q);
    SetLocalPositionAndRotation(Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(p, 1)), glm::inverse(parent_->rotation()) * q);
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(p, 1)); }

// Both modes move by world units: under a parent of scale 2, a step of 1 changes localPos_ by 0.5.
// Without worldSpace the step follows the node's own axes.
void Transform::Translate(const Vec3& d, bool worldSpace) {
    if (worldSpace)
        SetPosition(position() + d);
    else
        SetPosition(position() + rotation() * d);
}
void Transform::Rotate(const Vec3& e, bool worldSpace) {
    Quat q = math::Euler(e);
    // Multiplying on the left turns about world axes, on the right about the node's own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRot_ * q);
}
void Transform::LookAt(const Vec3& p, const Vec3& up) {
    Vec3 d = p - position();
    // A target at the node's own position gives no direction, so the rotation is left as it is.
    if (glm::length(d) > 1e-6f) SetRotation(math::LookRotation(d, up));
}

// Leaves the cached matrix and version alone; SetParent marks the node afterwards.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // IsChildOf also walks up from the new parent, which refuses a descendant and so keeps the
    // hierarchy free of cycles.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before the links change, since these values depend on the old parents.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
        // World scale 6 under a parent of scale 2 becomes local 3. An axis where the parent's
        // scale is 0 takes the world scale undivided.
        localScale_ = Vec3(ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z);
        dirty_ = false;
        // Needed even though a setter follows: if the new local pose equals the old one, that
        // setter returns early and the old parent's matrix would stay cached.
        MarkDirty();
        SetPositionAndRotation(wp, wr);
    } else {
        dirty_ = false;
        MarkDirty();
    }
    if (GameObject* go = gameObject())
        go->UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // Clamped after the removal: with four children, three remain, so index 9 becomes 3 and the
    // node goes last.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}
void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}
// Starts at this node, so a node counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty parts, so "Body//Turret" and "/Body/Turret" find the same node as
        // "Body/Turret".
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) {
                // The first sibling with the name wins and there is no backtracking: if the path
                // fails below it, a second sibling of that name is not tried.
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        // A child is tested before its subtree, and that subtree before the next sibling. The
        // starting node itself is not tested.
        if (c->gameObject()->name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

std::string Transform::PathFrom(const Transform* ancestor) const {
    std::string path;
    // The ancestor's name is left out, so the result suits ancestor->Find. If ancestor is not
    // above this node, the path starts at the root.
    for (const Transform* t = this; t && t != ancestor; t = t->parent_) {
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    }
    return path;
}

}  // namespace engine
