#pragma once
// The rule for single-instance managers: the first object to claim the role keeps it; a later copy
// destroys its own object. The role is released when the holder is destroyed.
//
//   class LevelLoader : public Component {
//    public:
//     static LevelLoader* instance() { return SingleInstance<LevelLoader>::Get(); }
//    protected:
//     void Awake() override {
//       if (!SingleInstance<LevelLoader>::Claim(this, /*keepAcrossScenes=*/true)) return;
//       ...
//     }
//   };

#include "platform/component.h"

namespace platform {

template <typename T>
class SingleInstance {
 public:
  static T* Get() { return holder_.get(); }

  // False when another live instance holds the role; this copy's object is then destroyed.
  static bool Claim(T* candidate, bool keepAcrossScenes = false) {
    T* current = holder_.get();
    if (current && current != candidate && !current->IsDestroyPending()) {
      GameObject::Destroy(candidate->gameObject());
      return false;
    }
    holder_ = candidate;
    if (keepAcrossScenes) GameObject::DontDestroyOnLoad(candidate->gameObject());
    return true;
  }

  static void Release(T* candidate) {
    if (holder_.get() == candidate) holder_.reset();
  }

 private:
  static inline Ref<T> holder_;
};

}  // namespace platform
