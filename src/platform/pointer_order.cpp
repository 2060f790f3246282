/*
 * Orders two objects by writing out their chains of parents, root first, and comparing sibling
 * positions where the chains part. Membership of the scene is decided by the topmost parent alone.
 */
#include "platform/pointer_order.h"

#include <algorithm>
#include <vector>

#include "platform/world.h"

namespace platform {
namespace {

// The object and its parents, the root first.
void ChainOf(const GameObject* object, std::vector<const GameObject*>& chain) {
  chain.clear();
  for (; object; object = object->parent()) chain.push_back(object);
  std::reverse(chain.begin(), chain.end());
}

// Gives siblings.size() when the object is not among them, which IsInScene reads as "not a root of
// this world".
template <typename List>
size_t IndexIn(const List& siblings, const GameObject* object) {
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [object](const auto& sibling) { return sibling.get() == object; });
  return static_cast<size_t>(it - siblings.begin());
}

}  // namespace

bool IsInScene(const World& world, const GameObject& object) {
  const GameObject* root = &object;
  while (root->parent()) root = root->parent();
  return IndexIn(world.roots(), root) < world.roots().size();
}

// Equal objects give false, as a sort's comparison needs.
bool MetFirstByPointerWalk(const World& world, const GameObject* a, const GameObject* b) {
  // Kept per thread so that the many comparisons of a sort reuse the memory.
  static thread_local std::vector<const GameObject*> chainA, chainB;
  ChainOf(a, chainA);
  ChainOf(b, chainB);
  const size_t common = std::min(chainA.size(), chainB.size());
  for (size_t level = 0; level < common; ++level) {
    if (chainA[level] == chainB[level]) continue;
    // The chains agree above this level, so both objects here share this parent; at level 0 the
    // siblings are the world's roots.
    const GameObject* parent = level == 0 ? nullptr : chainA[level - 1];
    // The later sibling is met first.
    if (!parent)
      return IndexIn(world.roots(), chainA[level]) > IndexIn(world.roots(), chainB[level]);
    return IndexIn(parent->children(), chainA[level]) > IndexIn(parent->children(), chainB[level]);
  }
  return chainA.size() < chainB.size();  // an object comes before the objects below it
}

}  // namespace platform
