#include "platform/world.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/component.h"

namespace platform {
World::~World() {
  DestroyEverything();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto object = std::allocate_shared<GameObject>(PoolAllocator<GameObject>{}, std::move(name));
  object->id_ = NextId();
  object->parent_ = parent;
  object->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
  GameObject* raw = object.get();
  if (parent) {
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return raw;
}

void World::Reparent(GameObject* object, GameObject* parent, int siblingIndex) {
  startsPending_ = true;
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == object) return;  // an object cannot become its own descendant
  }
  const bool wasActive = object->activeInHierarchy();
  auto& from = object->parent_ ? object->parent_->children_ : roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& c) { return c.get() == object; });
  if (it == from.end()) return;
  std::shared_ptr<GameObject> keep = *it;
  from.erase(it);
  object->parent_ = parent;
  object->RefreshActiveInHierarchy();
  auto& to = parent ? parent->children_ : roots_;
  if (siblingIndex < 0 || siblingIndex >= static_cast<int>(to.size())) {
    to.push_back(std::move(keep));
  } else {
    to.insert(to.begin() + siblingIndex, std::move(keep));
  }
  if (parent) object->keepAcrossScenes_ = false;
  const bool isActive = object->activeInHierarchy();
  if (hold_ == 0 && wasActive != isActive) {
    if (isActive) {
      Activate(object);
    } else {
      Deactivate(object);
    }
  }
  if (isActive) NoteWake();
}

void World::Destroy(GameObject* object, double atTime) {
  if (!object) return;
  if (atTime >= 0) {
    timedDestroy_.push_back(
        {atTime, std::static_pointer_cast<GameObject>(object->shared_from_this())});
    return;
  }
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  pendingDestroy_.push_back(std::static_pointer_cast<GameObject>(object->shared_from_this()));
}

void World::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  pendingComponentDestroy_.push_back(
      std::static_pointer_cast<Component>(component->shared_from_this()));
}

void World::ReleaseLifecycle(GameObject* builtRoot) {
  startsPending_ = true;
  if (hold_ > 0) --hold_;
  if (hold_ == 0 && builtRoot && builtRoot->activeInHierarchy()) Activate(builtRoot);
  NoteWake();
}

void World::OnComponentAttached(Component* component) {
  startsPending_ = true;
  component->order_ = ++lastComponentOrder_;
  component->inUnstarted_ = true;
  component->inUpdaters_ = component->updates_;
  component->inLateUpdaters_ = component->lateUpdates_;
  components_.push_back({component, component->order_});
  unstarted_.push_back(components_.back());
  if (component->inUpdaters_) updaters_.push_back(components_.back());
  if (component->inLateUpdaters_) lateUpdaters_.push_back(components_.back());
  if (component->kinds_ & kKindCollider2D) colliders_.push_back(component);
  if (component->kinds_ & kKindCanvas) canvases_.push_back(component);
  if (hold_ > 0 || !component->gameObject()->activeInHierarchy()) return;
  component->awoken_ = true;
  component->Awake();
  if (component->enabled_ && !component->enableCalled_ && !component->destroyed_ &&
      component->gameObject()->activeInHierarchy()) {
    component->enableCalled_ = true;
    component->OnEnable();
  }
}

void World::OnActivationChanged(GameObject* object) {
  startsPending_ = true;
  if (hold_ > 0) {
    if (object->activeInHierarchy()) NoteWake();
    return;
  }
  // Only the subtree's effective state changed if the parents are active.
  if (object->parent_ && !object->parent_->activeInHierarchy()) return;
  if (object->activeSelf_) {
    Activate(object);
    NoteWake();
  } else {
    Deactivate(object);
  }
}

void World::Activate(GameObject* object) {
  if (!object->activeSelf_ || object->destroyPending_) return;
  // Indexes, not iterators: Awake may add components or children.
  for (size_t i = 0; i < object->components_.size(); ++i) {
    Component* component = object->components_[i].get();
    if (!object->activeInHierarchy()) return;  // an Awake deactivated us
    if (component->destroyed_) continue;
    if (!component->awoken_) {
      component->awoken_ = true;
      component->Awake();
    }
    if (component->enabled_ && !component->enableCalled_ && object->activeInHierarchy()) {
      component->enableCalled_ = true;
      component->OnEnable();
    }
  }
  for (size_t i = 0; i < object->children_.size(); ++i) {
    std::shared_ptr<GameObject> child = object->children_[i];
    Activate(child.get());
  }
}

void World::Deactivate(GameObject* object) {
  for (size_t i = 0; i < object->components_.size(); ++i) {
    Component* component = object->components_[i].get();
    StopSequencesOf(component);
    if (component->enableCalled_) {
      component->enableCalled_ = false;
      component->OnDisable();
    }
  }
  for (size_t i = 0; i < object->children_.size(); ++i) {
    std::shared_ptr<GameObject> child = object->children_[i];
    Deactivate(child.get());
  }
}

namespace {

template <typename T>
void GiveBack(std::vector<T>& used, std::vector<T>& list) {
  if (!list.empty() || list.capacity() >= used.capacity()) return;
  used.clear();
  list.swap(used);
}

}  // namespace

template <typename F>
void World::ForEachLive(ComponentList& list, F&& f) {
  const size_t count = list.size();  // components added meanwhile wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Component* component = list[i].get();
    if (!component) {
      compactNeeded_ = true;
      continue;
    }
    if (component->destroyed_ || !component->awoken_) continue;
    f(*component);
  }
}

bool World::HasUnstarted() const {
  // Only the scene's own parts count: objects kept across scenes (managers, a banner) may add
  // parts of their own for frames on end, and the scene is whole without them.
  const auto keptAcrossScenes = [](const GameObject* object) {
    while (object->parent_) object = object->parent_;
    return object->keepAcrossScenes_;
  };
  const auto waiting = [&](const Entry& entry) {
    const Component* c = entry.get();
    return c && !c->destroyed_ && c->awoken_ && !c->started_ && c->isActiveAndEnabled() &&
           !keptAcrossScenes(c->gameObject());
  };
  // One that could not start may have become ready since the passes last looked at dormant_.
  return std::any_of(unstarted_.begin(), unstarted_.end(), waiting) ||
         (wakePending_ && std::any_of(dormant_.begin(), dormant_.end(), waiting));
}

void World::RunStarts() {
  // Only a new, enabled or activated component can have become ready since the last look.
  if (!startsPending_) return;
  startsPending_ = false;
  if (wakePending_) Wake();
  // A pass like the per-frame ones: what cannot start yet (the parts of inactive popups) leaves
  // for dormant_ and comes back when something is activated or enabled, in the pass under way
  // when that happens during a Start and its turn is still to come.
  startPass_.running = true;
  startPass_.end = unstarted_.size();  // components added meanwhile wait for the next frame
  startPass_.firstNewOrder = lastComponentOrder_ + 1;
  for (startPass_.at = 0; startPass_.at < startPass_.end; ++startPass_.at) {
    Component* c = unstarted_[startPass_.at].get();
    if (!c || c->destroyed_ || c->started_ || !CanRun(*c)) continue;
    c->started_ = true;
    c->Start();
  }
  startPass_.running = false;
  std::erase_if(unstarted_, [this](const Entry& entry) {
    Component* c = entry.get();
    if (c && !c->destroyed_ && !c->started_ && CanRun(*c)) return false;
    if (c) {
      c->inUnstarted_ = false;
      if (!c->destroyed_ && !c->started_) Sleep(*c);
    }
    return true;
  });
}

bool World::CanRun(const Component& c) {
  return c.awoken_ && c.isActiveAndEnabled();
}

void World::Sleep(Component& component) {
  if (component.inDormant_) return;
  component.inDormant_ = true;
  dormant_.push_back({&component, component.order_});
}

void World::NoteWake() {
  wakePending_ = true;
  // A pass under way visits a component that becomes able to run after the entry it is at.
  if (startPass_.running || updatePass_.running || latePass_.running) Wake();
}

void World::Wake() {
  wakePending_ = false;
  std::erase_if(dormant_, [this](const Entry& entry) {
    Component* c = entry.get();
    if (!c || c->destroyed_) return true;
    if (!CanRun(*c)) return false;
    c->inDormant_ = false;
    if (!c->started_ && !c->inUnstarted_) {
      c->inUnstarted_ = true;
      Insert(unstarted_, startPass_, c);
    }
    if (c->updates_ && !c->inUpdaters_) {
      c->inUpdaters_ = true;
      Insert(updaters_, updatePass_, c);
    }
    if (c->lateUpdates_ && !c->inLateUpdaters_) {
      c->inLateUpdaters_ = true;
      Insert(lateUpdaters_, latePass_, c);
    }
    return true;
  });
}

void World::Insert(ComponentList& list, PassCursor& pass, Component* component) {
  const uint64_t order = component->order_;
  const auto at = std::lower_bound(list.begin(), list.end(), order,
                                   [](const Entry& entry, uint64_t o) { return entry.order < o; });
  const size_t index = static_cast<size_t>(at - list.begin());
  list.insert(at, Entry{component, order});
  if (!pass.running || order >= pass.firstNewOrder) return;
  // It was there before the pass began: the pass visits it if it comes after the current entry,
  // as it would have had it never left.
  ++pass.end;
  if (index <= pass.at) ++pass.at;
}

template <bool Component::*inList, bool Component::*wants, void (Component::*call)()>
void World::RunPass(ComponentList& list, PassCursor& pass) {
  if (wakePending_) Wake();
  bool sweep = false;  // a component asked for no more calls, or one cannot run
  pass.running = true;
  pass.end = list.size();  // components added meanwhile wait for the next frame
  pass.firstNewOrder = lastComponentOrder_ + 1;
  for (pass.at = 0; pass.at < pass.end; ++pass.at) {
    Component* c = list[pass.at].get();
    if (!c) {
      compactNeeded_ = true;
      continue;
    }
    if (c->destroyed_) continue;
    if (!(c->*wants) || !CanRun(*c)) {
      sweep = true;
      continue;
    }
    if (c->started_) {
      (c->*call)();
      sweep = sweep || !(c->*wants);
    }
  }
  pass.running = false;
  if (!sweep) return;
  std::erase_if(list, [&](const Entry& entry) {
    Component* c = entry.get();
    if (c && !c->destroyed_ && c->*wants && CanRun(*c)) return false;
    if (c) {
      c->*inList = false;
      if (c->*wants && !c->destroyed_) Sleep(*c);
    }
    return true;
  });
}

void World::RunUpdates() {
  RunPass<&Component::inUpdaters_, &Component::updates_, &Component::Update>(updaters_,
                                                                             updatePass_);
}

void World::ResumeUpdates(Component* component) {
  component->updates_ = true;
  if (component->inUpdaters_ || component->destroyed_) return;
  component->inUpdaters_ = true;
  Insert(updaters_, updatePass_, component);
}

void World::ResumeLateUpdates(Component* component) {
  component->lateUpdates_ = true;
  if (component->inLateUpdaters_ || component->destroyed_) return;
  component->inLateUpdaters_ = true;
  Insert(lateUpdaters_, latePass_, component);
}

void World::RunLateUpdates() {
  RunPass<&Component::inLateUpdaters_, &Component::lateUpdates_, &Component::LateUpdate>(
      lateUpdaters_, latePass_);
}

void World::RunApplicationPause(bool paused) {
  ForEachLive(components_, [paused](Component& c) {
    if (c.isActiveAndEnabled()) c.OnApplicationPause(paused);
  });
}

void World::RunApplicationQuit() {
  ForEachLive(components_, [](Component& c) { c.OnApplicationQuit(); });
}

void World::RunScreenSizeChanged() {
  // Inactive ones too: a part that stopped asking for updates may be activated later.
  ForEachLive(components_, [](Component& c) { c.OnScreenSizeChanged(); });
}

void World::RunViewChanged() {
  ForEachLive(components_, [](Component& c) { c.OnViewChanged(); });
}

void World::StopSequencesOf(Component* component) {
  // Besides the component's own sequences the search stops those whose owner is gone; there are
  // none unless a sequence was started during a destroy.
  if (!component->startedSequences_ && !orphanedSequencesPossible_) return;
  App::Current().sequences().StopOwnedBy(component);
}

void World::CallDestroy(GameObject* object) {
  destroyedSinceCompact_ += object->components_.size();
  for (size_t i = 0; i < object->components_.size(); ++i) {
    Component* component = object->components_[i].get();
    if (App::HasCurrent()) StopSequencesOf(component);
    if (component->enableCalled_) {
      component->enableCalled_ = false;
      component->OnDisable();
    }
    if (component->awoken_ && !component->destroyed_) {
      component->destroyed_ = true;
      component->OnDestroy();
    }
    component->destroyed_ = true;
  }
  for (size_t i = 0; i < object->children_.size(); ++i) {
    std::shared_ptr<GameObject> child = object->children_[i];
    child->destroyPending_ = true;
    CallDestroy(child.get());
  }
}

void World::DestroyNow(const std::shared_ptr<GameObject>& object) {
  object->destroyPending_ = true;
  CallDestroy(object.get());
  auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
  compactNeeded_ = true;
}

void World::FlushDestroyed(double now) {
  ++destroying_;
  for (auto it = timedDestroy_.begin(); it != timedDestroy_.end();) {
    if (it->at <= now + 1e-9) {
      if (auto object = it->object.lock()) Destroy(object.get(), -1);
      it = timedDestroy_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<std::weak_ptr<Component>> components;
    components.swap(pendingComponentDestroy_);
    for (auto& weak : components) {
      auto component = weak.lock();
      if (!component) continue;
      StopSequencesOf(component.get());
      if (component->enableCalled_) {
        component->enableCalled_ = false;
        component->OnDisable();
      }
      if (component->awoken_ && !component->destroyed_) component->OnDestroy();
      component->destroyed_ = true;
      auto& list = component->gameObject_->components_;
      list.erase(std::remove(list.begin(), list.end(), component), list.end());
      compactNeeded_ = true;
      ++destroyedSinceCompact_;
    }
    std::vector<std::weak_ptr<GameObject>> objects;
    objects.swap(pendingDestroy_);
    for (auto& weak : objects) {
      if (auto object = weak.lock()) DestroyNow(object);
    }
    // The lists' buffers go back for the next frame's destroys instead of to the heap.
    GiveBack(components, pendingComponentDestroy_);
    GiveBack(objects, pendingDestroy_);
  }
  // The passes skip gone components; compacting once a quarter of them are gone keeps the lists
  // short without a sweep after every destruction.
  if (compactNeeded_ && destroyedSinceCompact_ * 4 >= components_.size()) Compact();
  --destroying_;
}

void World::Compact() {
  for (auto* list : {&components_, &unstarted_, &updaters_, &lateUpdaters_, &dormant_}) {
    list->erase(
        std::remove_if(list->begin(), list->end(), [](const Entry& entry) { return !entry.get(); }),
        list->end());
  }
  for (auto* list : {&colliders_, &canvases_}) {
    list->erase(std::remove_if(list->begin(), list->end(), [](const auto& ref) { return !ref; }),
                list->end());
  }
  compactNeeded_ = false;
  destroyedSinceCompact_ = 0;
}

void World::DestroySceneObjects() {
  ++destroying_;
  std::vector<std::shared_ptr<GameObject>> doomed;
  for (const auto& root : roots_) {
    if (!root->keepAcrossScenes_) doomed.push_back(root);
  }
  for (auto& root : doomed) DestroyNow(root);
  FlushDestroyed(-1e300);
  --destroying_;
}

void World::DestroyEverything() {
  ++destroying_;
  auto doomed = roots_;
  for (auto& root : doomed) {
    root->destroyPending_ = true;
    CallDestroy(root.get());
  }
  roots_.clear();
  --destroying_;
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
  timedDestroy_.clear();
  components_.clear();
  unstarted_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  colliders_.clear();
  canvases_.clear();
  dormant_.clear();
}

size_t World::ObjectCount() const {
  size_t count = 0;
  std::vector<const GameObject*> stack;
  for (const auto& root : roots_) stack.push_back(root.get());
  while (!stack.empty()) {
    const GameObject* object = stack.back();
    stack.pop_back();
    ++count;
    for (const auto& child : object->children()) stack.push_back(child.get());
  }
  return count;
}

double World::NextTimedDestroy() const {
  double next = -1;
  for (const auto& timed : timedDestroy_) {
    if (next < 0 || timed.at < next) next = timed.at;
  }
  return next;
}

}  // namespace platform
