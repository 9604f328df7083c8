/*
 * Checks Bezier curves built either from control points or from points they must pass through, by
 * evaluating them at chosen parameters. The tolerance helper compares one component at a time, so
 * a failure shows which axis is off. The derivative is judged against the curve's own evaluation,
 * so no tangents are worked out by hand.
 */
#include "engine/path/BezierCurve.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(BezierCurve, QuadraticThroughPassesItsMiddlePoint) {
    struct Case { Vec3 a, mid, b; };
    const Case cases[] = {
        {{0, 0, 0}, {2, 3, 0}, {4, 0, 0}},
        {{1, 1, 1}, {1, 5, 8}, {-3, 2, 10}},
        {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}},  // a straight shot
    };
    for (const Case& c : cases) {
        BezierCurve q = BezierCurve::QuadraticThrough(c.a, c.mid, c.b);
        ExpectNear(q.Evaluate(0), c.a);
        ExpectNear(q.Evaluate(0.5f), c.mid);
        ExpectNear(q.Evaluate(1), c.b);
    }
}

TEST(BezierCurve, CubicThroughPassesBothInnerPoints) {
    // The inner points must be met at parameters 1/3 and 2/3, whatever their real spacing along
    // the curve.
    const Vec3 a{0, 0, 0}, q1{1, 2, 3}, q2{4, -1, 5}, b{6, 0, 9};
    BezierCurve c = BezierCurve::CubicThrough(a, q1, q2, b);
    ExpectNear(c.Evaluate(0), a);
    ExpectNear(c.Evaluate(1.f / 3.f), q1);
    ExpectNear(c.Evaluate(2.f / 3.f), q2);
    ExpectNear(c.Evaluate(1), b);
    ExpectNear(c.end(), b);
}

TEST(BezierCurve, DerivativeMatchesFiniteDifference) {
    const BezierCurve curves[] = {
        BezierCurve::Quadratic({0, 0, 0}, {3, 4, 0}, {6, 0, 2}),
        BezierCurve::Cubic({0, 0, 0}, {1, 4, 0}, {5, 4, 1}, {6, 0, 0}),
    };
    for (const BezierCurve& c : curves) {
        for (float t : {0.1f, 0.5f, 0.9f}) {
            // A central difference over t - h to t + h. The outermost samples are 0.099 and 0.901,
            // so clamping of the parameter never distorts the estimate.
            const float h = 1e-3f;
            Vec3 fd = (c.Evaluate(t + h) - c.Evaluate(t - h)) / (2 * h);
            ExpectNear(c.Derivative(t), fd, 2e-2f);
        }
    }
}

TEST(BezierCurve, LengthAndSamplesOfAStraightCurve) {
    BezierCurve c = BezierCurve::QuadraticThrough({0, 0, 0}, {0, 0, 5}, {0, 0, 10});
    EXPECT_NEAR(c.Length(), 10.f, 1e-3f);
    auto pts = c.Sample(4);
    // Four steps give five points because both ends are included. The assert stops the test before
    // front() and back() could touch an empty vector.
    ASSERT_EQ(pts.size(), 5u);
    ExpectNear(pts.front(), {0, 0, 0});
    ExpectNear(pts.back(), {0, 0, 10});
}

TEST(BezierCurve, ParameterIsClamped) {
    BezierCurve c = BezierCurve::Cubic({0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0});
    ExpectNear(c.Evaluate(-2), c.start());
    ExpectNear(c.Evaluate(7), c.end());
}
