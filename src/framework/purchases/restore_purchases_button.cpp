#include "framework/purchases/restore_purchases_button.h"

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
    platform::Ref<RestorePurchasesButton> self = this;
    button->AddListener([self] {
      if (RestorePurchasesButton* restore = self.get()) restore->RestorePurchases();
    });
  }
}

void RestorePurchasesButton::RestorePurchases() {
  IAPManager* manager = IAPManager::Instance();
  if (!manager) return;
  if (auto* label = result.get()) label->text = "Restoring...";
  platform::Ref<platform::Text> label = result;
  manager->RestorePurchases([label](bool ok, const std::vector<std::string>& restored) {
    platform::Text* text = label.get();
    if (!text) return;
    if (!ok) {
      text->text = "Restore failed";
    } else {
      text->text = restored.empty() ? "Nothing to restore"
                                    : "Restored " + std::to_string(restored.size()) +
                                          (restored.size() == 1 ? " purchase" : " purchases");
    }
  });
}

}  // namespace Orvex
