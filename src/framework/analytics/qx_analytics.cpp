/*
 * Each static operation packs its arguments into AnalyticsParams and calls Publish, which forwards
 * them to one publisher shared by the whole process. FirstTime guards the one-time moments through
 * the engine's preferences, so they stay recorded across runs. Awake and OnDestroy only claim and
 * release the single-instance role; the tracking operations never consult the instance.
 */
#include "framework/analytics/qx_analytics.h"

#include "framework/analytics/analytics_text.h"
#include "platform/engine_prefs.h"
#include "platform/single_instance.h"

namespace Orvex {
namespace {

QXAnalytics::Publisher& ThePublisher() {
  static QXAnalytics::Publisher publisher;
  return publisher;
}

// An event published while no publisher is set is dropped, not kept for one set later. The
// publisher receives a reference to this function's own params, valid only during the call, so it
// must copy what it wants to keep.
void Publish(const char* event, AnalyticsParams params = {}) {
  if (const auto& publisher = ThePublisher()) publisher(event, params);
}

// Records a one-time moment; true the first time ever.
bool FirstTime(const char* key) {
  // Only the key's presence counts, not its value: a stored 0 would also mean the moment has
  // passed.
  if (platform::EnginePrefs::HasKey(key)) return false;
  platform::EnginePrefs::SetInt(key, 1);
  // Saved before the caller publishes, so the moment counts as used even when no publisher is set.
  platform::EnginePrefs::Save();
  return true;
}

}  // namespace

void QXAnalytics::SetPublisher(Publisher publisher) {
  ThePublisher() = std::move(publisher);
}

QXAnalytics* QXAnalytics::Instance() {
  return platform::SingleInstance<QXAnalytics>::Get();
}

void QXAnalytics::Awake() {
  platform::SingleInstance<QXAnalytics>::Claim(this, /*keepAcrossScenes=*/true);
}

void QXAnalytics::OnDestroy() {
  platform::SingleInstance<QXAnalytics>::Release(this);
}

void QXAnalytics::TrackScreen(const std::string& screen) {
  Publish(Event::Show, {{"screen", Underscored(screen)}});
}

void QXAnalytics::TrackRate(bool enableReward) {
  // Flags travel as the integers 1 and 0, here and in the cancelled parameters below.
  Publish(Event::Rate, {{"enableReward", enableReward ? 1 : 0}});
}

void QXAnalytics::TrackSNLogin(const std::string& socialNetwork) {
  Publish(Event::Login, {{"socialNetwork", Underscored(socialNetwork)}});
}

void QXAnalytics::TrackSNInvitation(int friendsInvited, int friendsInList, bool cancelled,
                                    const std::string& socialNetwork) {
  // Cancelled invitations are published under the same event name, so a receiver that counts
  // invitations has to read the cancelled value.
  Publish(Event::Invite, {{"friendsInvited", friendsInvited},
                          {"friendsInList", friendsInList},
                          {"cancelled", cancelled ? 1 : 0},
                          {"socialNetwork", Underscored(socialNetwork)}});
}

void QXAnalytics::TrackSNShare(bool cancelled, const std::string& id,
                               const std::string& socialNetwork) {
  Publish(Event::Share, {{"cancelled", cancelled ? 1 : 0},
                         {"id", Underscored(id)},
                         {"socialNetwork", Underscored(socialNetwork)}});
}

void QXAnalytics::TrackLevelProgression(int level) {
  Publish(Event::LevelCompleted, {{"level", level}});
}

void QXAnalytics::TrackVideoReward(const std::string& reward, bool cancelled) {
  Publish(Event::VideoReward, {{"reward", Underscored(reward)}, {"cancelled", cancelled ? 1 : 0}});
}

void QXAnalytics::TrackInterstitial() {
  Publish(Event::Interstitial);
}

void QXAnalytics::TrackShowShop() {
  Publish(Event::Show, {{"screen", "Shop"}});
}

void QXAnalytics::TrackShowFreeShop() {
  // The literal goes to Publish directly, without Underscored, and therefore already carries its
  // underscore.
  Publish(Event::Show, {{"screen", "Free_Shop"}});
}

void QXAnalytics::TrackShowSpin() {
  // FirstTime stores the key before the screen is reported; later calls stop at the condition.
  if (FirstTime(kSpinShowedKey)) TrackScreen("Spin");
}

void QXAnalytics::TrackFirstInApp() {
  if (FirstTime(kFirstInappKey)) Publish(Event::FirstPurchase);
}

void QXAnalytics::TrackSpendVirtualCurrency(const std::string& itemName,
                                            const std::string& currencyName, int currencyValue) {
  // Item and currency names are passed on unchanged, unlike screen and network names, which go
  // through Underscored.
  Publish(Event::SpendVirtualCurrency,
          {{"itemName", itemName}, {"currencyName", currencyName}, {"value", currencyValue}});
}

void QXAnalytics::TrackObtainVirtualCurrency(const std::string& currencyName, int currencyValue) {
  // The name sent is "Earn_Virtual_Currency", which differs from the constant's own name.
  Publish(Event::ObtainVirtualCurrency, {{"currencyName", currencyName}, {"value", currencyValue}});
}

void QXAnalytics::TrackSkipLevel() {
  Publish(Event::SkipLevel);
}

void QXAnalytics::TrackSkipLevelShow() {
  Publish(Event::SkipLevelShow);
}

void QXAnalytics::TrackSkipLevelDeclined() {
  Publish(Event::SkipLevelDecline);
}

void QXAnalytics::TrackAddMoves(int stacks) {
  Publish(Event::AddMoves, {{"stacks", stacks}});
}

void QXAnalytics::TrackAddSeconds() {
  // Carries no stacks value, unlike added moves and declined seconds.
  Publish(Event::AddSeconds);
}

void QXAnalytics::TrackAddMovesDeclined(int stacks) {
  Publish(Event::AddMovesDeclined, {{"stacks", stacks}});
}

void QXAnalytics::TrackAddMovesShow(int stacks) {
  Publish(Event::AddMovesShow, {{"stacks", stacks}});
}

void QXAnalytics::TrackAddSecondsDeclined(int stacks) {
  Publish(Event::AddSecondsDeclined, {{"stacks", stacks}});
}

void QXAnalytics::TrackBoosterPack(const std::string& key) {
  Publish(Event::BoosterPack, {{"key", key}});
}

void QXAnalytics::TrackFreeSpinUsed() {
  Publish(Event::FreeSpin);
}

void QXAnalytics::TrackDailyBonus() {
  Publish(Event::DailyBonus);
}

void QXAnalytics::TrackDeclinedRates(int stacks) {
  Publish(Event::RateDeclined, {{"stacks", stacks}});
}

void QXAnalytics::TrackRateForExtras(const std::string& extras) {
  // Has its own event name, separate from the enableReward flag that TrackRate sends.
  Publish(Event::RateForExtras, {{"extras", extras}});
}

}  // namespace Orvex
