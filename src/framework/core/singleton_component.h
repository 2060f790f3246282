#pragma once
// SingletonComponent<T>: a base for components of which one instance serves the scene. The first
// created registers itself; a later one logs a warning and stays unregistered (it does not destroy
// itself: see platform::SingleInstance for managers that must). Instance() falls back on a search
// of the scene when none is registered.
//
//   class MusicPlayer : public Orvex::SingletonComponent<MusicPlayer> { ... };
//   if (MusicPlayer::Exists()) MusicPlayer::Instance()->Play();

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/app.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

namespace Orvex {

template <typename T>
class SingletonComponent : public platform::Component {
 public:
  static T* Instance() {
    if (T* held = instance_.get()) return held;
    if (T* found = FindInScene()) {
      instance_ = found;
      return found;
    }
    platform::Log::Warning("[SingletonComponent] Returning null instance for component of type " +
                           TypeName() + ".");
    return nullptr;
  }
  static bool Exists() { return instance_.get() != nullptr; }

  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
  }

 protected:
  void Awake() override {
    T* self = static_cast<T*>(this);
    T* held = instance_.get();
    if (held && held != self && !held->IsDestroyPending()) {
      platform::Log::Warning("[SingletonComponent] Instance already set for type " + TypeName());
      return;
    }
    instance_ = self;
  }
  void OnDestroy() override {
    if (instance_.get() == static_cast<T*>(this)) instance_.reset();
  }

 private:
  static T* FindInScene() {
    if (!platform::App::HasCurrent()) return nullptr;
    std::vector<platform::GameObject*> stack;
    for (const auto& root : platform::App::Current().world().roots()) stack.push_back(root.get());
    while (!stack.empty()) {
      platform::GameObject* object = stack.back();
      stack.pop_back();
      if (T* found = object->GetComponent<T>(); found && !found->IsDestroyPending()) return found;
      for (const auto& child : object->children()) stack.push_back(child.get());
    }
    return nullptr;
  }

  static inline platform::Ref<T> instance_;
};

}  // namespace Orvex
