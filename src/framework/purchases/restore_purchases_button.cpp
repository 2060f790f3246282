/*
 * Hides its object at start unless a purchase manager exists and supports restoring; otherwise it
 * turns clicks into restore requests and shows progress and outcome on the label.
 */
#include "framework/purchases/restore_purchases_button.h"

#include "framework/localization/localized_text.h"
#include "framework/purchases/iap_manager.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace Orvex {

void RestorePurchasesButton::Start() {
  IAPManager* manager = IAPManager::Instance();
  if (!manager || !manager->RestoreSupported()) {
    gameObject()->SetActive(false);
    return;
  }
  if (auto* button = GetComponent<platform::Button>()) {
    // The listener holds a Ref and checks it on each click, so it does nothing once the component
    // is gone.
    platform::Ref<RestorePurchasesButton> self = this;
    button->AddListener([self] {
      if (RestorePurchasesButton* restore = self.get()) restore->RestorePurchases();
    });
  }
}

void RestorePurchasesButton::RestorePurchases() {
  IAPManager* manager = IAPManager::Instance();
  if (!manager) return;
  if (auto* label = result.get()) LocalizedText::Set(*label, "restore.restoring");
  // The answer may come after the label was destroyed, so the callback keeps its own Ref and needs
  // nothing from the button.
  platform::Ref<platform::Text> label = result;
  manager->RestorePurchases([label](bool ok, const std::vector<std::string>& restored) {
    platform::Text* text = label.get();
    if (!text) return;
    if (!ok) {
      LocalizedText::Set(*text, "restore.failed");
    } else if (restored.empty()) {
      LocalizedText::Set(*text, "restore.nothing");
    } else {
      LocalizedText::SetCount(*text, "restore.restored", static_cast<long long>(restored.size()));
    }
  });
}

}  // namespace Orvex
