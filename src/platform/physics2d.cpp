#include "platform/physics2d.h"

#include <algorithm>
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

// The maps of the objects from a root down to the last parent looked at. The colliders of one
// test share most of their parents (a board, its cells), so each parent's map is made once per test
// instead of once per collider, with the same arithmetic as Transform's.
class ParentMaps {
 public:
  // Whether a walk from the world's roots gets below parent (it and its parents active, none being
  // destroyed, the top one a root of world); its map is then *matrix.
  bool Reach(const World& world, const GameObject* parent, const Affine*& matrix) {
    if (!path_.empty() && path_.back().object == parent) {
      matrix = &path_.back().matrix;
      return true;
    }
    if (parent == unreachable_) return false;
    // Up to the deepest level already known, or to the root.
    up_.clear();
    size_t known = path_.size();  // path_.size(): none
    for (const GameObject* o = parent; o; o = o->parent()) {
      known = IndexOf(o);
      if (known < path_.size()) break;
      if (!o->activeSelf() || o->IsDestroyPending() || (!o->parent() && !IsInScene(world, *o))) {
        unreachable_ = parent;
        return false;
      }
      up_.push_back(o);
    }
    path_.resize(known < path_.size() ? known + 1 : 0);
    for (auto it = up_.rbegin(); it != up_.rend(); ++it) {
      const Affine local = LocalMatrix((*it)->transform());
      path_.push_back({*it, path_.empty() ? local : path_.back().matrix.Then(local)});
    }
    matrix = &path_.back().matrix;
    return true;
  }
  void Clear() {
    path_.clear();
    unreachable_ = nullptr;
  }

 private:
  size_t IndexOf(const GameObject* object) const {
    for (size_t i = path_.size(); i-- > 0;) {
      if (path_[i].object == object) return i;
    }
    return path_.size();
  }
  struct Level {
    const GameObject* object;
    Affine matrix;
  };
  std::vector<Level> path_;  // from a root down
  std::vector<const GameObject*> up_;
  const GameObject* unreachable_ = nullptr;  // the last parent found out of the walk's reach
};

bool IsListedOn(const GameObject& object, const Component* component) {
  const auto& components = object.components();
  return std::any_of(components.begin(), components.end(),
                     [component](const auto& listed) { return listed.get() == component; });
}

// The hits in the order of a walk of the scene, from the world's list of colliders. The gone ones
// are dropped from the list on the way.
void CollectHits(Vec2 point, std::vector<Collider2D*>& hits) {
  hits.clear();
  if (!App::HasCurrent()) return;
  World& world = App::Current().world();
  static thread_local ParentMaps parents;  // kept: a test on every touch
  parents.Clear();
  ForEachListed<Collider2D>(world.colliders(), [&](Collider2D* collider) {
    if (!collider->enabled()) return;
    const GameObject* object = collider->gameObject();
    if (!object->activeSelf() || object->IsDestroyPending()) return;
    Affine matrix = LocalMatrix(object->transform());
    if (const GameObject* parent = object->parent()) {
      const Affine* parentMatrix = nullptr;
      if (!parents.Reach(world, parent, parentMatrix)) return;
      matrix = parentMatrix->Then(matrix);
    } else if (!IsInScene(world, *object)) {
      return;
    }
    if (HitsAt(*collider, matrix, point) && IsListedOn(*object, collider)) hits.push_back(collider);
  });
  if (hits.size() > 1) {
    std::stable_sort(hits.begin(), hits.end(), [&world](Collider2D* a, Collider2D* b) {
      return MetFirstByPointerWalk(world, a->gameObject(), b->gameObject());
    });
  }
}

}  // namespace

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
