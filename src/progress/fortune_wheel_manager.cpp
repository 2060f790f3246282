/*
 * Charges for a turn, eases the wheel to an angle drawn beforehand and pays the sector it rests
 * on. TurnWheel takes the payment, draws the angle and sets isStarted_; Update then moves the
 * wheel frame by frame until EndTurn pays through RewardCoins. The coin fields hold what the label
 * shows or counts towards, while the real balance stays in GameData and is compared on "UpdateUI".
 * Delayed label changes run as sequences that carry a generation number, so a newer one outdates
 * the older. Start has to run before a turn, since it copies the cost and the balance.
 */
#include "progress/fortune_wheel_manager.h"

#include <cmath>

#include "framework/core/message_manager.h"
#include "map/animated_button.h"
#include "map/click_sound.h"
#include "map/map_scene.h"
#include "map/popup_opener.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "progress/analytics_events.h"
#include "progress/date_text.h"
#include "progress/free_turn_clock.h"
#include "progress/game_data.h"
#include "progress/lucky_wheel.h"
#include "progress/progress_settings.h"
#include "progress/spin_cd_controller.h"

using platform::GameObject;

namespace {

// Without a GameData the balance reads 0, so a paid turn with a positive cost is refused.
int Balance() {
  GameData* data = GameData::instance();
  return data ? data->GetPlayerCoin() : 0;
}

void RefreshMapCoins() {
  if (MapScene* map = MapScene::instance()) map->UpdateCoinAmountLabel();
}

void SetActive(const platform::Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

FortuneWheelManager::FortuneWheelManager() {
  const ProgressSettings& settings = ProgressSettings::Instance();
  sectors = settings.wheelSectors;
  SpinCost = settings.spinCost;
}

void FortuneWheelManager::OnEnable() {
  Orvex::MessageManager::main().AddObserver(
      "UpdateUI", Orvex::MessageObserver::Of(this, &FortuneWheelManager::OnUpdateUI));
}

void FortuneWheelManager::OnDisable() {
  Orvex::MessageManager::main().RemoveObserver(
      "UpdateUI", Orvex::MessageObserver::Of(this, &FortuneWheelManager::OnUpdateUI));
}

void FortuneWheelManager::Start() {
  currentCoinsAmount_ = Balance();
  for (size_t i = 0; i < sectors.size(); ++i) {
    if (auto* label = sectorTexts[i].get()) label->text = std::to_string(sectors[i]);
  }
  // Turns are charged by this copy, so changing SpinCost after Start does not change the price.
  turnCost_ = SpinCost;
  previousCoinsAmount_ = currentCoinsAmount_;
  if (auto* label = CurrentCoinsText.get()) label->text = std::to_string(currentCoinsAmount_);
  if (auto* label = DeltaCoinsText.get()) label->gameObject()->SetActive(false);
  if (!isFreeTurnEnabled) {
    SetActive(NextTurnTimerWrapper, false);
    return;
  }
  // Has to precede SetNextFreeTime: with nothing stored, NextFreeTime would count from a new "7
  // days before now" at every call.
  free_turn_clock::EnsureStored(platform::Time::Now());
  SetNextFreeTime();
}

void FortuneWheelManager::SetNextFreeTime() {
  nextFreeTurnTime_ = free_turn_clock::NextFreeTime(platform::Time::Now());
  if (GameObject* button = GameObject::Find(kSpinButtonName)) {
    if (auto* timer = button->GetComponent<SpinCDController>()) timer->SetNextFreeTime();
  }
  // Cleared even when the new time has already passed; the next UpdateFreeTurnTimer sets it again,
  // so readiness is decided in one place.
  isFreeTurnAvailable_ = false;
}

void FortuneWheelManager::TurnWheelButtonClick() {
  if (isFreeTurnAvailable_) TurnWheelForFree();
}

void FortuneWheelManager::TurnWheelForFree() {
  TurnWheel(true);
}

void FortuneWheelManager::TurnWheelForCoins() {
  TurnWheel(false);
}

void FortuneWheelManager::TurnWheel(bool isFree) {
  // A second press would restart the turn, charge again and lose the first prize.
  if (isStarted_) return;
  if (isFree && !isFreeTurnAvailable_) return;
  if (!isFree && Balance() < turnCost_) return;
  // No turn state has changed up to here, so a refused payment leaves the wheel at rest and the
  // labels as they were.
  if (!lucky_wheel::PayForTurn(isFree, turnCost_, platform::Time::Now())) return;
  currentLerpRotationTime_ = 0;
  finalAngle_ = lucky_wheel::FinalAngle(lucky_wheel::DrawStopAngle());
  isStarted_ = true;
  // Keeps the start of the count: with 100 coins and a cost of 15 this stays 100 while
  // currentCoinsAmount_ drops to 85, and the label runs between the two.
  previousCoinsAmount_ = currentCoinsAmount_;
  if (isFree) {
    SetNextFreeTime();
    return;
  }
  currentCoinsAmount_ -= turnCost_;
  ShowDelta("-" + std::to_string(turnCost_));
  click_sound::PlayCoinPay();
  RefreshMapCoins();
  StartSequence(HideDeltaLater(++deltaGeneration_));
  CountTo(currentCoinsAmount_);
}

void FortuneWheelManager::Update() {
  // Runs before the timer, so a free turn that becomes ready swaps the buttons on the following
  // frame.
  UpdateButtons();
  if (isFreeTurnEnabled) UpdateFreeTurnTimer();
  if (!isStarted_) return;
  currentLerpRotationTime_ += platform::Time::deltaTime();
  GameObject* circle = Circle.get();
  const float angle = lucky_wheel::AngleAt(startAngle_, finalAngle_, currentLerpRotationTime_);
  if (circle) circle->transform().localRotation = angle;
  // Time or angle ends the turn, whichever comes first, so a long frame that oversteps
  // kTurnSeconds ends it too. A missing Circle only hides the motion; the prize is still paid.
  if (currentLerpRotationTime_ >= lucky_wheel::kTurnSeconds || angle == finalAngle_) EndTurn();
}

void FortuneWheelManager::UpdateButtons() {
  AnimatedButton* free = FreeTurnButton.get();
  AnimatedButton* paid = PaidTurnButton.get();
  if (isFreeTurnAvailable_) {
    // The comma keeps both assignments under the null check.
    if (free) free->gameObject()->SetActive(true), free->interactable = true;
    if (paid) paid->gameObject()->SetActive(false);
  } else if (isPaidTurnEnabled) {
    if (free) free->gameObject()->SetActive(false);
    // Back after the free turn: paying is the way to turn again.
    if (paid) paid->gameObject()->SetActive(true);
  } else if (free) {
    // With paid turns switched off the free button stays in view but dead until the next free
    // turn.
    free->gameObject()->SetActive(true);
    free->interactable = false;
  }
}

void FortuneWheelManager::UpdateFreeTurnTimer() {
  const auto remaining = nextFreeTurnTime_ - platform::Time::Now();
  if (remaining <= remaining.zero()) {
    if (auto* label = NextFreeTurnTimerText.get()) {
      label->text = kReadyText;
      label->gameObject()->SetActive(false);
    }
    if (auto* label = nextTurnText.get()) label->gameObject()->SetActive(false);
    // Stays set until SetNextFreeTime clears it; the countdown branch below leaves it alone, even
    // if the clock is set back.
    isFreeTurnAvailable_ = true;
    return;
  }
  if (auto* label = NextFreeTurnTimerText.get()) {
    label->gameObject()->SetActive(true);
    label->text = CountdownText(remaining);
  }
  if (auto* label = nextTurnText.get()) label->gameObject()->SetActive(true);
}

void FortuneWheelManager::EndTurn() {
  isStarted_ = false;
  // The rest angle is where the next turn starts and also what PrizeAt reads, so the wheel shown
  // and the prize paid come from the same value.
  startAngle_ = lucky_wheel::RestAngle(finalAngle_);
  if (GameObject* circle = Circle.get()) circle->transform().localRotation = startAngle_;
  RewardCoins(lucky_wheel::PrizeAt(startAngle_, sectors));
  StartSequence(HideDeltaLater(++deltaGeneration_));
}

void FortuneWheelManager::RewardCoins(int awardCoins) {
  lastAwardCoins = awardCoins;
  // Raised before AddPrize, so an "UpdateUI" that arrives with the prize already in the balance
  // finds equal amounts and starts no count of its own.
  currentCoinsAmount_ += awardCoins;
  ShowDelta("+" + std::to_string(awardCoins));
  lucky_wheel::AddPrize(awardCoins, analytics_events::kCoinsWheel);
  click_sound::PlayCoinAdd();
  RefreshMapCoins();
  CountTo(currentCoinsAmount_);
  if (auto* opener = spinPricePopup.get()) opener->OpenPopup();
}

void FortuneWheelManager::ShowDelta(const std::string& text) {
  if (auto* label = DeltaCoinsText.get()) {
    label->text = text;
    label->gameObject()->SetActive(true);
  }
}

platform::Sequence FortuneWheelManager::HideDeltaLater(int generation) {
  co_await platform::Wait(kDeltaLabelSeconds);
  // A label shown since then has raised deltaGeneration_, and its own wait will hide it; without
  // this check the "-15" of a turn could cut a later "+n" short.
  if (generation != deltaGeneration_) co_return;
  if (auto* label = DeltaCoinsText.get()) label->gameObject()->SetActive(false);
}

void FortuneWheelManager::CountTo(int amount) {
  currentCoinsAmount_ = amount;
  StartSequence(CountUp(++countGeneration_));
}

platform::Sequence FortuneWheelManager::CountUp(int generation) {
  // previousCoinsAmount_ moves only when a count finishes, so a count that replaces a running one
  // starts again from the last completed amount.
  const int from = previousCoinsAmount_;
  float elapsed = 0;
  while (elapsed < kCountUpSeconds) {
    if (generation != countGeneration_) co_return;  // a newer count took over from here
    const float t = elapsed / kCountUpSeconds;
    // From 100 to 85, halfway through (t = 0.5) this gives 92.5, shown as 92; the exact target is
    // written after the loop.
    const float shown =
        static_cast<float>(from) + static_cast<float>(currentCoinsAmount_ - from) * t;
    if (auto* label = CurrentCoinsText.get()) {
      label->text = std::to_string(static_cast<int>(std::trunc(shown)));
    }
    co_await platform::NextFrame();
    elapsed += platform::Time::deltaTime();
  }
  if (generation != countGeneration_) co_return;
  if (auto* label = CurrentCoinsText.get()) label->text = std::to_string(currentCoinsAmount_);
  previousCoinsAmount_ = currentCoinsAmount_;
}

void FortuneWheelManager::OnUpdateUI(Orvex::Message&) {
  const int balance = Balance();
  // An unchanged amount must not restart a count that is already running towards it.
  if (balance == currentCoinsAmount_) return;
  CountTo(balance);
}

void FortuneWheelManager::ButtonClickAudio() {
  click_sound::Play();
}
