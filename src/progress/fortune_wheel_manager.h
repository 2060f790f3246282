#pragma once
// FortuneWheelManager: the lucky wheel popup. Twelve coin prizes; one turn is free every period
// (24 hours), further turns cost SpinCost coins. A turn spins the wheel five times and more over
// 4 s, eased, and pays the sector that stops under the pointer; the balance label counts to the new
// value, the "+n" / "-n" label shows the change for a second, and the prize video popup opens.
//
// A turn button pressed while the wheel turns does nothing: the turn under way keeps its prize.
// The balance follows "UpdateUI" on the bus (the prize video pays while the wheel stays open).

#include <array>
#include <string>

#include "platform/clock.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

namespace Orvex {
class Message;
}  // namespace Orvex
class AnimatedButton;
class PopupOpener;

class FortuneWheelManager : public platform::Component {
 public:
  static constexpr float kDeltaLabelSeconds = 1.0f;
  static constexpr float kCountUpSeconds = 0.5f;
  static constexpr const char* kReadyKey = "wheel.ready";  // "  Ready!"
  static constexpr const char* kSpinButtonName = "Spin_Button";

  platform::Ref<AnimatedButton> PaidTurnButton, FreeTurnButton;
  platform::Ref<platform::GameObject> Circle;  // turns about its z axis
  platform::Ref<platform::Text> DeltaCoinsText, CurrentCoinsText;
  platform::Ref<platform::GameObject> NextTurnTimerWrapper;
  platform::Ref<platform::Text> NextFreeTurnTimerText, nextTurnText;
  std::array<int, 12> sectors{};  // Sector1 .. Sector12 (from the settings)
  std::array<platform::Ref<platform::Text>, 12> sectorTexts;  // Sector1Text .. Sector12Text
  int SpinCost = 15;
  bool isPaidTurnEnabled = true;
  bool isFreeTurnEnabled = true;
  platform::Ref<PopupOpener> spinPricePopup;  // the prize video popup

  FortuneWheelManager();

  // The last prize, read by the prize video popup.
  static int LastAwardCoins() { return lastAwardCoins; }
  static void SetLastAwardCoins(int coins) { lastAwardCoins = coins; }

  // The free turn button: a free turn when one is available.
  void TurnWheelButtonClick();
  void TurnWheelForFree();
  void TurnWheelForCoins();
  void SetNextFreeTime();
  void RewardCoins(int awardCoins);
  void ButtonClickAudio();

  bool isStarted() const { return isStarted_; }
  bool isFreeTurnAvailable() const { return isFreeTurnAvailable_; }
  platform::WallTime nextFreeTurnTime() const { return nextFreeTurnTime_; }
  float finalAngle() const { return finalAngle_; }
  int currentCoinsAmount() const { return currentCoinsAmount_; }

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TurnWheel(bool isFree);
  void UpdateButtons();
  void UpdateFreeTurnTimer();
  void EndTurn();
  void ShowDelta(const std::string& text);
  void CountTo(int amount);
  void OnUpdateUI(Orvex::Message& message);
  platform::Sequence HideDeltaLater(int generation);
  platform::Sequence CountUp(int generation);

  static inline int lastAwardCoins = 0;
  bool isStarted_ = false;
  bool isFreeTurnAvailable_ = false;
  float finalAngle_ = 0, startAngle_ = 0;
  float currentLerpRotationTime_ = 0;
  int turnCost_ = 15;
  int currentCoinsAmount_ = 0, previousCoinsAmount_ = 0;
  platform::WallTime nextFreeTurnTime_{};
  int deltaGeneration_ = 0, countGeneration_ = 0;
};
