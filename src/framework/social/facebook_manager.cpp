/*
 * Claims and releases the single instance of a login holder whose login only logs a line and whose
 * state queries answer false, so code that asks first takes its path for players without a login.
 */
#include "framework/social/facebook_manager.h"

#include "platform/log.h"
#include "platform/single_instance.h"

namespace Orvex {

FacebookManager* FacebookManager::Instance() {
  return platform::SingleInstance<FacebookManager>::Get();
}

void FacebookManager::Awake() {
  platform::SingleInstance<FacebookManager>::Claim(this, /*keepAcrossScenes=*/true);
}

void FacebookManager::OnDestroy() {
  platform::SingleInstance<FacebookManager>::Release(this);
}

void FacebookManager::Login() {
  platform::Log::Info("FacebookManager: no social login is offered in this game");
}

bool FacebookManager::IsInitialized() {
  return false;
}

bool FacebookManager::IsLoggedIn() {
  return false;
}

}  // namespace Orvex
