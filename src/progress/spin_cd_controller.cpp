/*
 * Switches the spin button between a countdown and a rocking ready state. SetNextFreeTime arms the
 * wait, and Update compares the stored time with the wall clock until the turn is due.
 */
#include "progress/spin_cd_controller.h"

#include <cmath>

#include "framework/localization/localized_text.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "progress/date_text.h"
#include "progress/fortune_wheel_manager.h"
#include "progress/free_turn_clock.h"

void SpinCDController::Start() {
  if (isFreeTurnEnabled) free_turn_clock::EnsureStored(platform::Time::Now());
  SetNextFreeTime();
}

// Clearing the flag makes Update count again; its next waiting frame also stops the rocking.
void SpinCDController::SetNextFreeTime() {
  nextFreeTurnTime_ = free_turn_clock::NextFreeTime(platform::Time::Now());
  isFreeTurnAvailable_ = false;
}

void SpinCDController::Update() {
  if (rocking_) {
    rockTime_ += platform::Time::deltaTime();
    // Swings up to 8 degrees to either side; at 3 radians per second a full swing takes about 2.1
    // s.
    transform().localRotation = kRockDegrees * std::sin(rockTime_ * kRockSpeed);
  }
  // Once the turn is due, frames do nothing but rock until SetNextFreeTime is called.
  if (isFreeTurnAvailable_ || !isFreeTurnEnabled) return;
  const auto remaining = nextFreeTurnTime_ - platform::Time::Now();
  platform::Text* label = NextFreeTurnTimerText.get();
  platform::Image* picture = image.get();
  if (remaining <= remaining.zero()) {
    if (label) {
      Orvex::LocalizedText::Set(*label, FortuneWheelManager::kReadyKey);
      label->gameObject()->SetActive(false);
    }
    if (picture) picture->sprite = spinReadySprite;
    rocking_ = true;
    // Starting from 0 lets the rocking begin upright, without a jump.
    rockTime_ = 0;
    isFreeTurnAvailable_ = true;
    return;
  }
  if (label) {
    label->gameObject()->SetActive(true);
    Orvex::LocalizedText::SetPlain(*label, CountdownText(remaining));
  }
  if (picture) picture->sprite = spinNotReadySprite;
  rocking_ = false;
  transform().localRotation = 0;
}
