/*
 * Evaluates a quadratic or cubic curve directly from its Bernstein weights, choosing the formula
 * by `degree`. The through-point builders solve for control points and hand them to the plain
 * builders, so evaluation has one representation to deal with. Length and Sample both step evenly
 * in t through Evaluate.
 */
#include "engine/path/BezierCurve.h"

#include <algorithm>

namespace engine {

BezierCurve BezierCurve::Quadratic(const Vec3& a, const Vec3& control, const Vec3& b) {
    BezierCurve c;
    c.degree = 2;
    // The quadratic formulas stop at p[2]; the repeated end point just fills the fourth slot.
    c.p = {a, control, b, b};
    return c;
}

BezierCurve BezierCurve::Cubic(const Vec3& a, const Vec3& c1, const Vec3& c2, const Vec3& b) {
    BezierCurve c;
    c.degree = 3;
    c.p = {a, c1, c2, b};
    return c;
}

BezierCurve BezierCurve::QuadraticThrough(const Vec3& a, const Vec3& mid, const Vec3& b) {
    // B(1/2) = (a + 2c + b) / 4 = mid
    return Quadratic(a, 2.f * mid - 0.5f * (a + b), b);
}

BezierCurve BezierCurve::CubicThrough(const Vec3& a, const Vec3& q1, const Vec3& q2, const Vec3& b) {
    // 27 B(1/3) = 8a + 12c1 + 6c2 + b and 27 B(2/3) = a + 6c1 + 12c2 + 8b, solved for c1, c2.
    const Vec3 u = 27.f * q1 - 8.f * a - b;
    const Vec3 v = 27.f * q2 - a - 8.f * b;
    // With u = 12c1 + 6c2 and v = 6c1 + 12c2, 2u - v leaves 18c1 and 2v - u leaves 18c2.
    return Cubic(a, (2.f * u - v) / 18.f, (2.f * v - u) / 18.f, b);
}

Vec3 BezierCurve::Evaluate(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    const float s = 1.f - t;
    if (degree == 2) return s * s * p[0] + 2.f * s * t * p[1] + t * t * p[2];
    return s * s * s * p[0] + 3.f * s * s * t * p[1] + 3.f * s * t * t * p[2] + t * t * t * p[3];
}

Vec3 BezierCurve::Derivative(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    const float s = 1.f - t;
    if (degree == 2) return 2.f * s * (p[1] - p[0]) + 2.f * t * (p[2] - p[1]);
    return 3.f * s * s * (p[1] - p[0]) + 6.f * s * t * (p[2] - p[1]) + 3.f * t * t * (p[3] - p[2]);
}

float BezierCurve::Length(int segments) const {
    // At least one chord, which avoids dividing by zero. Chords cut corners, so more segments
    // bring the sum up toward the true length.
    segments = std::max(1, segments);
    float len = 0;
    Vec3 prev = p[0];
    for (int i = 1; i <= segments; ++i) {
        Vec3 cur = Evaluate(static_cast<float>(i) / static_cast<float>(segments));
        len += glm::length(cur - prev);
        prev = cur;
    }
    return len;
}

std::vector<Vec3> BezierCurve::Sample(int count) const {
    count = std::max(1, count);
    std::vector<Vec3> out;
    out.reserve(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) out.push_back(Evaluate(static_cast<float>(i) / static_cast<float>(count)));
    return out;
}

}  // namespace engine
