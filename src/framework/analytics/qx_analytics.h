#pragma once
// Orvex::QXAnalytics: the publisher's event tracker. One static operation per moment the publisher
// counts, and the publisher's event names. No publisher back end is attached in this game and no
// screen calls it: the operations normalise their texts (blanks become underscores) and record the
// two one-time moments (the first spin screen, the first purchase) in the engine's preferences.
// A back end plugs in with SetPublisher and then receives every operation as an event name from
// Event with its values.
//
// Single instance: the first tracker keeps the role (and its object across scenes); a later one
// destroys its object. The static operations work without one.

#include <functional>
#include <string>

#include "framework/analytics/analytics_controller.h"
#include "platform/component.h"

namespace Orvex {

class QXAnalytics : public platform::Component {
 public:
  struct Event {
    static constexpr const char* Show = "Show";
    static constexpr const char* Rate = "Rate";
    static constexpr const char* RateForExtras = "Rate_for_Extras";
    static constexpr const char* RateDeclined = "Rate_Declined";
    static constexpr const char* Login = "Login";
    static constexpr const char* Share = "Share";
    static constexpr const char* Invite = "Invitation";
    static constexpr const char* LevelCompleted = "LevelCompleted";
    static constexpr const char* VideoReward = "Video_Reward";
    static constexpr const char* Interstitial = "Interstitial";
    static constexpr const char* FirstPurchase = "First_Purchase";
    static constexpr const char* SpendVirtualCurrency = "Spend_Virtual_Currency";
    static constexpr const char* ObtainVirtualCurrency = "Earn_Virtual_Currency";
    static constexpr const char* SkipLevel = "Level_Skipped";
    static constexpr const char* SkipLevelShow = "Skip_Level_Show";
    static constexpr const char* SkipLevelDecline = "Skip_Level_Declined";
    static constexpr const char* AddMoves = "Moves_Added";
    static constexpr const char* AddSeconds = "Seconds_Added";
    static constexpr const char* AddMovesDeclined = "Moves_Declined";
    static constexpr const char* AddMovesShow = "Add_Moves_Show";
    static constexpr const char* AddSecondsDeclined = "Seconds_Declined";
    static constexpr const char* BoosterPack = "Pay_Booster_Pack";
    static constexpr const char* FreeSpin = "Free_Spin_Used";
    static constexpr const char* DailyBonus = "Daily_Bonus_Received";
  };

  // Engine preference keys of the one-time moments.
  static constexpr const char* kSpinShowedKey = "SpinShowed";
  static constexpr const char* kFirstInappKey = "FirstInapp";

  using Publisher = std::function<void(const std::string& event, const AnalyticsParams& params)>;
  // The publisher back end (empty: none, the default).
  static void SetPublisher(Publisher publisher);

  static QXAnalytics* Instance();

  static void TrackScreen(const std::string& screen);
  static void TrackRate(bool enableReward);
  static void TrackSNLogin(const std::string& socialNetwork);
  static void TrackSNInvitation(int friendsInvited, int friendsInList, bool cancelled,
                                const std::string& socialNetwork);
  static void TrackSNShare(bool cancelled, const std::string& id, const std::string& socialNetwork);
  static void TrackLevelProgression(int level);
  static void TrackVideoReward(const std::string& reward, bool cancelled);
  static void TrackInterstitial();
  static void TrackShowShop();
  static void TrackShowFreeShop();
  // The first call ever stores "SpinShowed" and reports the screen "Spin"; later calls do nothing.
  static void TrackShowSpin();
  // The first call ever stores "FirstInapp"; later calls do nothing.
  static void TrackFirstInApp();
  static void TrackSpendVirtualCurrency(const std::string& itemName,
                                        const std::string& currencyName, int currencyValue);
  static void TrackObtainVirtualCurrency(const std::string& currencyName, int currencyValue);
  static void TrackSkipLevel();
  static void TrackSkipLevelShow();
  static void TrackSkipLevelDeclined();
  static void TrackAddMoves(int stacks);
  static void TrackAddSeconds();
  static void TrackAddMovesDeclined(int stacks);
  static void TrackAddMovesShow(int stacks);
  static void TrackAddSecondsDeclined(int stacks);
  static void TrackBoosterPack(const std::string& key);
  static void TrackFreeSpinUsed();
  static void TrackDailyBonus();
  static void TrackDeclinedRates(int stacks);
  static void TrackRateForExtras(const std::string& extras);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Orvex
