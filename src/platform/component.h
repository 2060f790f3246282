#pragma once
// Components: plain classes attached to scene objects, called by the engine at these moments.
//
// Lifecycle, in the order the engine guarantees for one component:
//   Awake       once, when the component is added to an object that is active in the hierarchy, or
//               on the first activation of its object otherwise. For objects built from a template
//               (Resources::Instantiate) or by a scene builder, Awake runs after the whole tree has
//               been built, parents before children, components in the order they were added.
//   OnEnable    right after Awake, and every time the component becomes enabled and active again.
//   Start       once, at the beginning of the first frame in which the component is active and
//               enabled, before any Update of that frame; always after Awake and OnEnable.
//   Update      every frame while active and enabled.
//   LateUpdate  every frame after all Updates, tweens and sequences.
//   OnDisable   when the component or its object stops being active, and before OnDestroy.
//   OnDestroy   at the end of the frame in which Destroy was called on it or its object (children
//               first are not guaranteed: parent and children are destroyed in tree order).
//   OnApplicationPause(paused)  when the app goes to (true) or returns from (false) the background.
//   OnApplicationQuit           once, before the app closes, to every live component.
//   OnScreenSizeChanged         when the screen's size in pixels changes (a window resized), at
//               the start of that frame, before its Starts and Updates, to every awoken component
//               (active or not).
//   OnViewChanged               when what a view is laid out for changed besides the screen (a
//               camera's size set to another value, a level of another size loaded): at once, to
//               every awoken component (active or not).
// Sequences started by a component stop when its object is deactivated or destroyed.

#include <cstdint>
#include <string>

#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace platform {

class Component : public Object {
 public:
  // The kind bits an instance carries: its engine base class's, or none.
  static constexpr uint32_t kKinds = 0;

  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Starts a timed sequence owned by this component: it runs at once up to its first wait.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(const SequenceHandle& handle);
  void StopAllSequences();

  template <typename T>
  T* GetComponent() const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The engine does not call an Update or LateUpdate a component's class inherits from here
  // (AddComponent sees which it has); the base versions note that they ran, for a part that
  // asks for updates again without one of its own.
  virtual void Update() { updates_ = false; }
  virtual void LateUpdate() { lateUpdates_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnScreenSizeChanged() {}
  virtual void OnViewChanged() {}
  // An Update with nothing to do for a while says so; the engine calls it again once it asks.
  // Called in a constructor, the part starts outside the pass.
  void PauseUpdates() { updates_ = false; }
  void ResumeUpdates();
  // The same for LateUpdate.
  void PauseLateUpdates() { lateUpdates_ = false; }
  void ResumeLateUpdates();

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;  // the owner; never null once attached
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroyed_ = false;         // OnDestroy ran
  bool updates_ = true;            // Update may do something (false without one of its own)
  bool lateUpdates_ = true;        // LateUpdate may do something
  bool inUnstarted_ = false;       // in the world's list of those to start
  bool inUpdaters_ = false;        // in the world's update pass
  bool inLateUpdaters_ = false;    // in the world's late update pass
  bool inDormant_ = false;         // left the passes while it could not run (inactive, disabled)
  bool startedSequences_ = false;  // it has owned a sequence (its destroy must stop them)
  uint64_t order_ = 0;             // creation number, the order of the passes
  uint32_t kinds_ = 0;             // kind bits (kKinds of the class it was made as)
};

}  // namespace platform

#include "platform/game_object.h"

namespace platform {
template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
// Inline: the frame passes ask it of every entry every frame.
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}
}  // namespace platform
