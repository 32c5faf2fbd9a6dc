#pragma once
// Small value types shared by every layer: vectors in world units (metres),
// colours, rectangles, and the scalar helpers the game leans on.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

/// A 2D vector in world units unless stated otherwise.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  /// Unit vector, or zero for a vector too short to normalise.
  Vec2 Normalized() const {
    float l = Length();
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  /// Counter-clockwise perpendicular.
  constexpr Vec2 Perp() const { return {-y, x}; }
  /// Rotates counter-clockwise by the angle in degrees.
  Vec2 Rotated(float degrees) const {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
  }
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

/// A 3D vector; z is depth for drawing ties and the camera.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

/// A colour with float channels, normally 0..1 (straight alpha).
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr bool operator==(const Color&) const = default;
  /// mix(a, b, t) = a + (b - a) t on all four channels, t clamped to 0..1.
  static constexpr Color Lerp(Color a, Color b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// One 8-bit RGBA pixel.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color32&) const = default;
};

/// Channel in 0..1 to 0..255: clamped, scaled and rounded half to even.
inline uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;  // also catches NaN
  if (v >= 1) return 255;
  return static_cast<uint8_t>(std::nearbyint(v * 255.0f));
}
inline Color32 ToColor32(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
inline constexpr Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

/// An axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

/// Scalar helpers with the meanings the game uses.
namespace mathf {
inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Clamp01(float v) { return Clamp(v, 0, 1); }
inline constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
/// Wraps t into 0..length.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
/// Shortest signed difference between two angles in degrees, in -180..180.
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
/// 3x² − 2x³ of x clamped to 0..1: the one smoothstep of the game's own curves.
inline float SmoothStep01(float x) {
  x = Clamp01(x);
  return x * x * (3 - 2 * x);
}
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
/// Rounds to the nearest integer, halves to the even neighbour.
inline float RoundEven(float v) { return std::nearbyint(v); }
/// Float to int, cutting towards zero; non-finite values give 0.
inline int TruncToInt(float v) {
  if (!std::isfinite(v)) return 0;
  if (v >= 2147483520.0f) return 2147483647;
  if (v <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(v);
}
inline int RoundToInt(float v) { return TruncToInt(std::nearbyint(v)); }
inline bool Finite(float v) { return std::isfinite(v); }
}  // namespace mathf

}  // namespace engine

namespace engine {
/// A 2D affine map: p' = (m00 x + m01 y + tx, m10 x + m11 y + ty).
struct Affine2 {
  float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;
  constexpr Vec2 Apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
  constexpr Affine2 operator*(const Affine2& o) const {
    return {m00 * o.m00 + m01 * o.m10, m00 * o.m01 + m01 * o.m11,
            m10 * o.m00 + m11 * o.m10, m10 * o.m01 + m11 * o.m11,
            m00 * o.tx + m01 * o.ty + tx, m10 * o.tx + m11 * o.ty + ty};
  }
  constexpr float Determinant() const { return m00 * m11 - m01 * m10; }
  /// Inverse; a singular map inverts to the identity.
  constexpr Affine2 Inverse() const {
    float det = Determinant();
    if (det == 0) return {};
    float i = 1.0f / det;
    Affine2 r{m11 * i, -m01 * i, -m10 * i, m00 * i, 0, 0};
    r.tx = -(r.m00 * tx + r.m01 * ty);
    r.ty = -(r.m10 * tx + r.m11 * ty);
    return r;
  }
  /// Translation, rotation in degrees, then scale.
  static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDeg2Rad, c = std::cos(r), sn = std::sin(r);
    return {c * s.x, -sn * s.y, sn * s.x, c * s.y, t.x, t.y};
  }
};
}  // namespace engine
