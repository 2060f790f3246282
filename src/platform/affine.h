#pragma once
// The local-to-world map of a transform: a 2D affine map (position, z rotation, scale) plus
// depth. Walks over the tree carry a parent's map down to its children instead of building the
// whole chain again for every object; the arithmetic is the same either way, so the results are
// the same to the bit.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>

#include "platform/game_object.h"
#include "platform/math.h"

namespace platform {

struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
  float tz = 0, sz = 1;

  static Affine Of(Vec3 position, Vec3 scale, float rotationDegrees) {
    const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    // Most objects are not turned: cos(+-0) is 1 and sin(+-0) is the same signed zero.
    const float cs = radians == 0 ? 1.0f : std::cos(radians);
    const float sn = radians == 0 ? radians : std::sin(radians);
    Affine m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.tz = position.z;
    m.sz = scale.z;
    return m;
  }
  Affine Then(const Affine& inner) const {  // this * inner
    Affine m;
    m.a = a * inner.a + c * inner.b;
    m.b = b * inner.a + d * inner.b;
    m.c = a * inner.c + c * inner.d;
    m.d = b * inner.c + d * inner.d;
    m.tx = a * inner.tx + c * inner.ty + tx;
    m.ty = b * inner.tx + d * inner.ty + ty;
    m.tz = tz + sz * inner.tz;
    m.sz = sz * inner.sz;
    return m;
  }
  Vec3 Apply(Vec3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz + sz * p.z};
  }
  Vec3 Inverse(Vec3 p) const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    const float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det, sz != 0 ? (p.z - tz) / sz : 0};
  }
};

// The map of the transform and all its parents; Transform::TransformPoint uses the same.
Affine WorldMatrix(const Transform& transform);
// The map of the transform alone (relative to its parent).
inline Affine LocalMatrix(const Transform& t) {
  return Affine::Of(t.localPosition, t.localScale, t.localRotation);
}

// A world map kept from one call to the next for an object that is asked about often (a collider
// on every touch). Each level's map is a fixed fold of the local values of it and the levels above,
// so the levels whose values and those above are the same bits as last time are used again and
// only the ones below a change are built: the result equals WorldMatrix to the bit.
class KeptWorldMap {
 public:
  static constexpr size_t kLevels = 4;  // a board's piece: the piece, its cell, the board, a root

  // chain: the object first, then its parents up to the root; at most kLevels of them.
  Affine Of(std::span<const GameObject* const> chain) {
    const size_t depth = chain.size();
    size_t level = 0;  // from the root
    while (level < kept_ && level < depth &&
           SameBits(chain[depth - 1 - level]->transform(), levels_[level])) {
      ++level;
    }
    kept_ = level;
    Affine world = level > 0 ? levels_[level - 1].world : Affine{};
    for (; level < depth; ++level) {
      const Transform& t = chain[depth - 1 - level]->transform();
      const Affine local = LocalMatrix(t);
      world = level == 0 ? local : world.Then(local);
      levels_[level] = {t.localPosition, t.localScale, t.localRotation, world};
    }
    kept_ = depth;
    return world;
  }

 private:
  struct Level {
    Vec3 position, scale;  // the local values the map was built from
    float rotation;
    Affine world;
  };
  // Bits, not values: -0 and 0 are equal numbers that can fold into different maps.
  static bool SameBits(const Transform& t, const Level& level) {
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    return ((bits(t.localPosition.x) ^ bits(level.position.x)) |
            (bits(t.localPosition.y) ^ bits(level.position.y)) |
            (bits(t.localPosition.z) ^ bits(level.position.z)) |
            (bits(t.localScale.x) ^ bits(level.scale.x)) |
            (bits(t.localScale.y) ^ bits(level.scale.y)) |
            (bits(t.localScale.z) ^ bits(level.scale.z)) |
            (bits(t.localRotation) ^ bits(level.rotation))) == 0;
  }
  std::array<Level, kLevels> levels_;  // from the root down
  size_t kept_ = 0;                    // levels of levels_ that hold a map
};

}  // namespace platform
