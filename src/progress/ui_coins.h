#pragma once
// UICoins: a label that shows the player's balance whenever "UpdateUI" is posted while it is
// enabled (its own object's label unless one is assigned).

#include "framework/core/message_manager.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class UICoins : public platform::Component {
 public:
  platform::Ref<platform::Text> label;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpdateUI(Orvex::Message& message);
  Orvex::MessageObserver Observer() {
    return Orvex::MessageObserver::Of(this, &UICoins::OnUpdateUI);
  }
};
