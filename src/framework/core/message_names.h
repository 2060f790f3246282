#pragma once
// Every message name posted or observed on the bus, in one place, so a poster and its observers
// cannot drift apart by a typo. Data keys and their types are listed beside each name.

namespace Orvex::MessageNames {

// Advert facade requests and its reports.
inline constexpr char kShowInterstitial[] =
    "AdvertisementManager.ShowInterstitial";  // "callback", "level" (int)
inline constexpr char kShowRewarded[] = "AdvertisementManager.ShowRewarded";  // "callback"
inline constexpr char kPauseMusic[] = "AdvertisementManager.PauseMusic";
inline constexpr char kUnpauseMusic[] = "AdvertisementManager.UnpauseMusic";
inline constexpr char kShowBanner[] = "AdvertisementManager.ShowBanner";

// Analytics facade.
inline constexpr char kTrackScreen[] = "AnalyticsManager.TrackScreen";  // "screenName" (string)
inline constexpr char kTrackLogin[] = "AnalyticsManager.TrackLogin";    // "socialNetwork" (string)
inline constexpr char kTrackShare[] = "AnalyticsManager.TrackShare";    // "socialNetwork" (string)
inline constexpr char kTrackInvite[] =
    "AnalyticsManager.TrackInvite";  // "socialNetwork", "amount" (int)
inline constexpr char kTrackRate[] = "AnalyticsManager.TrackRate";  // "origin" (string)
inline constexpr char kTrackShowRatePopup[] = "AnalyticsManager.TrackShowRatePopup";
inline constexpr char kTrackLevelProgression[] =
    "AnalyticsManager.TrackLevelProgression";  // "level" (int)
inline constexpr char kTrackMovesAdded[] = "AnalyticsManager.TrackMovesAdded";
inline constexpr char kTrackObtainedCoins[] =
    "AnalyticsManager.TrackObtainedCoins";  // "origin", "coins" (int)
inline constexpr char kTrackIAP[] =
    "AnalyticsManager.TrackIAP";  // "bundleID", "price" (float), "currency"
inline constexpr char kTrackInterstitial[] = "AnalyticsManager.TrackInterstitial";
inline constexpr char kTrackRewardedVideo[] = "AnalyticsManager.TrackRewardedVideo";

// The start-up consent step is over (answered, or given up on); GDPRManager says which.
inline constexpr char kConsentStepClosed[] = "GDPRManager.ConsentStepClosed";

// Purchases.
inline constexpr char kPurchaseSuccess[] = "IAPManager.PurchaseSuccess";  // "sku" (string), ...
inline constexpr char kPurchaseFail[] = "IAPManager.PurchaseFail";

// Coin labels and popups re-read the coin balance.
inline constexpr char kUpdateUI[] = "UpdateUI";

// Scores client and social login.
inline constexpr char kAddPlayer[] = "BackEndManager.AddPlayer";
inline constexpr char kAddScore[] = "BackEndManager.AddScore";
inline constexpr char kScores[] = "BackEndManager.Scores";
inline constexpr char kFriendScore[] = "BackEndManager.FBScoreMessageID";
inline constexpr char kBestScores[] = "BackEndManager.BestScores";
inline constexpr char kLoginMessage[] = "FacebookManager.LoginMessage";
inline constexpr char kPlayerName[] = "FacebookManager.Name";

}  // namespace Orvex::MessageNames
