/*
 * Places objects in the scene tree, searches that tree by name and keeps the active state of its
 * objects up to date. A Transform stores only local numbers, and world values are worked out from
 * the parent chain at every call, so moving a parent needs no update below it. Active state goes
 * the other way: it is stored on each object and pushed down when it changes. Changes to the
 * tree's structure, destruction and the news of an attached component go through the World of the
 * current App.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/affine.h"
#include "platform/app.h"
#include "platform/component.h"

namespace platform {
namespace {

bool MatchesPathSegment(const GameObject& object, std::string_view segment) {
  return object.name() == segment;
}

}  // namespace

// Recurses up to the root and combines the matrices on the way back. Nothing is cached, so the
// cost grows with depth.
Affine WorldMatrix(const Transform& t) {
  Affine local = LocalMatrix(t);
  if (const Transform* parent = t.parent()) return WorldMatrix(*parent).Then(local);
  return local;
}

// ---------------------------------------------------------------- Transform

Transform* Transform::parent() const {
  GameObject* parent = owner_.parent();
  return parent ? &parent->transform() : nullptr;
}

// localPosition is measured in the parent's space, so the parent's matrix is applied; the object's
// own rotation and scale don't move its origin.
Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? WorldMatrix(*p).Apply(localPosition) : localPosition;
}

// Undoes position(): under an unrotated parent at x 10 with scale 2, a world x of 14 is stored as
// 2.
void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition = p ? WorldMatrix(*p).Inverse(world) : world;
}

// A plain sum of angles up the chain, not wrapped: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
  const Transform* p = parent();
  return (p ? p->rotation() : 0.0f) + localRotation;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* p = parent();
  localRotation = worldDegrees - (p ? p->rotation() : 0.0f);
}

// Multiplies axis by axis and leaves rotation out, so under a rotated, unevenly scaled parent it
// is only an approximation.
Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  Vec3 s = p ? p->lossyScale() : Vec3::One();
  return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return WorldMatrix(*this).Apply(local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return WorldMatrix(*this).Inverse(world);
}

int Transform::childCount() const {
  return static_cast<int>(owner_.children_.size());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_.children_[static_cast<size_t>(index)]->transform();
}

// Only the first segment is matched here; the rest goes to the matching child. When that child
// lacks the rest, the loop goes on, so for "a/b" a second sibling named "a" still gets its turn.
Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : owner_.children_) {
    if (!MatchesPathSegment(*child, head)) continue;
    if (slash == std::string_view::npos) return &child->transform();
    if (Transform* found = child->transform().Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// The whole path is tried from this object before any child is entered, so a direct child wins
// over a deeper match inside an earlier sibling.
Transform* Transform::FindAnywhereBelow(std::string_view path) const {
  if (Transform* found = Find(path)) return found;
  for (const auto& child : owner_.children_) {
    if (Transform* found = child->transform().FindAnywhereBelow(path)) return found;
  }
  return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_.SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const {
  const auto& siblings =
      owner_.parent_ ? owner_.parent_->children_ : App::Current().world().roots();
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &owner_) return static_cast<int>(i);
  }
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  App::Current().world().Reparent(&owner_, owner_.parent_, index);
}
void Transform::SetAsLastSibling() {
  SetSiblingIndex(-1);
}
void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return App::Current().world().CreateObject(std::move(name), parent);
}

namespace {

// Depth first, parent before children. An inactive object ends the walk into its subtree, so from
// a root the test of activeSelf alone is enough.
GameObject* FindActive(GameObject* object, std::string_view name) {
  if (!object->activeSelf()) return nullptr;
  if (object->name() == name) return object;
  for (const auto& child : object->children()) {
    if (GameObject* found = FindActive(child.get(), name)) return found;
  }
  return nullptr;
}

// Goes on below a match, so nested objects of the same name are all gathered.
void FindAllActive(GameObject* object, std::string_view name, std::vector<GameObject*>& out) {
  if (!object->activeSelf()) return;
  if (object->name() == name) out.push_back(object);
  for (const auto& child : object->children()) FindAllActive(child.get(), name, out);
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (!App::HasCurrent()) return nullptr;
  const auto& roots = App::Current().world().roots();
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& root : roots) {
      if (root->name() != head || !root->activeSelf()) continue;
      Transform* found = root->transform().Find(nameOrPath.substr(slash + 1));
      // Transform::Find returns inactive objects too, so the whole chain's state is checked here.
      if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    return nullptr;
  }
  for (const auto& root : roots) {
    if (GameObject* found = FindActive(root.get(), nameOrPath)) return found;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindAll(std::string_view name) {
  std::vector<GameObject*> out;
  if (!App::HasCurrent()) return out;
  for (const auto& root : App::Current().world().roots()) FindAllActive(root.get(), name, out);
  return out;
}

void GameObject::Destroy(GameObject* object, float delay) {
  if (!object || !App::HasCurrent()) return;
  auto& app = App::Current();
  // The World gets a point in game time, not a duration: a delay of 0.5 at time 12 passes 12.5.
  // Zero or a negative delay passes -1.
  app.world().Destroy(object, delay > 0 ? app.clock().time + delay : -1);
}

void GameObject::Destroy(Component* component) {
  if (component && App::HasCurrent()) App::Current().world().Destroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;  // only whole trees survive a scene change
  object->keepAcrossScenes_ = true;
}

// The parent's stored state must be current first, which is why each object writes its own before
// calling its children.
void GameObject::RefreshActiveInHierarchy() {
  const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (active == activeInHierarchy_) return;  // the children's state follows ours alone
  activeInHierarchy_ = active;
  for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  // Told last, so the World sees the new state; told even when an inactive parent leaves
  // activeInHierarchy_ unchanged.
  App::Current().world().OnActivationChanged(this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // Read before the move, as afterwards the same local numbers are measured from the new parent.
  // Scale isn't restored, so the world size may change.
  const Vec3 world = transform_.position();
  const float rotation = transform_.rotation();
  App::Current().world().Reparent(this, parent);
  if (worldPositionStays) {
    transform_.SetPosition(world);
    transform_.SetRotation(rotation);
  }
}

uint32_t GameObject::KindsOf(const Component& component) {
  return component.kinds_;
}

Component* GameObject::Attach(std::shared_ptr<Component> component, uint32_t kinds) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->kinds_ = kinds;
  // GetComponent returns early when its kind bit is missing here, so the bits must be merged for
  // each part added.
  kinds_ |= kinds;
  // Most objects get two to four parts: one block for them instead of one per growth.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(component));
  // By now the part has its owner and kinds and is in the list, so the World meets it fully
  // attached.
  App::Current().world().OnComponentAttached(raw);
  return raw;
}

}  // namespace platform
