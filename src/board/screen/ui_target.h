#pragma once
// UITarget: the target panel of the play screen, up to four slots with an icon, a counter and a
// tick. A slot counts the arrivals of the flying copies of its target; when the last one lands the
// counter gives way to the tick. A score target shows a star and the points still needed. Slots of
// empty targets are hidden, and the shown ones are spread evenly about the panel's centre.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class UITarget : public platform::Component {
 public:
  static constexpr float kSlotSpacing = 105;  // canvas units between the centres of shown slots
  static constexpr float kScoreAmountWidth = 112;  // a score slot's counter, centred

  // Per slot k = 1..4: the icon (its parent is the whole slot), the counter and the tick.
  platform::Ref<platform::Image> target1;
  platform::Ref<platform::Text> target1Amount;
  platform::Ref<platform::Image> target1Tick;
  platform::Ref<platform::Image> target2;
  platform::Ref<platform::Text> target2Amount;
  platform::Ref<platform::Image> target2Tick;
  platform::Ref<platform::Image> target3;
  platform::Ref<platform::Text> target3Amount;
  platform::Ref<platform::Image> target3Tick;
  platform::Ref<platform::Image> target4;
  platform::Ref<platform::Text> target4Amount;
  platform::Ref<platform::Image> target4Tick;

  // A flying copy reached slot target (1-4); any other value does nothing.
  void UpdateTargetAmount(int target);
  // The score changed: score slots show the points still needed, the tick once there are none.
  void UpdateScore(int score);

 protected:
  void Start() override;

 private:
  struct Slot {
    platform::Image* icon;
    platform::Text* amount;
    platform::Image* tick;
  };
  Slot SlotOf(int k) const;
};
