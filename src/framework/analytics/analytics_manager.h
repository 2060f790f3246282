#pragma once
// Orvex::AnalyticsManager: the one facade through which the game reports analytics events. Each
// event goes to every registered back-end controller (components on the facade's object).
//
// Events arrive three ways: the static operations below, the analytics messages of the message
// bus (each handler reads its data and calls the static operation of the same name), and the
// facade's own retention check, 10 s after it starts. Every static operation does nothing without
// a live, started facade, and most do nothing while their switch in AnalyticsSettings is off.
//
// Start: without "LoadAnalyticsModule", without analytics settings or without a provider the
// facade stays inactive for the run (logged). Otherwise it adds the listed providers' controllers,
// starts the retention check and observes the bus; the observers go when the facade is destroyed.
//
// Failures: a controller that throws is logged ("OV: ...") and the others still receive the
// event; nothing reaches the caller. Controllers that send off the machine receive nothing until
// the player has answered the consent step (GDPRManager::ConsentAnswered); they hear of the answer
// when the step closes ("GDPRManager.ConsentStepClosed"), at start when it was answered before,
// or at the first event after it at the latest.
//
// Threads: TrackInterstitial and TrackRewardedVideo (and their bus messages) may come from an
// advert network's thread: they only count, and the facade's Update reports the milestones on the
// main thread, one per completion. Everything else runs on the main thread.
//
// Persisted (framework preferences): "Analyticas_OV_Interstitials", "Analyticas_OV_Rewarded"
// (adverts seen so far), "FirstStartRetention" (1 after the first check), "RetentionDay<d>"
// (the "yyyy-MM-dd" from which day d's return counts; deleted once reported).

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "framework/analytics/analytics_controller.h"
#include "framework/core/message_manager.h"
#include "framework/core/orvex_settings.h"
#include "platform/component.h"
#include "platform/sequence.h"

namespace Orvex {

class BaseAnalyticsController;

class AnalyticsManager : public platform::Component {
 public:
  enum class CrossPromoEvent : int { NotAvailable = 0, Shown = 1, Downloaded = 2 };

  static constexpr const char* kInterstitialsKey = "Analyticas_OV_Interstitials";
  static constexpr const char* kRewardedKey = "Analyticas_OV_Rewarded";
  static constexpr const char* kFirstStartKey = "FirstStartRetention";
  static constexpr const char* kRetentionDayKey = "RetentionDay";  // followed by the day
  static constexpr float kRetentionDelaySeconds = 10;

  // The settings to use; when left empty, Start takes the framework settings in use.
  std::optional<OrvexSettings> settings;

  static AnalyticsManager* Instance();

  static void TrackScreen(const std::string& screenName);
  static void TrackLogin(const std::string& socialNetwork);
  static void TrackInvite(int amount, const std::string& socialNetwork);
  static void TrackShare(const std::string& socialNetwork);
  static void TrackMovesAdded();
  static void TrackObtainedCoins(const std::string& origin, int coins);
  static void TrackRate(const std::string& origin);
  static void TrackShowRatePopup(const std::string& origin);
  static void TrackIAP(const std::string& bundleID, float price, const std::string& currency);
  // Reported once, when currentLevel is one of levelsToTrack.
  static void TrackLevelProgression(int currentLevel);
  // One more advert seen; safe from any thread.
  static void TrackInterstitial();
  static void TrackRewardedVideo();
  // Any event by name, with no switch; data may be null.
  static void TrackBase(const std::string& eventName, const AnalyticsParams* data = nullptr);
  static void TrackBase(const std::string& eventName, const AnalyticsParams& data);
  // "CrossPromo_<event>", with {"bundle": bundle} or, for an empty bundle, an empty map.
  static void TrackCrossPromo(CrossPromoEvent promoEvent, const std::string& bundle = {});

  // GDPRManager's answer: until it is given, controllers that send off the machine get nothing.
  static bool ConsentAnswered();

  void RegisterAnalyticsController(BaseAnalyticsController* controller);
  // "Retention_Day_<day><platform suffix>" to every controller.
  void TrackRetentionDay(int day);

  // Start found usable settings and a provider.
  bool active() const { return active_; }
  // The providers of the settings in use (empty before Start).
  const std::vector<AnalyticsProviders>& Providers() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // The started facade's analytics settings, or null.
  static const AnalyticsSettings* Live();
  template <typename Send>
  void ForEachController(const char* operation, Send&& send);
  // Sends to every controller of the live facade when the switch (if any) is on.
  template <typename Send>
  static void Report(bool AnalyticsSettings::*on, const char* operation, Send&& send);
  platform::Sequence RetentionCheck();
  void RunRetentionCheck();
  // Reports the milestone of one more advert, when its count is a threshold.
  void CountAdvert(const char* counterKey, const std::vector<int>& thresholds, bool interstitial);
  void ScheduleFlush();
  // Tells the controllers, once, that the consent is answered (when it is).
  void HearConsent();

  void ObserveBus(bool observe);
  void OnConsentStepClosed(Message& message);
  void OnTrackScreen(Message& message);
  void OnTrackLogin(Message& message);
  void OnTrackShare(Message& message);
  void OnTrackInvite(Message& message);
  void OnTrackRate(Message& message);
  void OnTrackShowRatePopup(Message& message);
  void OnTrackLevelProgression(Message& message);
  void OnTrackMovesAdded(Message& message);
  void OnTrackObtainedCoins(Message& message);
  void OnTrackIAP(Message& message);
  void OnPurchaseSuccess(Message& message);
  void OnTrackInterstitial(Message& message);
  void OnTrackRewardedVideo(Message& message);

  std::vector<platform::Ref<BaseAnalyticsController>> analyticsControllers;
  std::atomic<bool> active_{false};  // read by advert threads
  bool observing_ = false;
  bool consentHeard_ = false;
  // Adverts reported and not yet counted; written from network threads.
  std::atomic<int> pendingInterstitials_{0};
  std::atomic<int> pendingRewarded_{0};
};

}  // namespace Orvex
