/*
 * Plain float arithmetic on positions, directions and colours. The operators return new values,
 * apart from += and -=, which assign through + and -. Nothing here clamps its result except
 * Clamp01, so colour channels and interpolation factors may leave 0 to 1 unless the caller limits
 * them.
 */
#pragma once
// Small value types shared by the engine and the game: 2D/3D vectors and colours.

#include <algorithm>
#include <cmath>

namespace platform {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Compares floats exactly, so two routes to the same point may differ by rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected, with z 0; the way back is
  // xy(), which drops z.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0). Lengths up to 1e-6 give the zero vector
  // instead of a division by almost nothing, so the result is not certain to have length 1.
  Vec3 Normalized() const {
    float length = Length();
    return length > 1e-6f ? *this / length : Vec3{};
  }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
  // A default colour is opaque white, whereas default vectors are zero.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // "#rrggbb" or "#rrggbbaa"; white when malformed.
  static Color FromHex(const char* hex);
};

inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

inline Color Color::FromHex(const char* hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (!hex || hex[0] != '#') return White();
  // Alpha starts at 1 and keeps that value when the text has only three pairs.
  float channels[4] = {1, 1, 1, 1};
  int count = 0;
  // p[0] is tested before p[1], so the loop does not read past the terminator.
  for (const char* p = hex + 1; p[0] && p[1] && count < 4; p += 2) {
    int hi = digit(p[0]), lo = digit(p[1]);
    if (hi < 0 || lo < 0) return White();
    // Two digits make 0 to 255, scaled to 0 to 1: "80" is 128, about 0.502.
    channels[count++] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // The short form "#123" holds just one full pair, so it ends here as white.
  if (count < 3) return White();
  return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace platform
