/*
 * Builds and converts colours, rotations and transforms, and gives the stepping and easing helpers
 * that move values over time. Rotations pass through a basis whose columns are right, up and
 * forward, so Euler, ToEuler and LookRotation have to agree on that layout. Angles enter and leave
 * in degrees and become radians only around the trigonometric calls. No state is kept here:
 * SmoothDamp works through a velocity that the caller must hold between calls.
 */
#include "engine/scene/MathTypes.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(const Color& x, const Color& y, float t) {
    t = math::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Parses into a local colour, so `out` keeps its old value when any digit is bad. "#FF8000" gives
// 255, 128 and 0, which become 1, about 0.502 and 0, with alpha 1.
bool Color::FromHex(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    auto hex = [&](size_t i, float& v) {
        int n = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char c = s[k];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            n = n * 16 + d;
        }
        v = n / 255.f;
        return true;
    };
    Color c;
    if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b)) return false;
    c.a = 1;
    if (s.size() == 9 && !hex(7, c.a)) return false;
    out = c;
    return true;
}

uint32_t Color::ToRGBA8() const {
    // Clamping first keeps a value above 1 from spilling into the next channel's byte. 0.5 becomes
    // 127.5 and rounds to 128.
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(math::Clamp01(v) * 255.f)); };
    return b(r) | (b(g) << 8) | (b(this->b) << 16) | (b(a) << 24);
}

namespace math {
// The axis may have any length except zero, which cannot be normalised.
Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)); }
Quat Euler(float x, float y, float z) { return AngleAxis(y, Up()) * AngleAxis(x, Right()) * AngleAxis(z, Forward()); }
Quat Euler(const Vec3& d) { return Euler(d.x, d.y, d.z); }

Vec3 ToEuler(const Quat& q) {
    // Inverse of Y * X * Z: read the rotated basis.
    glm::mat3 m = glm::mat3_cast(q);
    // m * (0,0,1) = forward; pitch from forward.y
    Vec3 f = m[2];
    Vec3 u = m[1];
    Vec3 r = m[0];
    // By this product order forward.y is -sin(pitch): a pitch of 30 gives -0.5, hence the minus.
    // The clamp stops rounding just past 1 from making asin return NaN.
    float x = std::asin(std::clamp(-f.y, -1.f, 1.f));
    float y, z;
    // Near a pitch of 90 degrees cos(pitch) vanishes, and it scales both arguments of each atan2
    // below, so yaw and roll can no longer be told apart.
    if (std::abs(f.y) < 0.9999f) {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    } else {
        // Gimbal lock: fold roll into yaw.
        y = std::atan2(-r.z, r.x);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.f);
        if (deg < 0) deg += 360.f;
        // A tiny negative angle plus 360 can round to 360 itself; folding it to 0 keeps the result
        // below 360. -30 becomes 330.
        if (deg >= 359.9999f) deg = 0;
        return deg;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    // No direction to look in: return the identity (w comes first).
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along up: pick any right axis.
        x = glm::cross(Vec3(0, 0, 1), z);
        // Reached when both up and forward lie along Z, where the first fallback is zero as well.
        if (glm::length(x) < 1e-6f) x = Vec3(1, 0, 0);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vec3& a, const Vec3& b) {
    float d = glm::length(a) * glm::length(b);
    if (d < 1e-12f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / d, -1.f, 1.f)) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = Angle(from, to);
    // cross(Z, X) = +Y and a positive yaw turns Z toward X, so the plain sign is right.
    float s = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.f : 1.f;
    return a * s;
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value. The acos is half the turn, and
    // turns under about 0.16 degrees count as 0, which makes RotateTowards snap to its goal.
    float d = std::min(std::abs(glm::dot(a, b)), 1.f);
    return d > 0.999999f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
    float t = std::min(1.f, maxDegrees / angle);
    return glm::slerp(from, to, t);
}

Vec3 MoveTowards(const Vec3& c, const Vec3& t, float maxDelta) {
    Vec3 d = t - c;
    float len = glm::length(d);
    // Returning the target itself makes arrival exact, so callers can compare for equality. The
    // zero test also avoids dividing by zero when maxDelta is negative.
    if (len <= maxDelta || len == 0.f) return t;
    return c + d / len * maxDelta;
}
float MoveTowards(float c, float t, float maxDelta) {
    if (std::abs(t - c) <= maxDelta) return t;
    return c + (t > c ? maxDelta : -maxDelta);
}
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Also works with a above b: from 10 to 0, the value 2.5 gives 0.75.
float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// floor rounds down, so negatives wrap upward: -30 over 360 gives 330. The clamp absorbs rounding
// at the ends.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.f, length); }
// Shortest signed turn, above -180 and up to 180: 350 to 10 gives 20, and 10 to 350 gives -20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    return d > 180.f ? d - 360.f : d;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed; the goal is then moved nearer to match, and the real
    // one stays in `original`.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step passed the real target, or when already resting on it. Landing there with
    // zero velocity prevents oscillation.
    if ((original - current > 0.f) == (out > original)) {
        out = original;
        velocity = dt > 0 ? (out - original) / dt : 0.f;
    }
    return out;
}

Vec3 SmoothDamp(const Vec3& c, const Vec3& t, Vec3& v, float smoothTime, float maxSpeed, float dt) {
    return {SmoothDamp(c.x, t.x, v.x, smoothTime, maxSpeed, dt), SmoothDamp(c.y, t.y, v.y, smoothTime, maxSpeed, dt),
            SmoothDamp(c.z, t.z, v.z, smoothTime, maxSpeed, dt)};
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
Vec3 NormalizeSafe(const Vec3& v) {
    float l = glm::length(v);
    return l > 1e-5f ? v / l : Vec3(0);
}
// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s) {
    Mat4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns equals R * S, so scale acts along the object's own axes
    // before it is turned and moved.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t, 1);
    return m;
}
}  // namespace math
}  // namespace engine
