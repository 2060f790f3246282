#pragma once
// The order in which the pointer's hit tests meet scene objects: the roots from the last to the
// first and, below each object, the object itself before its children, the children from the last
// to the first. Hit tests that look at the world's lists of colliders and canvases instead of
// walking the scene sort their few results into this order, so they answer as a walk does.

#include <vector>

#include "platform/fwd.h"
#include "platform/object.h"

namespace platform {

// Whether the object hangs below one of the world's roots (or is one).
bool IsInScene(const World& world, const GameObject& object);
// Whether the walk meets a before b; both in the scene of world.
bool MetFirstByPointerWalk(const World& world, const GameObject* a, const GameObject* b);

// Calls visit(T*) for each live component of one of the world's lists (World::colliders,
// World::canvases), in order, and drops the gone ones from the list on the way.
template <typename T, typename Visit>
void ForEachListed(std::vector<Ref<Component>>& list, Visit&& visit) {
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    auto* component = static_cast<T*>(list[i].get());
    if (!component) continue;
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
    visit(component);
  }
  list.resize(kept);
}

}  // namespace platform
