/*
 * Update refreshes the reserved height, and LateUpdate then places the lifted rectangles by it.
 */
#include "map/banner_strip.h"

#include "framework/ads/advertisement_manager.h"
#include "platform/ui.h"

void BannerStrip::Lift(platform::RectTransform* rect) {
  if (rect) lifted_.push_back({rect, rect->anchoredPosition()});
}

void BannerStrip::Update() {
  reserved_ = Orvex::AdvertisementManager::ReservedBannerHeight();
  if (!requested_ && reserved_ > 0) requested_ = Orvex::AdvertisementManager::ShowBanner();
}

void BannerStrip::LateUpdate() {
  for (const Lifted& lifted : lifted_) {
    if (platform::RectTransform* rect = lifted.rect.get()) {
      // Counted from the stored base, so the lift never adds up: base y 20 with 50 reserved stays
      // 70.
      rect->SetAnchoredPosition({lifted.base.x, lifted.base.y + reserved_});
    }
  }
}
