#include "platform/physics2d.h"

#include <cmath>

#include "platform/app.h"

namespace platform {

bool Collider2D::OverlapPoint(Vec2 world) const {
  const Vec3 local =
      transform().InverseTransformPoint(Vec3(world.x, world.y, transform().position().z));
  return ContainsLocal(local.xy() - offset);
}

bool BoxCollider2D::ContainsLocal(Vec2 p) const {
  return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

bool CircleCollider2D::ContainsLocal(Vec2 p) const {
  return p.x * p.x + p.y * p.y <= radius * radius;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
  std::vector<Collider2D*> hits;
  if (!App::HasCurrent()) return hits;
  // A walk of the whole scene on every touch: its stack is kept, and an object's colliders are
  // looked at in place (the kind bits answer at once for the many objects without one).
  static thread_local std::vector<GameObject*> stack;
  stack.clear();
  for (const auto& root : App::Current().world().roots()) stack.push_back(root.get());
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    if (!object->activeSelf() || object->IsDestroyPending()) continue;
    if (object->GetComponent<Collider2D>()) {
      for (const auto& component : object->components()) {
        auto* collider = dynamic_cast<Collider2D*>(component.get());
        if (collider && collider->enabled() && collider->OverlapPoint(world)) {
          hits.push_back(collider);
        }
      }
    }
    for (const auto& child : object->children()) stack.push_back(child.get());
  }
  return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
  Collider2D* best = nullptr;
  for (auto* hit : OverlapPointAll(world)) {
    if (!best) {
      best = hit;
      continue;
    }
    const float z = hit->transform().position().z, bestZ = best->transform().position().z;
    if (z < bestZ || (z == bestZ && hit->gameObject()->id() > best->gameObject()->id())) best = hit;
  }
  return best;
}

}  // namespace platform
