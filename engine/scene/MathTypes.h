#pragma once
// Vector, rotation and colour types of the runtime, and the conventions they follow:
// +X right, +Y up, +Z forward; Euler angles in degrees applied Z, then X, then Y;
// a positive yaw turns +Z toward +X (clockwise seen from above).
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cstdint>
#include <string>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Vec4 ToVec4() const { return {r, g, b, a}; }
    static Color Lerp(const Color& x, const Color& y, float t);
    // "#RRGGBB" or "#RRGGBBAA"; returns false on malformed text.
    static bool FromHex(const std::string& text, Color& out);
    uint32_t ToRGBA8() const;  // packed as ImGui wants it (A in the high byte)
};

// A half-line: cameras make them from screen points, physics casts them.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace math {
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

inline Vec3 Forward() { return {0, 0, 1}; }
inline Vec3 Up() { return {0, 1, 0}; }
inline Vec3 Right() { return {1, 0, 0}; }

Quat Euler(const Vec3& degrees);
Quat Euler(float x, float y, float z);
Vec3 ToEuler(const Quat& q);  // degrees, each in [0, 360)
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat AngleAxis(float degrees, const Vec3& axis);
float Angle(const Vec3& a, const Vec3& b);  // degrees, 0..180
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
float Angle(const Quat& a, const Quat& b);  // degrees
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed, float dt);
float Distance(const Vec3& a, const Vec3& b);
Vec3 NormalizeSafe(const Vec3& v);
int RoundToInt(float v);  // banker's rounding, as the game's numbers expect
Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);
}  // namespace math

}  // namespace engine
