/*
 * Restores launch and play-time counters in Start and checks every rating request against them. A
 * request must pass AttemptAllowed and then TriggersHold; it is then recorded and handed to the
 * own dialog or the native review. The dialog path ends in CloseDialog, which reports rated_ to
 * the stored callback, while the native path leaves that callback uncalled. Play time builds up in
 * memory and reaches the preferences through SavePlayTime on pause and quit.
 */
#include "framework/core/rate_manager.h"

#include <algorithm>
#include <any>

#include "framework/core/dispatcher.h"
#include "framework/core/links.h"
#include "framework/core/message_manager.h"
#include "framework/storage/player_prefs.h"
#include "framework/ui/popup.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/review_service.h"
#include "platform/single_instance.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace Orvex {
namespace {

using Single = platform::SingleInstance<RateManager>;
using Pellow::PlayerPrefs;

// The Android SDK level, read through the Android bridge; 0 where there is none.
int AndroidSdkLevel() {
  return 0;
}

void FlushPrefs() {
  Dispatcher::InvokeAsync([] { PlayerPrefs::Flush(); });
}

}  // namespace

RateManager* RateManager::Instance() {
  return Single::Get();
}

bool RateManager::TryToShowRate(RateCallback callback) {
  RateManager* manager = Instance();
  return manager && manager->ShowRateRequest(std::move(callback));
}

void RateManager::ButtonRateAction(RateCallback callback) {
  RateManager* manager = Instance();
  if (!manager) return;
  manager->RateAction();
  if (callback) callback(true);
}

void RateManager::Awake() {
  Single::Claim(this, /*keepAcrossScenes=*/true);
}

void RateManager::OnDestroy() {
  Single::Release(this);
}

double RateManager::IntervalSeconds() const {
  return 60.0 * (platform::Device::IsDevelopmentBuild() ? settings.debugTriggerInMinutes
                                                        : settings.intervalMinutes);
}

void RateManager::Start() {
  // A second manager that did not win the claim in Awake must not count the launch again.
  if (Instance() != this) return;
  if (!loadRateManager) {
    gameObject()->SetActive(false);
    return;
  }
  const int firstMinutes = platform::Device::IsDevelopmentBuild() ? settings.debugTriggerInMinutes
                                                                  : settings.firstTriggerInMinutes;
  gameTime_ = std::max(0.0f, PlayerPrefs::GetFloat(kGameTimeKey, 0));
  runSavedUpTo_ = platform::Time::unscaledTime();
  // The default of 90 minutes gives a first mark of 5400 seconds. Once SavePlayTime has stored a
  // mark, that one wins, so a later change of the setting no longer moves it.
  showTime_ = PlayerPrefs::GetFloat(kShowTimeKey, static_cast<float>(firstMinutes * 60));
  numAppLaunch_ = std::max(0, PlayerPrefs::GetInt(kLaunchesKey, 0)) + 1;
  PlayerPrefs::SetInt(kLaunchesKey, numAppLaunch_);
  platform::Log::Info("Orvex.RateManager App Launch : " + std::to_string(numAppLaunch_));
  // Comes last because the checks behind it read the counters restored above.
  if (settings.launchAtStartup) TryToShowRate();
}

double RateManager::PlayedSeconds() const {
  return gameTime_ + (platform::Time::unscaledTime() - runSavedUpTo_);
}

// Not a pure query: a time mark that has been reached is moved on, so a second call straight after
// it usually answers differently.
bool RateManager::TriggersHold() {
  if (PlayerPrefs::GetInt(kRatedKey, 0) >= 1 && !platform::Device::IsDevelopmentBuild()) {
    return false;
  }
  bool timeHolds = false;
  if (settings.useFirstTrigger) {
    const double played = PlayedSeconds();
    timeHolds = showTime_ <= played;
    // The next mark counts from the time played, not from the old mark: mark 5400, played 6000 and
    // an interval of 1200 seconds give 7200. With both triggers on, it moves even if the launch
    // count then refuses.
    if (timeHolds) showTime_ = std::max(showTime_, played) + IntervalSeconds();
  }
  // Stays true from the configured launch onwards; the spacing between later prompts comes from
  // AttemptAllowed.
  const bool launchesHold = settings.useNumLaunches && numAppLaunch_ >= settings.afterNumLaunches;
  if (settings.useFirstTrigger && settings.useNumLaunches) return timeHolds && launchesHold;
  if (settings.useFirstTrigger) return timeHolds;
  if (settings.useNumLaunches) return launchesHold;
  return false;
}

bool RateManager::AttemptAllowed() const {
  if (platform::Device::IsDevelopmentBuild()) return true;
  if (attemptedThisRun_) return false;
  const int last = PlayerPrefs::GetInt(kLastAttemptKey, 0);
  // Launches are numbered from 1, so a stored 0 means no attempt yet. After an attempt at launch
  // 10 with afterNumLaunches 10, launch 19 is refused (9 < 10) and launch 20 passes.
  if (settings.useNumLaunches && last > 0 &&
      numAppLaunch_ - last < std::max(1, settings.afterNumLaunches)) {
    return false;
  }
  return true;
}

void RateManager::RecordAttempt() {
  attemptedThisRun_ = true;
  PlayerPrefs::SetInt(kLastAttemptKey, numAppLaunch_);
  FlushPrefs();
}

bool RateManager::ShowRateRequest(RateCallback callback) {
  if (!loadRateManager || !isActiveAndEnabled()) return false;
  // Stored before any check, so a request made while the dialog is open replaces the earlier
  // callback, and only the newest one hears the result.
  rateCallback_ = std::move(callback);
  if (dialog_) return true;  // already asking
  // The order matters: TriggersHold uses up the time mark, so it runs only once an attempt is
  // allowed.
  if (!AttemptAllowed() || !TriggersHold()) return false;
  RecordAttempt();
  const bool ownDialog = (settings.isAmazonStore && AndroidSdkLevel() <= 20) ||
                         !platform::ReviewService::Current().Available();
  if (ownDialog) {
    ShowOwnDialog();
  } else {
    StartNativeReview();
  }
  return true;
}

void RateManager::ShowOwnDialog() {
  rated_ = false;
  StartSequence(OpenDialogWhenCanvasExists());
}

// At start-up the first scene's canvas may not exist yet: the dialog opens on it once it does.
platform::Sequence RateManager::OpenDialogWhenCanvasExists() {
  co_await platform::PollUntil([] { return platform::GameObject::Find("Canvas") != nullptr; }, 0.1);
  platform::GameObject* canvas = platform::GameObject::Find("Canvas");
  platform::GameObject* dialog = platform::Resources::Instantiate(settings.rateDialog, canvas);
  if (!dialog) {
    platform::Log::Error("Orvex.RateManager: no rate dialog template \"" + settings.rateDialog +
                         "\"");
    // The attempt stays recorded although nothing was shown, so a release build does not try again
    // in this run.
    if (auto callback = std::move(rateCallback_)) callback(false);
    co_return;
  }
  dialog_ = dialog;
  if (platform::Transform* icon = dialog->transform().FindAnywhereBelow("GameIcon")) {
    if (auto* image = icon->gameObject().GetComponent<platform::Image>()) {
      image->preserveAspect = true;
      if (!androidIcon.empty()) image->sprite = platform::Sprite(androidIcon);
    }
  }
  for (platform::Button* button : dialog->GetComponentsInChildren<platform::Button>()) {
    const bool rates = button->gameObject()->name() == "RATE";
    // RateAction sets rated_ before CloseDialog reads it. A button with any other name closes the
    // dialog and reports false.
    button->AddListener([this, rates] {
      if (rates) RateAction();
      CloseDialog();
    });
  }
  // The back key closes the dialog as "later".
  platform::Ref<RateManager> self = this;
  Popup::ShowOn(dialog, [self](bool, const std::any&) {
    if (self) self->CloseDialog();
  });
  MessageManager::main().PostNotification("AnalyticsManager.TrackShowRatePopup");
}

void RateManager::CloseDialog() {
  platform::GameObject* dialog = dialog_.get();
  if (!dialog) return;
  // Cleared before the popup is hidden: if the popup's callback leads back here, it finds no
  // dialog and returns, so the result is reported once.
  dialog_.reset();
  if (dialog->GetComponent<Popup>()) {
    Popup::HideOrDestroy(dialog, !rated_);
  } else {
    dialog->SetActive(rated_);
    platform::GameObject::Destroy(dialog);
  }
  if (auto callback = std::move(rateCallback_)) callback(rated_);
}

void RateManager::StartNativeReview() {
  platform::Ref<RateManager> self = this;
  platform::ReviewService::Current().RequestAndLaunch([self](const std::string& error) {
    // The store may answer on its own thread.
    Dispatcher::InvokeAsync([self, error] {
      // The manager may be gone by the time this queued call runs. A success needs no action, and
      // an error is only logged.
      if (!self || error.empty()) return;
      platform::Log::Error("Orvex:> RateManager Error " + error);
    });
  });
}

// Pressing the button counts as having rated, as nothing confirms it from the store page. The
// stored flag ends prompts in release builds, also when ButtonRateAction calls this without a
// dialog.
void RateManager::RateAction() {
  rated_ = true;
  PlayerPrefs::SetInt(kRatedKey, 1);
  FlushPrefs();
  const std::string& url = platform::Device::PlatformName() == "IPhonePlayer" ? settings.rateIOSURL
                           : settings.isAmazonStore ? settings.rateAmazonURL
                                                    : settings.rateGooglePlayURL;
  Links::Open(url);
  MessageManager::main().PostNotification("AnalyticsManager.TrackRate");
}

void RateManager::SavePlayTime() {
  const double now = platform::Time::unscaledTime();
  // Both fields move together so that no second counts twice: 100 saved seconds, saved up to 5, at
  // time 65 become 160 saved up to 65, and PlayedSeconds gives 160 before and after.
  gameTime_ += now - runSavedUpTo_;
  runSavedUpTo_ = now;
  PlayerPrefs::SetFloat(kGameTimeKey, static_cast<float>(gameTime_));
  PlayerPrefs::SetFloat(kShowTimeKey, static_cast<float>(showTime_));
}

// Play time is kept at every pause too: a phone app is often killed in the background.
void RateManager::OnApplicationPause(bool paused) {
  if (Instance() != this || !loadRateManager) return;
  if (paused) SavePlayTime();
  FlushPrefs();
}

void RateManager::OnApplicationQuit() {
  if (Instance() != this || !loadRateManager) return;
  SavePlayTime();
  // Flushed directly, unlike elsewhere, so the last save does not depend on the dispatcher running
  // again.
  PlayerPrefs::Flush();
}

}  // namespace Orvex
