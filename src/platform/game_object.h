#pragma once
// Scene objects: a tree of named objects, each with a transform and components.
//
// Ownership: the World owns root objects, every object owns its children and its components.
// Destroy() is deferred to the end of the frame; until then the object still answers normally.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/block_pool.h"
#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/object.h"

namespace platform {

// Local position, scale and rotation about z (degrees, counter-clockwise) relative to the parent.
// Under a UI canvas the same numbers are in canvas units.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition;
  Vec3 localScale = Vec3::One();
  float localRotation = 0;  // degrees about z

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 position() const;  // world (or canvas) position
  void SetPosition(Vec3 world);
  float rotation() const;  // world rotation about z, degrees
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  int childCount() const;
  Transform* GetChild(int index) const;
  // A descendant by name or by a "a/b/c" path of names; nullptr when absent (inactive ones too).
  Transform* Find(std::string_view path) const;
  // Like Find, with the path starting at any depth below: the first match in tree order.
  Transform* FindAnywhereBelow(std::string_view path) const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

 private:
  GameObject& owner_;
};

class GameObject final : public Object {
 public:
  // Creates an object under parent (or as a root of the scene). Prefer Create over the constructor.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // The first active object with this name, or with this "a/b" path from a root; nullptr if none.
  static GameObject* Find(std::string_view nameOrPath);
  // Every active object with this name.
  static std::vector<GameObject*> FindAll(std::string_view name);
  // Deferred to the end of the frame (or after delay seconds of game time).
  static void Destroy(GameObject* object, float delay = 0);
  static void Destroy(Component* component);
  // Keeps a root object (and its children) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  explicit GameObject(std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date on SetActive and reparenting: asked by every per-frame pass.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  // Children (and the world's roots) in order; the lists' blocks come from the block pool, as a
  // board's cells get theirs anew every game.
  using ChildList =
      std::vector<std::shared_ptr<GameObject>, PoolAllocator<std::shared_ptr<GameObject>>>;
  const ChildList& children() const { return children_; }
  void SetParent(GameObject* parent, bool worldPositionStays = false);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  // Its parts, in the order they were added; the list's blocks come from the block pool.
  using ComponentList =
      std::vector<std::shared_ptr<Component>, PoolAllocator<std::shared_ptr<Component>>>;
  const ComponentList& components() const { return components_; }

  // Monotonic creation number; the draw order tie-breaker and handy in logs.
  uint64_t id() const { return id_; }

 private:
  friend class Transform;
  friend class World;
  Component* Attach(std::shared_ptr<Component> component, uint32_t kinds);
  // Whether T's Update (LateUpdate) is its own rather than Component's, which only notes that it
  // ran. The member's address names the class that declares it; one T keeps out of reach is its
  // own too.
  template <typename T>
  static constexpr bool HasOwnUpdate();
  template <typename T>
  static constexpr bool HasOwnLateUpdate();
  static uint32_t KindsOf(const Component& component);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
  // Recomputes activeInHierarchy_ from activeSelf_ and the parent, and that of the children when
  // it changed.
  void RefreshActiveInHierarchy();

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keepAcrossScenes_ = false;
  uint64_t id_ = 0;
  Transform transform_;
  GameObject* parent_ = nullptr;  // null for roots
  ChildList children_;
  ComponentList components_;
  uint32_t kinds_ = 0;  // every kind bit its components ever had (a removed one may linger)
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  // A game makes and frees hundreds of pieces and effects: their blocks are recycled.
  auto component = std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
  T* raw = component.get();
  // A part without an Update (LateUpdate) of its own stays out of that pass from the start, and
  // so does one whose constructor paused it (its Update waits for something, a drag).
  raw->updates_ = raw->updates_ && HasOwnUpdate<T>();
  raw->lateUpdates_ = raw->lateUpdates_ && HasOwnLateUpdate<T>();
  Attach(std::move(component), T::kKinds);
  return raw;
}

template <typename T>
constexpr bool GameObject::HasOwnUpdate() {
  if constexpr (requires { &T::Update; }) {
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  }
  return true;
}

template <typename T>
constexpr bool GameObject::HasOwnLateUpdate() {
  if constexpr (requires { &T::LateUpdate; }) {
    return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  }
  return true;
}

// True for a component class without kind bits other than Component itself (a game's own
// component): engine classes with kind bits derive from Component or from one another, never from
// such a class, so a search for it passes over components with kind bits without a dynamic_cast.
template <typename T>
constexpr bool HasNoEngineKind() {
  if constexpr (requires { T::kKinds; }) {
    return T::kKinds == 0 && !std::is_same_v<std::remove_cv_t<T>, Component>;
  } else {
    return false;
  }
}

// The component as a T, or null. A final class has no subclasses, so its exact type answers
// without dynamic_cast's walk of the class tree (pieces and cells are looked for by class).
template <typename T, typename Part>
T* AsComponent(Part* component) {
  if constexpr (std::is_final_v<T>) {
    return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

template <typename T>
T* GameObject::GetComponent() const {
  if constexpr (kKindBit<T> != 0) {
    if (!(kinds_ & kKindBit<T>)) return nullptr;
    for (const auto& component : components_) {
      if (KindsOf(*component) & kKindBit<T>) return static_cast<T*>(component.get());
    }
    return nullptr;
  }
  for (const auto& component : components_) {
    if constexpr (HasNoEngineKind<T>()) {
      if (KindsOf(*component) != 0) continue;
    }
    if (auto* typed = AsComponent<T>(component.get())) return typed;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  if constexpr (kKindBit<T> != 0) {
    if (!(kinds_ & kKindBit<T>)) return out;
  }
  for (const auto& component : components_) {
    if constexpr (HasNoEngineKind<T>()) {
      if (KindsOf(*component) != 0) continue;
    }
    if (auto* typed = AsComponent<T>(component.get())) out.push_back(typed);
  }
  return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeSelf_) return;
  if (kKindBit<T> == 0 || (kinds_ & kKindBit<T>) != 0) {
    for (const auto& component : components_) {
      if constexpr (HasNoEngineKind<T>()) {
        if (KindsOf(*component) != 0) continue;
      }
      if (auto* typed = AsComponent<T>(component.get())) out.push_back(typed);
    }
  }
  for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  auto all = GetComponentsInChildren<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* object = this; object; object = object->parent_) {
    if (auto* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace platform
