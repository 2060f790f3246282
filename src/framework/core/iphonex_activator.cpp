#include "framework/core/iphonex_activator.h"

#include <optional>

#include "platform/game_object.h"

namespace {

std::optional<bool>& RunFlag() {
  static std::optional<bool> flag;
  return flag;
}

// The first caller's flag becomes the run's; every later one gets the run's.
bool TakeRunFlag(bool mine) {
  if (!RunFlag()) RunFlag() = mine;
  return *RunFlag();
}

}  // namespace

namespace Orvex {

bool iPhoneXActivator::RunTestFlag() {
  return RunFlag().value_or(true);
}

void iPhoneXActivator::ResetRun() {
  RunFlag().reset();
}

void iPhoneXActivator::Awake() {
  test = TakeRunFlag(test);
  platform::GameObject::Destroy(gameObject());
}

}  // namespace Orvex

void iPhoneXActivator::Awake() {
  test = TakeRunFlag(test);
}

void iPhoneXActivator::Start() {
  gameObject()->SetActive(false);
  platform::GameObject::DontDestroyOnLoad(gameObject());
}
