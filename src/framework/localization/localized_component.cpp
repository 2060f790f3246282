#include "framework/localization/localized_component.h"

#include <algorithm>
#include <vector>

#include "platform/object.h"

namespace Orvex {
namespace {

// Every live one, so a language switch reaches them all.
std::vector<platform::Ref<LocalizedComponent>>& Live() {
  static std::vector<platform::Ref<LocalizedComponent>> live;
  return live;
}

}  // namespace

void LocalizedComponent::Awake() {
  Live().emplace_back(this);
}

void LocalizedComponent::OnDestroy() {
  auto& live = Live();
  live.erase(std::remove_if(live.begin(), live.end(),
                            [this](const platform::Ref<LocalizedComponent>& component) {
                              return !component || component.get() == this;
                            }),
             live.end());
}

void LocalizedComponent::RefreshAll() {
  // A refresh may build or destroy components; walk a copy.
  const auto live = Live();
  for (const auto& component : live) {
    if (LocalizedComponent* shown = component.get()) shown->Refresh();
  }
}

}  // namespace Orvex
