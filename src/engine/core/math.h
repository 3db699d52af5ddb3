#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// 2D vector in world or canvas units; y points up, as in the scene files.
struct Vec2 {
  float x = 0;
  float y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

/// 3D vector, kept because scene data and camera positions carry a z.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend bool operator==(Vec3 a, Vec3 b) = default;
  Vec2 xy() const { return {x, y}; }
};

inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

/// Colour with components 0..1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  friend bool operator==(Color, Color) = default;
  Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
};

/// Axis-aligned rectangle given by its corners.
struct Rect {
  Vec2 min;
  Vec2 max;

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace engine
