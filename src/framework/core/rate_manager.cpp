#include "framework/core/rate_manager.h"

#include "platform/single_instance.h"

namespace Orvex {

RateManager* RateManager::Instance() {
  return platform::SingleInstance<RateManager>::Get();
}

bool RateManager::TryToShowRate(RateCallback callback) {
  RateManager* manager = Instance();
  return manager && manager->ShowRateRequest(std::move(callback));
}

void RateManager::Awake() {
  platform::SingleInstance<RateManager>::Claim(this, /*keepAcrossScenes=*/true);
}

void RateManager::OnDestroy() {
  platform::SingleInstance<RateManager>::Release(this);
}

}  // namespace Orvex
