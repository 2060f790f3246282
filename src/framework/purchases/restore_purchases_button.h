#pragma once
// RestorePurchasesButton: shown only where the store can restore purchases; a click asks the
// purchase manager to restore and writes what came back on `result` (when assigned).

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

namespace Orvex {

class RestorePurchasesButton : public platform::Component {
 public:
  platform::Ref<platform::Text> result;

  void RestorePurchases();

 protected:
  void Start() override;
};

}  // namespace Orvex
