#pragma once
// What the desktop advert network draws: the full-screen card for another game of our studio, with
// its countdown and close button, and the banner strip. Both are built on the main thread, on a
// canvas of their own above every screen, and survive scene changes.

#include <atomic>
#include <functional>
#include <memory>

#include "platform/ad_network.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

namespace platform {

class DesktopAdCard : public Component {
 public:
  static constexpr const char* kObjectName = "DesktopAdvert";
  static constexpr int kSortingOrder = 1000;

  struct Settings {
    bool rewarded = false;
    float seconds = 5;            // the countdown
    float closeAfterSeconds = 5;  // when the close button appears
    std::function<void(AdEventKind)> report;
  };

  // Builds the card and puts it on screen; it reports Opened on its first frame.
  static GameObject* Open(Settings settings);

  // The close button: Closed, or Skipped for a rewarded advert before its end.
  void Close();
  float remaining() const { return remaining_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Report(AdEventKind kind);
  void Refresh();  // countdown, close button and status line
  Settings settings_;
  float elapsed_ = 0;
  float remaining_ = 0;
  bool rewardEarned_ = false;
  bool closed_ = false;
  Ref<Text> countdown_, status_;
  Ref<GameObject> countdownBadge_, closeButton_;
};

class DesktopAdBanner : public Component {
 public:
  static constexpr const char* kObjectName = "DesktopBanner";
  static constexpr float kHeight = 80;  // canvas units, the strip the screens keep free
  static constexpr int kSortingOrder = 900;

  // The strip at the bottom (or top); its content shows once filled turns true.
  static GameObject* Open(bool bottom, std::shared_ptr<std::atomic<bool>> filled);

 protected:
  void Update() override;

 private:
  std::shared_ptr<std::atomic<bool>> filled_;
  Ref<GameObject> content_;
};

}  // namespace platform
