/*
 * Connects the engine's lifecycle calls to a LivesCounter and copies its Display into the labels.
 * Each component owns its counter, but all of them work on the one LivesState from Shared. Awake
 * registers the component as the current instance, which other code uses to reach the running
 * counter.
 */
#include "progress/lifes_add_counter2.h"

#include "framework/localization/localized_text.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "progress/progress_settings.h"

namespace {
platform::Ref<LIFESAddCounter2>& Current() {
  static platform::Ref<LIFESAddCounter2> current;
  return current;
}
}  // namespace

LIFESAddCounter2::LIFESAddCounter2() : counter_(Shared(), [] { return platform::Time::Now(); }) {
  counter_.TotalTimeForRestLife = ProgressSettings::Instance().totalTimeForRestLife;
}

LIFESAddCounter2* LIFESAddCounter2::instance() {
  return Current().get();
}

LivesState& LIFESAddCounter2::Shared() {
  static LivesState state;
  return state;
}

void LIFESAddCounter2::Awake() {
  Current() = this;
  counter_.OnCreated();
}

void LIFESAddCounter2::OnEnable() {
  counter_.OnEnabledOrResumed();
}

void LIFESAddCounter2::Start() {
  if (lifesText) lifesText->text = std::to_string(Shared().Lifes);
  counter_.OnStarted();
}

void LIFESAddCounter2::Update() {
  // Lives refill on the wall clock: a slowed or frozen game must not slow them.
  LivesCounter::Display display =
      counter_.Update(platform::Time::unscaledDeltaTime(), static_cast<bool>(lifesText));
  // The counter has already advanced above; an inactive object only skips its labels.
  if (!gameObject()->activeInHierarchy()) return;
  if (timeText) {
    if (display.timeTextEnabled) timeText->SetEnabled(true);
    if (display.timeTextEnabled) {
      Orvex::LocalizedText::SetPlain(*timeText, display.timeText);
    } else if (!display.timeText.empty()) {
      Orvex::LocalizedText::Set(*timeText, "lives.full");  // the counter's own "FULL"
    }
  }
  if (lifesText) lifesText->text = display.lifesText;
}

void LIFESAddCounter2::OnDisable() {
  counter_.OnDisabled();
}

void LIFESAddCounter2::OnDestroy() {
  // A newer counter may have replaced this one in its own Awake; that registration must survive
  // this destruction.
  if (Current().get() == this) Current().reset();
}

void LIFESAddCounter2::OnApplicationPause(bool paused) {
  if (paused) {
    counter_.OnPaused();
  } else {
    // Resuming only clears startTimer; the catch-up itself waits for the next Update.
    counter_.OnEnabledOrResumed();
  }
}
