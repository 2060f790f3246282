/*
 * Both markers act from Start on the object that carries them, and neither keeps state of its own.
 */
#include "framework/core/dont_destroy_on_load.h"

#include "platform/game_object.h"
#include "platform/paths.h"

namespace Orvex {

void DontDestroyOnLoad::Start() {
  platform::GameObject::DontDestroyOnLoad(gameObject());
}

void DebugOnlyObject::Start() {
  if (!platform::Device::IsDevelopmentBuild()) platform::GameObject::Destroy(gameObject());
}

}  // namespace Orvex
