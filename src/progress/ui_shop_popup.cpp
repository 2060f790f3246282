/*
 * Fills a fixed set of shop slots from the purchase manager's catalogue and fits the two layouts
 * to their scenes. Each layout's Start does its own preparation and calls the shared FillSlots,
 * which writes texts and remembers the product codes that sku() hands out.
 */
#include "progress/ui_shop_popup.h"

#include "framework/localization/localized_text.h"
#include "framework/purchases/iap_available.h"
#include "framework/purchases/iap_manager.h"
#include "map/click_sound.h"
#include "map/popup.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "progress/offer_support.h"

using platform::GameObject;

void UIShopSlots::ButtonClickAudio() {
  click_sound::Play();
}

// Can be run again: every slot is first hidden and its code cleared, so without a manager or with
// a short catalogue no stale product stays on show.
void UIShopSlots::FillSlots() {
  auto slotOf = [this](int i) -> GameObject* {
    platform::Text* title = coin[static_cast<size_t>(i)].get();
    return title ? title->gameObject()->parent() : nullptr;
  };
  for (int i = 0; i < kSlots; ++i) {
    if (GameObject* slot = slotOf(i)) slot->SetActive(false);
    skus_[static_cast<size_t>(i)].clear();
  }
  Orvex::IAPManager* manager = Orvex::IAPManager::Instance();
  if (!manager) return;
  const std::vector<Orvex::IAP>& catalogue = manager->IAPS();
  for (int i = 0; i < kSlots && i < static_cast<int>(catalogue.size()); ++i) {
    const Orvex::IAP& product = catalogue[static_cast<size_t>(i)];
    const auto index = static_cast<size_t>(i);
    skus_[index] = product.sku;
    if (auto* title = coin[index].get()) {
      Orvex::LocalizedText::SetOr(*title, product.titleKey(), product.localizedTitle());
    }
    if (auto* price = cost[index].get()) price->text = product.localizedPriceString();
    if (GameObject* slot = slotOf(i)) {
      // The overlays get their product code while the slot is still hidden, before it is switched
      // on below.
      for (auto* overlay : slot->GetComponentsInChildren<Orvex::IAPAvailable>(true)) {
        overlay->sku = product.sku;
      }
      slot->SetActive(true);
    }
  }
}

void UIShopPopupMap::Start() {
  // The level popup goes with its own dim background (never another popup's).
  if (GameObject* level = GameObject::Find("LevelPopup(Clone)")) {
    if (auto* popup = level->GetComponent<Popup>()) popup->CloseNoAnimation();
  }
  if (GameObject* bar = topBar.get()) {
    // Screen height in units of a 720 wide layout: 1080 by 1920 pixels gives 1280, so the bar sits
    // at y 640. The max avoids dividing by a zero width.
    const float height = static_cast<float>(platform::Screen::height()) /
                         static_cast<float>(std::max(1, platform::Screen::width())) * 720.0f;
    bar->transform().localPosition = {0, height * 0.5f, 0};
  }
  FillSlots();
}

void UIShopPopupPlay::Start() {
  UpdateCoinAmountLabel();
  FillSlots();
  if (platform::SceneManager::ActiveScene() == "Play") {
    if (GameObject* panel = coinPanel.get()) panel->SetActive(false);
  }
}

void UIShopPopupPlay::UpdateCoinAmountLabel() {
  if (auto* label = coinAmount.get()) label->text = std::to_string(offers::Balance());
}
