#pragma once
// BannerStrip: keeps the bottom of a screen free for the advert banner and asks for the banner.
// While banners may show (AdvertisementManager::ReservedBannerHeight(): a network serves them and
// no-ads was not bought) the lifted rectangles sit that much higher; once they may not, they drop
// back. The banner is requested once per screen, as soon as a network can serve it.

#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/object.h"

class BannerStrip : public platform::Component {
 public:
  // Lifts this rectangle above the strip; its position now is where it sits without a banner.
  void Lift(platform::RectTransform* rect);
  float reserved() const { return reserved_; }

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  struct Lifted {
    platform::Ref<platform::RectTransform> rect;
    platform::Vec2 base;
  };
  std::vector<Lifted> lifted_;
  float reserved_ = 0;
  bool requested_ = false;
};
