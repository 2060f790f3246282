#pragma once
// The scene tree of an app: root objects, the lifecycle calls into components, deferred
// destruction.

#include <memory>
#include <string>
#include <vector>

#include "platform/fwd.h"
#include "platform/game_object.h"

namespace platform {

class World {
 public:
  World() = default;
  ~World();

  const GameObject::ChildList& roots() const { return roots_; }

  GameObject* CreateObject(std::string name, GameObject* parent);
  void Reparent(GameObject* object, GameObject* parent, int siblingIndex = -1);
  void Destroy(GameObject* object, double atTime = -1);
  void Destroy(Component* component);

  // While held, new components wait for Awake/OnEnable until Release (templates, scene builders).
  void HoldLifecycle() { ++hold_; }
  void ReleaseLifecycle(GameObject* builtRoot);

  // Called by GameObject when its components or activation change.
  void OnComponentAttached(Component* component);
  void OnActivationChanged(GameObject* object);
  // A component may have become ready to start (enabled, activated): the next frame looks.
  void NoteStartable() {
    startsPending_ = true;
    NoteWake();
  }
  // A component whose Update had stopped asking for calls asks again: it goes back into the pass
  // at its place in creation order (this very pass, when it comes after the one running now).
  void ResumeUpdates(Component* component);
  void ResumeLateUpdates(Component* component);

  // Every collider and every canvas ever attached, in creation order, for the pointer's hit tests
  // (a touch looks at these instead of walking the whole scene). Gone ones read as empty until a
  // hit test drops them.
  std::vector<Ref<Component>>& colliders() { return colliders_; }
  std::vector<Ref<Component>>& canvases() { return canvases_; }

  // A component started a sequence: one started while objects are being destroyed may outlive
  // its owner, and only a full search of the scheduler finds such a sequence again.
  void NoteSequenceStarted() {
    if (destroying_ > 0) orphanedSequencesPossible_ = true;
  }
  // False while every sequence is stopped by its owner's destroy, before its owner is gone.
  bool OrphanedSequencesPossible() const { return orphanedSequencesPossible_; }

  // True while some awake, active and enabled component has not had its Start yet (one made by
  // another's Start starts next frame).
  bool HasUnstarted() const;

  // The per-frame moments, called by App in frame order.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunApplicationPause(bool paused);
  void RunApplicationQuit();
  void RunScreenSizeChanged();
  void RunViewChanged();
  // Destroys what is due (pending destroys, timed destroys whose time has come).
  void FlushDestroyed(double now);
  // Scene change: destroys every root not kept across scenes, at once.
  void DestroySceneObjects();
  void DestroyEverything();

  uint64_t NextId() { return ++lastId_; }
  size_t ObjectCount() const;
  double NextTimedDestroy() const;
  // Something was added, enabled or activated since the last start pass.
  bool StartsPending() const { return startsPending_; }

 private:
  void Activate(GameObject* object);  // Awake/OnEnable for what became active
  void Deactivate(GameObject* object);
  void DestroyNow(const std::shared_ptr<GameObject>& object);
  void CallDestroy(GameObject* object);
  void Compact();
  void StopSequencesOf(Component* component);
  struct Entry {
    Ref<Component> component;
    uint64_t order = 0;  // the component's creation number: every list is sorted by it
    Component* get() const { return component.get(); }
  };
  using ComponentList = std::vector<Entry>;
  template <typename F>
  void ForEachLive(ComponentList& list, F&& f);
  // A pass over one of the lists: the entry it is at, where it stops, and the first creation
  // number of the components attached meanwhile (those wait for the next frame).
  struct PassCursor {
    bool running = false;
    size_t at = 0, end = 0;
    uint64_t firstNewOrder = 0;
  };
  // Puts a component back into list at its place in creation order; the pass under way visits it
  // when it was there before the pass began and comes after the entry the pass is at.
  static void Insert(ComponentList& list, PassCursor& pass, Component* component);
  // Components that cannot run (not awoken, inactive, disabled) leave the passes for dormant_ and
  // come back when something is activated or enabled: at once during a pass, else before the next.
  static bool CanRun(const Component& component);
  void Sleep(Component& component);
  // One pass over list: call for every component that can run and wants it (inList and wants
  // are the component's flags for this list).
  template <bool Component::*inList, bool Component::*wants, void (Component::*call)()>
  void RunPass(ComponentList& list, PassCursor& pass);
  void NoteWake();
  void Wake();

  GameObject::ChildList roots_;
  std::vector<Ref<Component>> colliders_, canvases_;
  // Every component in creation order; gone ones are compacted. Weak handles: a component is
  // freed only at the end of a frame or on a scene change, never during a pass over a list.
  ComponentList components_;
  // Subsequences of components_ the per-frame passes visit: components not started yet, and
  // those whose Update, respectively LateUpdate, may do something. Same order as components_.
  ComponentList unstarted_, updaters_, lateUpdaters_;
  ComponentList dormant_;     // left the passes while unable to run; unordered
  bool wakePending_ = false;  // something was activated or enabled: dormant_ may run again
  std::vector<std::weak_ptr<GameObject>> pendingDestroy_;
  std::vector<std::weak_ptr<Component>> pendingComponentDestroy_;
  struct Timed {
    double at;
    std::weak_ptr<GameObject> object;
  };
  std::vector<Timed> timedDestroy_;
  int hold_ = 0;
  uint64_t lastId_ = 0;
  uint64_t lastComponentOrder_ = 0;
  PassCursor startPass_, updatePass_, latePass_;
  bool compactNeeded_ = false;
  size_t destroyedSinceCompact_ = 0;  // components destroyed since the lists were compacted
  bool startsPending_ = false;        // something may be ready to start; else RunStarts has nothing
  int destroying_ = 0;                // depth of the destroy flushes under way
  bool orphanedSequencesPossible_ = false;
};

}  // namespace platform
