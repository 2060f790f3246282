#pragma once
// IAPAvailable: an overlay image that covers a product while it cannot be bought (the store has
// not delivered it), checked every 0.2 s.

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

namespace Orvex {

class IAPAvailable : public platform::Component {
 public:
  static constexpr float kCheckSeconds = 0.2f;
  std::string sku;
  platform::Ref<platform::Image> overlay;  // the image of its own object

 protected:
  void Start() override;

 private:
  platform::Sequence Watch();
};

}  // namespace Orvex
