#pragma once
// A single quadratic or cubic Bezier curve as a plain value. Curved shots build one from
// a muzzle, a jittered middle point and the target and sample it; the path component
// chains many cubic ones.
#include "engine/scene/MathTypes.h"

#include <array>
#include <vector>

namespace engine {

struct BezierCurve {
    int degree = 3;                  // 2 = quadratic (p[0..2]), 3 = cubic (p[0..3])
    std::array<Vec3, 4> p{};         // end points and control points

    // From control points (the curve passes through the ends only).
    static BezierCurve Quadratic(const Vec3& a, const Vec3& control, const Vec3& b);
    static BezierCurve Cubic(const Vec3& a, const Vec3& c1, const Vec3& c2, const Vec3& b);
    // Through points: the curve passes through `mid` at t = 1/2 (quadratic), or through
    // `q1` at t = 1/3 and `q2` at t = 2/3 (cubic), so designers place points the shot
    // really crosses instead of handles floating off to the side.
    static BezierCurve QuadraticThrough(const Vec3& a, const Vec3& mid, const Vec3& b);
    static BezierCurve CubicThrough(const Vec3& a, const Vec3& q1, const Vec3& q2, const Vec3& b);

    const Vec3& start() const { return p[0]; }
    const Vec3& end() const { return p[static_cast<size_t>(degree)]; }
    Vec3 Evaluate(float t) const;    // t clamped to [0, 1]
    Vec3 Derivative(float t) const;  // dB/dt, not normalised
    // Arc length, summed over `segments` chords.
    float Length(int segments = 64) const;
    // count + 1 points, evenly spaced in t (count >= 1).
    std::vector<Vec3> Sample(int count) const;
};

}  // namespace engine
