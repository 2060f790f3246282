#pragma once
// 2D colliders for touch hit tests (no dynamics).

#include <vector>

#include "platform/affine.h"
#include "platform/component.h"

namespace platform {

class Collider2D : public Component {
 public:
  static constexpr uint32_t kKinds = kKindCollider2D;

  Vec2 offset;
  virtual bool ContainsLocal(Vec2 local) const = 0;
  bool OverlapPoint(Vec2 world) const;

 private:
  friend class Physics2D;
  KeptWorldMap worldMap_;  // asked on every touch; most pieces have not moved since the last
};
template <>
inline constexpr uint32_t kKindBit<Collider2D> = kKindCollider2D;

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool ContainsLocal(Vec2 local) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool ContainsLocal(Vec2 local) const override;
};

class Physics2D {
 public:
  // The enabled, active collider at the world point nearest the camera (smallest z), the most
  // recently created one on ties; nullptr when none.
  static Collider2D* OverlapPoint(Vec2 world);
  // Every enabled collider at the point whose object and parents are active and not being
  // destroyed, in the order of a walk of the scene (platform/pointer_order.h).
  static std::vector<Collider2D*> OverlapPointAll(Vec2 world);

 private:
  // The hits in the order of a walk of the scene, from the world's list of colliders.
  static void CollectHits(Vec2 point, std::vector<Collider2D*>& hits);
};

}  // namespace platform
