#pragma once
// DesktopAdNetwork: an advert network that works on this machine. Loads answer after a delay on a
// worker thread (as a network's library would; the process's networks share one, and a destroyed
// network's answers still waiting are dropped); a shown advert is a full-screen card
// for another game of our studio with a countdown and a close button that appears after 5 s, and a
// banner is a strip with the same game. Every event reaches the listener on the worker thread.
//
// A rewarded advert reports Opened, EarnedReward at the end of its countdown, then Closed; closed
// before the end it reports Skipped. An interstitial reports Opened, then Closed.
//
// The fill setting makes loads fail (FailedToLoad after the delay) or never answer at all, so the
// game's not-ready paths can be seen.

#include <atomic>
#include <memory>
#include <vector>

#include "platform/ad_network.h"
#include "platform/fwd.h"
#include "platform/object.h"

namespace platform {

enum class DesktopFill { Fill, FailToLoad, NeverFill };

class DesktopAdNetwork : public AdNetwork {
 public:
  struct Options {
    double loadDelaySeconds = 1.5;  // real seconds before a load answers
    DesktopFill fill = DesktopFill::Fill;
    float interstitialSeconds = 5;  // the countdown before an interstitial can be closed
    float rewardedSeconds = 15;     // a rewarded advert's length; closing earlier skips it
    float closeAfterSeconds = 5;    // the close button appears after this long
  };

  explicit DesktopAdNetwork(Options options);
  ~DesktopAdNetwork() override;

  void SetListener(Listener listener) override;
  void SetTestDevices(const std::vector<std::string>& deviceIds) override;
  bool SetPartnerConsent(const std::string& partner, bool accepted) override;
  void Load(AdFormat format, const AdRequest& request) override;
  bool IsLoaded(AdFormat format) const override;
  bool Show(AdFormat format) override;
  void ShowBanner(bool bottom, const AdRequest& request) override;
  void HideBanner() override;

  // What the network was asked (tests, the log): every load and banner request in order.
  std::vector<AdRequest> requests() const;
  // The card on screen, or null.
  GameObject* card() const;
  GameObject* banner() const;

  // The channel from the cards and the worker thread to the listener (shared with the cards).
  class Channel;

 private:
  Options options_;
  std::shared_ptr<Channel> channel_;
  Ref<GameObject> card_;
  Ref<GameObject> banner_;
  std::shared_ptr<std::atomic<bool>> bannerFilled_;
  bool bannerBottom_ = true;
};

}  // namespace platform
