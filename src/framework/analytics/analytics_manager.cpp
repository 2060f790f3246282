// Index of this file:
//   [SECTION] Bus vocabulary             message names and the members read from a post
//   [SECTION] Dates                      local dates, platform suffix, cross-promotion names
//   [SECTION] Instance and lifecycle     consent, start, flush, the controllers, Report
//   [SECTION] Static operations          TrackScreen ... TrackRetentionDay: each event to every
//                                        controller, while its setting is on
//   [SECTION] Advert milestones          interstitial and rewarded counts worth an event
//   [SECTION] Retention                  the daily retention check
//   [SECTION] Bus observers              ObserveBus and one OnTrack... per message

#include "framework/analytics/analytics_manager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>

#include "framework/analytics/base_analytics_controller.h"
#include "framework/analytics/facebook_analytics_controller.h"
#include "framework/analytics/local_file_analytics_controller.h"
#include "framework/core/dispatcher.h"
#include "framework/core/gdpr_manager.h"
#include "framework/core/message_names.h"
#include "framework/storage/player_prefs.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/single_instance.h"

namespace Orvex {
namespace {

// [SECTION] Bus vocabulary.

constexpr const char* kTrackScreen = "AnalyticsManager.TrackScreen";
// These names are the contract with the posting code, so a change here has to be matched wherever
// the message is posted.
constexpr const char* kTrackLogin = "AnalyticsManager.TrackLogin";
constexpr const char* kTrackShare = "AnalyticsManager.TrackShare";
constexpr const char* kTrackInvite = "AnalyticsManager.TrackInvite";
constexpr const char* kTrackRate = "AnalyticsManager.TrackRate";
constexpr const char* kTrackShowRatePopup = "AnalyticsManager.TrackShowRatePopup";
constexpr const char* kTrackLevelProgression = "AnalyticsManager.TrackLevelProgression";
constexpr const char* kTrackMovesAdded = "AnalyticsManager.TrackMovesAdded";
constexpr const char* kTrackObtainedCoins = "AnalyticsManager.TrackObtainedCoins";
constexpr const char* kTrackIAP = "AnalyticsManager.TrackIAP";
// A purchase message rather than a tracking request; its handler turns it into a TrackIAP call.
constexpr const char* kPurchaseSuccess = "IAPManager.PurchaseSuccess";
constexpr const char* kTrackInterstitial = "AnalyticsManager.TrackInterstitial";
constexpr const char* kTrackRewardedVideo = "AnalyticsManager.TrackRewardedVideo";

// False for a message posted without data as well as for a missing key.
bool HasKey(const Message& message, const char* key) {
  return message.data && message.data->count(key) > 0;
}

// A text of the message: fallback when the key is missing, nothing when it holds no text.
std::optional<std::string> TextOf(const Message& message, const char* key,
                                  std::optional<std::string> fallback) {
  // Missing and unusable differ: with the fallback "Facebook", a post without the key yields
  // "Facebook", while one holding a number yields nothing and the caller decides.
  if (!HasKey(message, key)) return fallback;
  if (const auto* text = message.Get<std::string>(key)) return *text;
  // Posts may carry a plain C string instead of a std::string. The first test is for a value of
  // that type, the second for a null pointer; an empty text passes both.
  if (const auto* literal = message.Get<const char*>(key); literal && *literal) return *literal;
  return std::nullopt;
}

// A whole number of the message: fallback when missing; a warning and 0 when of another type.
int IntOf(const Message& message, const char* key, int fallback, const char* warning) {
  if (!HasKey(message, key)) return fallback;
  // Accepts just a value stored as int: 5.0 held as a double gives the warning and 0, not 5.
  if (const auto* value = message.Get<int>(key)) return *value;
  platform::Log::Warning(warning);
  return 0;
}

// Takes a float or a double. A price posted as the int 3 is not converted and gives nothing.
std::optional<float> FloatOf(const Message& message, const char* key) {
  if (const auto* value = message.Get<float>(key)) return *value;
  if (const auto* value = message.Get<double>(key)) return static_cast<float>(*value);
  return std::nullopt;
}

// [SECTION] Dates.

// The local date of now plus days, as "yyyy-MM-dd".
std::string LocalDate(platform::WallTime now, int plusDays) {
  using namespace std::chrono;
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  // localtime_r fills the struct given to it, so no static buffer is shared with other threads as
  // with localtime.
  localtime_r(&seconds, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
  const year_month_day today{year{local.tm_year + 1900}, month{unsigned(local.tm_mon + 1)},
                             day{unsigned(local.tm_mday)}};
  // Adds calendar days rather than multiples of 24 hours, so a daylight saving change can't shift
  // the result. Month ends carry over: the 31st plus 1 becomes the 1st of the next month.
  const year_month_day date{sys_days{today} + days{plusDays}};
  char text[16];
  // Zero-padded with the year first, so comparing two of these texts as strings orders them by
  // date. RunRetentionCheck relies on that.
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                unsigned(date.day()));
  return text;
}

std::string Lowered(std::string text) {
  // tolower is undefined for negative values other than EOF, so the byte is made unsigned first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Ends the retention event names: day 1 is "Retention_Day_1_android" on Android and
// "Retention_Day_1_" on a platform not listed here.
std::string PlatformSuffix() {
  const std::string platform = platform::Device::PlatformName();
  if (platform == "IPhonePlayer") return "_ios";
  if (platform == "Android") return "_android";
  return "_";
}

const char* CrossPromoName(AnalyticsManager::CrossPromoEvent event) {
  switch (event) {
    case AnalyticsManager::CrossPromoEvent::NotAvailable:
      return "NotAvailable";
    case AnalyticsManager::CrossPromoEvent::Shown:
      return "Shown";
    case AnalyticsManager::CrossPromoEvent::Downloaded:
      return "Downloaded";
  }
  // Reached only with a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

}  // namespace

// [SECTION] Instance and lifecycle.

AnalyticsManager* AnalyticsManager::Instance() {
  return platform::SingleInstance<AnalyticsManager>::Get();
}

// The gate for the static operations: null unless an instance exists and its Start got through its
// checks. Start sets active_ after finding both settings and analyticsSettings, so the
// dereferences have no test of their own.
const AnalyticsSettings* AnalyticsManager::Live() {
  const AnalyticsManager* facade = Instance();
  if (!facade || !facade->active_) return nullptr;
  return &*facade->settings->analyticsSettings;
}

const std::vector<AnalyticsProviders>& AnalyticsManager::Providers() const {
  // The list is returned by reference, so the empty one has to outlive the call; hence the static.
  static const std::vector<AnalyticsProviders> none;
  return settings ? settings->analyticsProviders : none;
}

bool AnalyticsManager::ConsentAnswered() {
  return GDPRManager::ConsentAnswered();
}

// Tells the controllers once that the consent question is answered. It is called both when the
// consent step closes and before an event goes out, so an answer that came another way is noticed
// at the next event.
void AnalyticsManager::HearConsent() {
  if (consentHeard_ || !ConsentAnswered()) return;
  consentHeard_ = true;
  // Walks a copy, so a controller that registers from inside OnConsentAnswered can't invalidate
  // the loop. Null entries are passed over.
  for (const auto& entry : std::vector(analyticsControllers)) {
    if (BaseAnalyticsController* controller = entry.get()) controller->OnConsentAnswered();
  }
}

void AnalyticsManager::OnConsentStepClosed(Message& message) {
  if (message.ID != MessageNames::kConsentStepClosed) return;
  // A closed step is not proof of an answer: HearConsent checks again and leaves consentHeard_
  // unset if there is none.
  HearConsent();
}

void AnalyticsManager::Awake() {
  platform::SingleInstance<AnalyticsManager>::Claim(this, /*keepAcrossScenes=*/true);
}

void AnalyticsManager::Start() {
  // A second copy that isn't the claimed instance stays inactive and observes nothing.
  if (Instance() != this) return;
  if (!settings) settings = OrvexSettings::Instance();
  // Each early return from here on leaves active_ unset, so Live answers null, the static
  // operations do nothing and the bus is not observed.
  if (!settings->LoadAnalyticsModule) return;
  if (!settings->analyticsSettings) {
    platform::Log::Error("OV: No Analytics Settings on Settings file!");
    return;
  }
  if (settings->analyticsProviders.empty()) {
    platform::Log::Error("No Analytics Providers selected on Settings file!");
    return;
  }
  active_ = true;
  for (const AnalyticsProviders provider : settings->analyticsProviders) {
    // A component of that type already on the object is kept, so neither a controller placed there
    // beforehand nor a provider listed twice leads to a second one.
    if (provider == AnalyticsProviders::Facebook && !GetComponent<FacebookAnalyticsController>()) {
      gameObject()->AddComponent<FacebookAnalyticsController>();
    }
    if (provider == AnalyticsProviders::LocalFile &&
        !GetComponent<LocalFileAnalyticsController>()) {
      gameObject()->AddComponent<LocalFileAnalyticsController>();
    }
  }
  StartSequence(RetentionCheck());
  ObserveBus(true);
}

void AnalyticsManager::Update() {
  if (!active_) return;
  const AnalyticsSettings& analytics = *settings->analyticsSettings;
  // A cheap test for frames with nothing to count. An increment missed by the relaxed read is
  // picked up in a later frame.
  if (pendingInterstitials_.load(std::memory_order_relaxed) == 0 &&
      pendingRewarded_.load(std::memory_order_relaxed) == 0) {
    return;
  }
  // Interstitials first; every completion counts, however many came in one frame.
  for (int n = pendingInterstitials_.exchange(0); n > 0; --n) {
    // One call per advert, so a threshold isn't jumped over: with 9 stored and 2 waiting, both 10
    // and 11 are compared.
    CountAdvert(kInterstitialsKey, analytics.numberOfInterstitialsToTrack, true);
  }
  // exchange takes the whole tally and zeroes it in one step, so a completion added while the loop
  // runs is kept for a later frame.
  for (int n = pendingRewarded_.exchange(0); n > 0; --n) {
    CountAdvert(kRewardedKey, analytics.numberOfRewardedToTrack, false);
  }
}

void AnalyticsManager::OnDestroy() {
  // Does nothing when Start returned early, as observing_ is then still false.
  ObserveBus(false);
  platform::SingleInstance<AnalyticsManager>::Release(this);
}

void AnalyticsManager::OnApplicationPause(bool) {
  // The flag is ignored, so pausing and resuming are treated alike.
  ScheduleFlush();
}

void AnalyticsManager::OnApplicationQuit() {
  ScheduleFlush();
}

void AnalyticsManager::ScheduleFlush() {
  if (Instance() != this) return;
  // The task captures nothing, so it does not depend on this object still existing when it runs.
  Dispatcher::InvokeAsync([] { Pellow::PlayerPrefs::Flush(); });
}

void AnalyticsManager::RegisterAnalyticsController(BaseAnalyticsController* controller) {
  if (!controller) return;
  // Registering the same controller again changes nothing; otherwise it would get each event
  // twice.
  for (const auto& known : analyticsControllers) {
    if (known.get() == controller) return;
  }
  analyticsControllers.emplace_back(controller);
}

template <typename Send>
void AnalyticsManager::ForEachController(const char* operation, Send&& send) {
  // Consent is read once per event. If it has been answered, the controllers are told so before
  // the event reaches them.
  const bool consent = ConsentAnswered();
  if (consent) HearConsent();
  // A controller registering while the event goes out hears the next one.
  const auto controllers = analyticsControllers;
  for (const auto& entry : controllers) {
    BaseAnalyticsController* controller = entry.get();
    if (!controller || !controller->enabled()) continue;
    // Until consent is answered, controllers that send data off the machine are passed over and
    // the event is not queued for them here; the others still get it.
    if (controller->SendsOffMachine() && !consent) continue;
    // A failure in one controller is logged and the next still gets the event. Exceptions stop
    // here, so CountAdvert goes on to save its counter even when a send fails.
    try {
      send(*controller);
    } catch (const std::exception& error) {
      platform::Log::Error(std::string("OV: ") + controller->ControllerName() + " " + operation +
                           " failed: " + error.what());
    } catch (...) {
      platform::Log::Error(std::string("OV: ") + controller->ControllerName() + " " + operation +
                           " failed");
    }
  }
}

template <typename Send>
void AnalyticsManager::Report(bool AnalyticsSettings::*on, const char* operation, Send&& send) {
  const AnalyticsSettings* analytics = Live();
  // A null switch means the event has no setting of its own, as with TrackBase; the facade still
  // has to be active.
  if (!analytics || (on && !(analytics->*on))) return;
  Instance()->ForEachController(operation, std::forward<Send>(send));
}

// [SECTION] Static operations.

void AnalyticsManager::TrackScreen(const std::string& screenName) {
  // The homeScreen setting governs whatever screen is named, not just a home screen.
  Report(&AnalyticsSettings::homeScreen, "TrackScreen",
         [&](IAnalyticsController& c) { c.TrackScreen(screenName); });
}

void AnalyticsManager::TrackLogin(const std::string& socialNetwork) {
  Report(&AnalyticsSettings::login, "TrackLogin",
         [&](IAnalyticsController& c) { c.TrackLogin(socialNetwork); });
}

void AnalyticsManager::TrackInvite(int amount, const std::string& socialNetwork) {
  Report(&AnalyticsSettings::invite, "TrackInvite",
         [&](IAnalyticsController& c) { c.TrackInvite(amount, socialNetwork); });
}

void AnalyticsManager::TrackShare(const std::string& socialNetwork) {
  Report(&AnalyticsSettings::share, "TrackShare",
         [&](IAnalyticsController& c) { c.TrackShare(socialNetwork); });
}

void AnalyticsManager::TrackMovesAdded() {
  Report(&AnalyticsSettings::movesAdded, "TrackMovesAdded",
         [](IAnalyticsController& c) { c.TrackMovesAdded(); });
}

void AnalyticsManager::TrackObtainedCoins(const std::string& origin, int coins) {
  Report(&AnalyticsSettings::coinsAdded, "TrackObtainedCoins",
         [&](IAnalyticsController& c) { c.TrackObtainedCoins(origin, coins); });
}

void AnalyticsManager::TrackRate(const std::string& origin) {
  Report(&AnalyticsSettings::rate, "TrackRate",
         [&](IAnalyticsController& c) { c.TrackRate(origin); });
}

void AnalyticsManager::TrackShowRatePopup(const std::string& origin) {
  // Shares the rate setting with TrackRate, so the popup and the rating are switched together.
  Report(&AnalyticsSettings::rate, "TrackShowRatePopup",
         [&](IAnalyticsController& c) { c.TrackShowRatePopup(origin); });
}

void AnalyticsManager::TrackIAP(const std::string& bundleID, float price,
                                const std::string& currency) {
  Report(&AnalyticsSettings::IAP, "TrackIAP",
         [&](IAnalyticsController& c) { c.TrackIAP(bundleID, price, currency); });
}

void AnalyticsManager::TrackLevelProgression(int currentLevel) {
  const AnalyticsSettings* analytics = Live();
  if (!analytics) return;
  const auto& levels = analytics->levelsToTrack;
  // The list itself serves as the switch: with {5, 10} level 7 is dropped, and an empty list drops
  // all levels.
  if (std::find(levels.begin(), levels.end(), currentLevel) == levels.end()) return;
  Report(nullptr, "TrackLevelProgression",
         [&](IAnalyticsController& c) { c.TrackLevelProgression(currentLevel); });
}

void AnalyticsManager::TrackInterstitial() {
  AnalyticsManager* facade = Instance();
  const AnalyticsSettings* analytics = Live();
  if (analytics && !analytics->numberOfInterstitialsToTrack.empty()) {
    // Just an atomic tally; Update later does the counting, storing and sending. With no
    // thresholds configured the advert isn't counted at all, so the stored total doesn't move
    // either.
    facade->pendingInterstitials_.fetch_add(1);
  }
}

void AnalyticsManager::TrackRewardedVideo() {
  AnalyticsManager* facade = Instance();
  const AnalyticsSettings* analytics = Live();
  if (analytics && !analytics->numberOfRewardedToTrack.empty()) {
    facade->pendingRewarded_.fetch_add(1);
  }
}

void AnalyticsManager::TrackBase(const std::string& eventName, const AnalyticsParams* data) {
  // No setting switches these events off one by one; data may be null and is passed on as given.
  Report(nullptr, "TrackEvent", [&](IAnalyticsController& c) { c.TrackEvent(eventName, data); });
}

void AnalyticsManager::TrackBase(const std::string& eventName, const AnalyticsParams& data) {
  TrackBase(eventName, &data);
}

void AnalyticsManager::TrackCrossPromo(CrossPromoEvent promoEvent, const std::string& bundle) {
  AnalyticsParams data;
  if (!bundle.empty()) data["bundle"] = bundle;
  // Without a bundle the controllers get an empty map rather than null. The name is built from the
  // event, as in "CrossPromo_Shown".
  TrackBase(std::string("CrossPromo_") + CrossPromoName(promoEvent), &data);
}

void AnalyticsManager::TrackRetentionDay(int day) {
  const std::string name = "Retention_Day_" + std::to_string(day) + PlatformSuffix();
  // Goes straight to the controllers, without the test for an active facade that Report makes. The
  // retention check that leads here is launched by Start after active_ is set.
  ForEachController("TrackEvent", [&](IAnalyticsController& c) { c.TrackEvent(name, nullptr); });
}

// [SECTION] Advert milestones.

void AnalyticsManager::CountAdvert(const char* counterKey, const std::vector<int>& thresholds,
                                   bool interstitial) {
  const int next = Pellow::PlayerPrefs::GetInt(counterKey, 0) + 1;
  const bool development = platform::Device::IsDevelopmentBuild();
  for (const int threshold : thresholds) {
    // Any build reports on reaching the threshold. A development build also reports at a tenth of
    // it: for 50, at advert 5 as well as at 50. The division drops the remainder, so 25 matches
    // early at 2. Thresholds from 1 to 9 give 0 and have no early match, since counting starts at
    // 1.
    if (next != threshold && !(development && next == threshold / 10)) continue;
    platform::Log::Info(
        std::string(interstitial ? "OV: Interstitial Event " : "OV: Rewarded Event ") +
        std::to_string(threshold));
    // The threshold is sent, not the real count, so an early match at advert 5 still reports 50.
    ForEachController(interstitial ? "TrackInterstitial" : "TrackRewardedVideo",
                      [&](IAnalyticsController& c) {
                        if (interstitial) {
                          c.TrackInterstitial(threshold);
                        } else {
                          c.TrackRewardedVideo(threshold);
                        }
                      });
    // At most one milestone per advert: the first match in list order wins.
    break;
  }
  // Saved whether or not a threshold matched, otherwise the count would not advance.
  Pellow::PlayerPrefs::SetInt(counterKey, next);
}

// [SECTION] Retention.

platform::Sequence AnalyticsManager::RetentionCheck() {
  co_await platform::Wait(kRetentionDelaySeconds);
  RunRetentionCheck();
}

// The first start stores a due date for each configured day; later starts report the first listed
// day whose date has come. With days {1, 3, 7} and a second start 4 days after the first, day 1 is
// reported then and day 3 on the start after that. It reads settings and analyticsSettings
// untested, which Start has checked before launching it.
void AnalyticsManager::RunRetentionCheck() {
  try {
    const int firstStart = Pellow::PlayerPrefs::GetInt(kFirstStartKey, 0);
    platform::Log::Info("OV: Retention Event First Start = " + std::to_string(firstStart));
    const platform::WallTime now = platform::Time::Now();
    const std::vector<int>& days = settings->analyticsSettings->dayToTrackRetention;
    if (firstStart == 0) {
      for (const int day : days) {
        const std::string date = LocalDate(now, day);
        Pellow::PlayerPrefs::SetString(kRetentionDayKey + std::to_string(day), date);
        platform::Log::Info("OV: Retention Event Set for = " + date);
      }
    } else {
      const std::string today = Lowered(LocalDate(now, 0));
      for (const int day : days) {
        const std::string key = kRetentionDayKey + std::to_string(day);
        const std::optional<std::string> date = Pellow::PlayerPrefs::GetString(key);
        // No date means the day was already reported, or was added to the settings after the first
        // start. Dates are stored on the first start only, so such a day is skipped for good.
        if (!date || date->empty()) continue;
        // Only a date still ahead is skipped. One already past counts, so a player who returns
        // later than the exact day is reported too.
        if (today < Lowered(*date)) continue;
        platform::Log::Info("OV: Retention Event Day " + std::to_string(day));
        // The stored date is the mark that a day is still open; removing it keeps later starts
        // from reporting the day again.
        Pellow::PlayerPrefs::DeleteKey(key);
        TrackRetentionDay(day);
        break;  // one return a start; later days follow on later starts
      }
    }
    // Set after all dates are stored: if storing one throws, the mark stays 0 and the next start
    // sets them all again.
    if (firstStart == 0) Pellow::PlayerPrefs::SetInt(kFirstStartKey, 1);
  } catch (const std::exception& error) {
    platform::Log::Debug(std::string("OV: retention check failed: ") + error.what());
  }
}

// [SECTION] Bus observers.

namespace {

struct Observed {
  const char* id;
  void (AnalyticsManager::*handler)(Message&);
};

}  // namespace

// Adds or removes the handlers from one table, so both directions stay matched; a new message
// needs its row here to be heard. observing_ turns a repeated call in the same direction into
// nothing, which prevents double registration.
void AnalyticsManager::ObserveBus(bool observe) {
  if (observe == observing_) return;
  observing_ = observe;
  const Observed observed[] = {
      {kTrackScreen, &AnalyticsManager::OnTrackScreen},
      {kTrackLogin, &AnalyticsManager::OnTrackLogin},
      {kTrackShare, &AnalyticsManager::OnTrackShare},
      {kTrackInvite, &AnalyticsManager::OnTrackInvite},
      {kTrackRate, &AnalyticsManager::OnTrackRate},
      {kTrackShowRatePopup, &AnalyticsManager::OnTrackShowRatePopup},
      {kTrackLevelProgression, &AnalyticsManager::OnTrackLevelProgression},
      {kTrackMovesAdded, &AnalyticsManager::OnTrackMovesAdded},
      {kTrackObtainedCoins, &AnalyticsManager::OnTrackObtainedCoins},
      {kTrackIAP, &AnalyticsManager::OnTrackIAP},
      {kPurchaseSuccess, &AnalyticsManager::OnPurchaseSuccess},
      {kTrackInterstitial, &AnalyticsManager::OnTrackInterstitial},
      {kTrackRewardedVideo, &AnalyticsManager::OnTrackRewardedVideo},
      {MessageNames::kConsentStepClosed, &AnalyticsManager::OnConsentStepClosed},
  };
  MessageManager& bus = MessageManager::main();
  for (const Observed& entry : observed) {
    if (observe) {
      bus.AddObserver(entry.id, MessageObserver::Of(this, entry.handler));
    } else {
      bus.RemoveObserver(entry.id, MessageObserver::Of(this, entry.handler));
    }
  }
}

void AnalyticsManager::OnTrackScreen(Message& message) {
  if (message.ID != kTrackScreen) return;
  const auto screenName = TextOf(message, "screenName", "ScreenName");
  // Reached when the key is present but holds no text; a post without the key is tracked as
  // "ScreenName".
  if (!screenName) {
    platform::Log::Warning("AnalyticsManager.TrackScreen: Incorrect screenName format");
    return;
  }
  TrackScreen(*screenName);
}

void AnalyticsManager::OnTrackLogin(Message& message) {
  if (message.ID != kTrackLogin) return;
  const auto socialNetwork = TextOf(message, "socialNetwork", "Facebook");
  // A network that isn't text drops the login without a warning, while a missing one counts as
  // "Facebook".
  if (socialNetwork) TrackLogin(*socialNetwork);
}

void AnalyticsManager::OnTrackShare(Message& message) {
  if (message.ID != kTrackShare) return;
  const auto socialNetwork = TextOf(message, "socialNetwork", "SocialNetwork");
  if (socialNetwork) TrackShare(*socialNetwork);
}

void AnalyticsManager::OnTrackInvite(Message& message) {
  if (message.ID != kTrackInvite) return;
  // Here a value of the wrong type falls back just as a missing key does, so the invite is still
  // tracked.
  const std::string socialNetwork =
      TextOf(message, "socialNetwork", "SocialNetwork").value_or("SocialNetwork");
  // A missing amount means 1, but one of the wrong type is reported as 0 after the warning.
  const int amount =
      IntOf(message, "amount", 1, "AnalyticsManager.TrackInvite: Incorrect amount format");
  TrackInvite(amount, socialNetwork);
}

void AnalyticsManager::OnTrackRate(Message& message) {
  if (message.ID != kTrackRate) return;
  if (const auto origin = TextOf(message, "origin", "Rate")) TrackRate(*origin);
}

void AnalyticsManager::OnTrackShowRatePopup(Message& message) {
  if (message.ID != kTrackShowRatePopup) return;
  if (const auto origin = TextOf(message, "origin", "Rate")) TrackShowRatePopup(*origin);
}

void AnalyticsManager::OnTrackLevelProgression(Message& message) {
  if (message.ID != kTrackLevelProgression || !message.data) return;
  const AnalyticsSettings* analytics = Live();
  // With no levels configured the message isn't read at all, so a badly formed level logs no
  // warning.
  if (!analytics || analytics->levelsToTrack.empty()) return;
  // A missing level becomes 0, which TrackLevelProgression then drops unless 0 is in the list.
  const int level =
      IntOf(message, "level", 0, "AnalyticsManager.TrackLevelProgression: Incorrect level format");
  TrackLevelProgression(level);
}

void AnalyticsManager::OnTrackMovesAdded(Message& message) {
  if (message.ID != kTrackMovesAdded) return;
  TrackMovesAdded();
}

void AnalyticsManager::OnTrackObtainedCoins(Message& message) {
  if (message.ID != kTrackObtainedCoins) return;
  // The empty fallback makes origin required: without a text there, the coins are not reported.
  const auto origin = TextOf(message, "origin", std::nullopt);
  if (!origin) return;
  const int* coins = message.Get<int>("coins");
  if (!coins) {
    platform::Log::Warning("AnalyticsManager.TrackObtainedCoins: Incorrect obtained coins format");
  }
  // Coins that are missing or not an int are reported as 0 after the warning, rather than dropping
  // the event.
  TrackObtainedCoins(*origin, coins ? *coins : 0);
}

void AnalyticsManager::OnTrackIAP(Message& message) {
  if (message.ID != kTrackIAP) return;
  const auto bundleID = TextOf(message, "bundleID", std::nullopt);
  if (!bundleID) return;
  const std::optional<float> price = FloatOf(message, "price");
  if (!price) platform::Log::Warning("AnalyticsManager.TrackIAP: Incorrect price format");
  // An unusable price is sent as 0 and an unusable or missing currency as "$$", so a named product
  // is still reported.
  TrackIAP(*bundleID, price.value_or(0.0f), TextOf(message, "currency", "$$").value_or("$$"));
}

void AnalyticsManager::OnPurchaseSuccess(Message& message) {
  if (message.ID != kPurchaseSuccess) return;
  // The purchase manager's success names the product; price and currency when it knows them.
  const auto sku = TextOf(message, "sku", std::nullopt);
  // Without a product name there is nothing to report the sale under.
  if (!sku) return;
  // A restore hands back what was paid for before: no new sale.
  if (const bool* restored = message.Get<bool>("restored"); restored && *restored) return;
  // Ends in the same event as OnTrackIAP, but an unknown price becomes 0 without a warning, as
  // this message may leave it out.
  TrackIAP(*sku, FloatOf(message, "price").value_or(0.0f),
           TextOf(message, "currency", "$$").value_or("$$"));
}

void AnalyticsManager::OnTrackInterstitial(Message& message) {
  if (message.ID != kTrackInterstitial) return;
  // Each message counts as one finished advert; its data isn't read.
  TrackInterstitial();
}

void AnalyticsManager::OnTrackRewardedVideo(Message& message) {
  if (message.ID != kTrackRewardedVideo) return;
  TrackRewardedVideo();
}

}  // namespace Orvex
