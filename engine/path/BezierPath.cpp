/*
 * Turns local anchors into world-space cubic segments plus a table of samples that maps distance
 * along the route to a segment and its t. Queries go through Refresh, which rebuilds these mutable
 * caches only when anchors, settings or the object's transform changed. Distance queries then fold
 * the distance, look it up with Locate and evaluate the exact curve there. Listeners are called
 * straight from the editing methods, while a change first noticed by a query is held in
 * `pendingNotify_` until the next Update.
 */
#include "engine/path/BezierPath.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
constexpr float kSampleSpacing = 0.05f;  // world units between samples of the distance table
constexpr int kMinSamples = 8;
constexpr int kMaxSamples = 2000;  // per segment
}  // namespace

// ---------------------------------------------------------------------------
// Editing and notification
// ---------------------------------------------------------------------------
void BezierPath::SetPoints(std::vector<Vec3> localPoints) {
    points = std::move(localPoints);
    NotifyChanged();
}

void BezierPath::SetClosed(bool isClosed) {
    closed = isClosed;
    NotifyChanged();
}

void BezierPath::SetWorldPoints(const std::vector<Vec3>& worldPoints) {
    std::vector<Vec3> local;
    local.reserve(worldPoints.size());
    // Rebuild applies the object's transform to the anchors again, so the inverse is stored here.
    for (const Vec3& w : worldPoints) local.push_back(transform() ? transform()->InverseTransformPoint(w) : w);
    SetPoints(std::move(local));
}

void BezierPath::NotifyChanged() {
    // Dropping the cached anchors forces a rebuild even if the values compare equal. Any
    // notification still pending is cleared because the Notify below covers it; otherwise the next
    // Update would tell the listeners twice.
    anchorsValid_ = false;
    Refresh();
    pendingNotify_ = false;
    Notify();
}

int BezierPath::AddChangedListener(std::function<void()> fn) {
    // Ids only count up, so a removed listener's id is not handed out again and a late removal
    // cannot hit another listener.
    const int id = nextListener_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
}

void BezierPath::RemoveChangedListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void BezierPath::Notify() {
    // A listener may add or remove listeners (or destroy things); walk a copy of the ids.
    std::vector<int> ids;
    for (auto& l : listeners_) ids.push_back(l.id);
    for (int id : ids) {
        // Looked up afresh for each id, since an earlier callback may have reallocated or shrunk
        // the list. Listeners removed meanwhile are skipped, and ones added meanwhile wait for the
        // next notification.
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
        if (it == listeners_.end()) continue;
        auto fn = it->fn;  // the listener may remove itself while running
        fn();
    }
}

void BezierPath::Update() {
    Refresh();
    // Tests the flag rather than Refresh's result, because a query earlier in the frame may
    // already have absorbed the change. It is cleared before the callbacks, so a change that a
    // listener causes and a query notices stays pending for the next Update.
    if (pendingNotify_) {
        pendingNotify_ = false;
        Notify();
    }
}

// ---------------------------------------------------------------------------
// Building the segments and the distance table
// ---------------------------------------------------------------------------
std::vector<Vec3> BezierPath::CurrentAnchors() const {
    const Transform* t = transform();
    if (useChildren && t && t->childCount() > 0) {
        std::vector<Vec3> a;
        a.reserve(t->children().size());
        for (const Transform* c : t->children()) a.push_back(c->localPosition());
        return a;
    }
    return points;
}

bool BezierPath::Refresh() const {
    std::vector<Vec3> a = CurrentAnchors();
    const uint32_t version = transform() ? transform()->worldVersion() : 0;
    const bool shapeChanged = !anchorsValid_ || a != anchors_ || builtClosed_ != closed || builtSpacing_ != controlSpacing;
    // A moved object changes only the version: the world-space data is rebuilt, but as the local
    // anchors are the same, the result is false and no listener is told.
    if (!shapeChanged && worldValid_ && version == builtVersion_) return false;
    // The very first build, and one forced by NotifyChanged, has no valid anchors to differ from
    // and so leaves nothing pending.
    if (shapeChanged && anchorsValid_) pendingNotify_ = true;
    anchors_ = std::move(a);
    anchorsValid_ = true;
    builtClosed_ = closed;
    builtSpacing_ = controlSpacing;
    builtVersion_ = version;
    Rebuild();
    worldValid_ = true;
    return shapeChanged;
}

void BezierPath::Rebuild() const {
    segments_.clear();
    samples_.clear();
    length_ = 0;
    const Transform* tr = transform();
    std::vector<Vec3> w;
    w.reserve(anchors_.size());
    for (const Vec3& a : anchors_) w.push_back(tr ? tr->TransformPoint(a) : a);
    const int n = static_cast<int>(w.size());
    if (n == 0) return;
    // A lone anchor gives one sample and no segments; the queries treat that as a fixed point of
    // length 0.
    if (n == 1) {
        samples_.push_back({0, 0, 0, w[0]});
        return;
    }
    const bool loop = closed;
    const float k = controlSpacing;
    // Wraps indices both ways, as % keeps the sign: with n = 4, i = -1 gives (-1 + 4) % 4 = 3.
    auto at = [&](int i) { return w[static_cast<size_t>((i % n + n) % n)]; };

    // Handles: the tangent at an anchor is perpendicular to the bisector of its two
    // neighbours, and each handle is scaled by the distance to the neighbour on its side,
    // so unevenly spaced anchors do not overshoot.
    std::vector<Vec3> in(static_cast<size_t>(n)), out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Vec3 p = at(i);
        const bool inner = loop || (i > 0 && i < n - 1);
        if (!inner) continue;
        const Vec3 dp = at(i - 1) - p, dn = at(i + 1) - p;
        const float lp = glm::length(dp), ln = glm::length(dn);
        Vec3 dir{0};
        // The difference of the unit vectors to both neighbours points along the route. On a
        // straight run, (1,0,0) - (-1,0,0) = (2,0,0), normalised below. Coinciding anchors skip
        // this, which avoids dividing by zero.
        if (lp > 1e-6f && ln > 1e-6f) dir = dn / ln - dp / lp;
        if (glm::length(dir) < 1e-5f) dir = ln > 1e-6f ? dn : -dp;  // a cusp: keep heading on
        dir = math::NormalizeSafe(dir);
        out[static_cast<size_t>(i)] = p + dir * ln * k;
        in[static_cast<size_t>(i)] = p - dir * lp * k;
    }
    if (!loop) {
        if (n == 2) {
            // Handles at the thirds make the single segment a straight line covered at constant
            // speed in t.
            out[0] = w[0] + (w[1] - w[0]) / 3.f;
            in[1] = w[1] + (w[0] - w[1]) / 3.f;
        } else {
            // Ends aim at the handle of their neighbour.
            out[0] = w[0] + (in[1] - w[0]) * 0.5f;
            in[static_cast<size_t>(n - 1)] = w[static_cast<size_t>(n - 1)] + (out[static_cast<size_t>(n - 2)] - w[static_cast<size_t>(n - 1)]) * 0.5f;
        }
    }
    // A closed route has one more segment, from the last anchor back to the first.
    const int segCount = loop ? n : n - 1;
    for (int s = 0; s < segCount; ++s) {
        const size_t a = static_cast<size_t>(s), b = static_cast<size_t>((s + 1) % n);
        segments_.push_back(BezierCurve::Cubic(w[a], out[a], in[b], w[b]));
    }

    // The table starts at distance 0. After that each sample belongs to the segment it was taken
    // on, so a joint is stored once, as t = 1 of the segment ending there.
    samples_.push_back({0, 0, 0, segments_[0].start()});
    float dist = 0;
    for (int s = 0; s < segCount; ++s) {
        const BezierCurve& c = segments_[static_cast<size_t>(s)];
        // A rough 16-chord length sets the sample count: 10 units give about 200 samples, 0.1
        // units are raised to 8, and beyond about 100 units the cap of 2000 widens the spacing.
        const int count = std::clamp(static_cast<int>(std::ceil(c.Length(16) / kSampleSpacing)), kMinSamples, kMaxSamples);
        Vec3 prev = c.start();
        for (int j = 1; j <= count; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(count);
            const Vec3 pt = c.Evaluate(t);
            dist += glm::length(pt - prev);
            samples_.push_back({s, t, dist, pt});
            prev = pt;
        }
    }
    length_ = dist;
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------
float BezierPath::length() const {
    Refresh();
    return length_;
}

int BezierPath::anchorCount() const {
    Refresh();
    return static_cast<int>(anchors_.size());
}

int BezierPath::segmentCount() const {
    Refresh();
    return static_cast<int>(segments_.size());
}

// An index out of range yields a default-constructed curve rather than an error.
BezierCurve BezierPath::Segment(int index) const {
    Refresh();
    if (index < 0 || index >= static_cast<int>(segments_.size())) return {};
    return segments_[static_cast<size_t>(index)];
}

// Finds the two samples around `folded` and interpolates t between them. The binary search relies
// on distances never decreasing through the table. The returned sample is the upper one, whose
// segment is the one `t` refers to; it is null only when the table is empty.
const BezierPath::Sample* BezierPath::Locate(float folded, float& t) const {
    if (samples_.size() < 2) {
        t = 0;
        return samples_.empty() ? nullptr : &samples_[0];
    }
    auto it = std::lower_bound(samples_.begin(), samples_.end(), folded, [](const Sample& s, float d) { return s.distance < d; });
    if (it == samples_.begin()) {
        t = 0;
        return &samples_[1];  // the first sample of segment 0 lies after the start
    }
    if (it == samples_.end()) --it;
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    const float span = hi.distance - lo.distance;
    const float f = span > 0 ? std::clamp((folded - lo.distance) / span, 0.f, 1.f) : 0.f;
    // Across a joint lo.t is 1 on the old segment while hi.t might be 0.125 on the new one;
    // starting from 0, f = 0.5 gives t = 0.0625.
    const float t0 = lo.segment == hi.segment ? lo.t : 0.f;  // `lo` ends the previous segment
    t = t0 + (hi.t - t0) * f;
    return &hi;
}

Vec3 BezierPath::GetPointAtDistance(float distance, EndOfPathMode mode) const {
    Refresh();
    // Without segments the answer is the lone anchor, else the object's position, else the origin.
    if (segments_.empty()) return samples_.empty() ? (transform() ? transform()->position() : Vec3(0)) : samples_[0].point;
    float t = 0;
    // Not null here: having a segment means the table holds at least kMinSamples + 1 samples.
    const Sample* s = Locate(FoldPathDistance(distance, length_, mode), t);
    return segments_[static_cast<size_t>(s->segment)].Evaluate(t);
}

Vec3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathMode mode) const {
    Refresh();
    if (segments_.empty()) return math::Forward();
    float t = 0;
    // The fold's backward flag is not requested, so on the return leg of Reverse the tangent still
    // points toward increasing distance.
    const Sample* s = Locate(FoldPathDistance(distance, length_, mode), t);
    const BezierCurve& c = segments_[static_cast<size_t>(s->segment)];
    Vec3 d = c.Derivative(t);
    if (glm::length(d) < 1e-6f) d = c.end() - c.start();  // handles sitting on the anchors
    if (glm::length(d) < 1e-6f) return math::Forward();
    return glm::normalize(d);
}

Quat BezierPath::GetRotationAtDistance(float distance, EndOfPathMode mode) const {
    return math::LookRotation(GetDirectionAtDistance(distance, mode), math::Up());
}

float BezierPath::GetClosestDistanceAlongPath(const Vec3& worldPoint) const {
    Refresh();
    if (samples_.size() < 2) return 0;
    float best = std::numeric_limits<float>::max();
    float bestDistance = 0;
    // Projects the point onto each chord between neighbouring samples and interpolates the
    // distance: f = 0.4 on a chord from 1.00 to 1.05 gives 1.02. The work grows with the table
    // size.
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Vec3 a = samples_[i].point, b = samples_[i + 1].point;
        const Vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float f = len2 > 0 ? std::clamp(glm::dot(worldPoint - a, ab) / len2, 0.f, 1.f) : 0.f;
        const Vec3 q = a + ab * f;
        const float d2 = glm::dot(worldPoint - q, worldPoint - q);
        // Strictly less, so ties keep the smaller distance: the start point of a closed route
        // gives 0, not the full length.
        if (d2 < best) {
            best = d2;
            bestDistance = samples_[i].distance + (samples_[i + 1].distance - samples_[i].distance) * f;
        }
    }
    return bestDistance;
}

Vec3 BezierPath::GetClosestPointOnPath(const Vec3& worldPoint) const {
    // Stop matters at the far end: Loop would fold the full length to 0 and return the start of an
    // open route.
    return GetPointAtDistance(GetClosestDistanceAlongPath(worldPoint), EndOfPathMode::Stop);
}

std::vector<Vec3> BezierPath::Polyline() const {
    Refresh();
    std::vector<Vec3> out;
    out.reserve(samples_.size());
    for (auto& s : samples_) out.push_back(s.point);
    return out;
}

}  // namespace engine
