#include "platform/physics2d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/affine.h"
#include "platform/app.h"
#include "platform/pointer_order.h"

namespace platform {
namespace {

// The collider's own test at the point, with its object's map given.
bool HitsAt(const Collider2D& collider, const Affine& objectMatrix, Vec2 world) {
  const Vec3 local = objectMatrix.Inverse(Vec3(world.x, world.y, objectMatrix.tz));
  return collider.ContainsLocal(local.xy() - collider.offset);
}

bool IsListedOn(const GameObject& object, const Component* component) {
  const auto& components = object.components();
  return std::any_of(components.begin(), components.end(),
                     [component](const auto& listed) { return listed.get() == component; });
}

}  // namespace

// The gone colliders are dropped from the world's list on the way.
void Physics2D::CollectHits(Vec2 point, std::vector<Collider2D*>& hits) {
  hits.clear();
  if (!App::HasCurrent()) return;
  World& world = App::Current().world();
  const GameObject* rootInScene = nullptr;  // the last root found among the world's
  ForEachListed<Collider2D>(world.colliders(), [&](Collider2D* collider) {
    if (!collider->enabled()) return;
    // The object and its parents: a walk of the scene reaches it only if they are all active,
    // none is being destroyed and the top one is a root of the world.
    const GameObject* object = collider->gameObject();
    std::array<const GameObject*, KeptWorldMap::kLevels> chain;
    size_t depth = 0;
    const GameObject* root = object;
    for (const GameObject* o = object; o; o = o->parent(), ++depth) {
      if (!o->activeSelf() || o->IsDestroyPending()) return;
      if (depth < chain.size()) chain[depth] = o;
      root = o;
    }
    if (root != rootInScene) {
      if (!IsInScene(world, *root)) return;
      rootInScene = root;
    }
    const Affine matrix = depth <= chain.size() ? collider->worldMap_.Of({chain.data(), depth})
                                                : WorldMatrix(object->transform());
    if (HitsAt(*collider, matrix, point) && IsListedOn(*object, collider)) {
      hits.push_back(collider);
    }
  });
  if (hits.size() > 1) {
    std::stable_sort(hits.begin(), hits.end(), [&world](Collider2D* a, Collider2D* b) {
      return MetFirstByPointerWalk(world, a->gameObject(), b->gameObject());
    });
  }
}

bool Collider2D::OverlapPoint(Vec2 world) const {
  return HitsAt(*this, WorldMatrix(transform()), world);
}

bool BoxCollider2D::ContainsLocal(Vec2 p) const {
  return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

bool CircleCollider2D::ContainsLocal(Vec2 p) const {
  return p.x * p.x + p.y * p.y <= radius * radius;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
  std::vector<Collider2D*> hits;
  CollectHits(world, hits);
  return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
  static thread_local std::vector<Collider2D*> hits;  // kept: a test on every touch
  CollectHits(world, hits);
  Collider2D* best = nullptr;
  for (auto* hit : hits) {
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
