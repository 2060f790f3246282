#pragma once
// An advert network as the game's advert adapters see it: the operations a network's client
// library offers (load a full-screen advert, ask whether it is loaded, show it, request and hide a
// banner, test devices, the consent of its mediation partners) and the events it raises.
//
// Events may arrive on a thread of the network's own, in any frame; whoever listens moves them to
// the main thread. Show, ShowBanner and HideBanner are called on the main thread.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2 };

enum class AdEventKind {
  Loaded,        // a load finished: the advert can be shown
  FailedToLoad,  // a load failed; message says why
  Opened,        // a full-screen advert is on screen
  EarnedReward,  // a rewarded advert was watched to the end
  Skipped,       // the player closed a rewarded advert before its end
  Closed,        // a full-screen advert left the screen
};

struct AdEvent {
  AdFormat format = AdFormat::Interstitial;
  AdEventKind kind = AdEventKind::Loaded;
  std::string message;
};

// What one load request carries: extra keys ("npa" = "1" asks for non-personalised adverts).
struct AdRequest {
  std::map<std::string, std::string> extras;
};

class AdNetwork {
 public:
  using Listener = std::function<void(const AdEvent& event)>;  // called on any thread

  virtual ~AdNetwork() = default;

  // Set once, before the first load.
  virtual void SetListener(Listener listener) = 0;
  // Devices that always get test adverts.
  virtual void SetTestDevices(const std::vector<std::string>& deviceIds) = 0;
  // Forwards the player's consent to a mediation partner; false when the partner is unknown.
  virtual bool SetPartnerConsent(const std::string& partner, bool accepted) = 0;

  // Asks for one interstitial or rewarded advert; answered by Loaded or FailedToLoad.
  virtual void Load(AdFormat format, const AdRequest& request) = 0;
  virtual bool IsLoaded(AdFormat format) const = 0;
  // Shows the loaded advert of that format; false (no event) when none is loaded.
  virtual bool Show(AdFormat format) = 0;

  // Requests a banner at the bottom (or top) of the screen; it appears once it has loaded.
  virtual void ShowBanner(bool bottom, const AdRequest& request) = 0;
  virtual void HideBanner() = 0;
};

}  // namespace platform
