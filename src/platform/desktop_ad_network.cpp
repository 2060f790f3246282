#include "platform/desktop_ad_network.h"

#include <mutex>

#include "platform/delayed_task_thread.h"
#include "platform/desktop_ad_card.h"
#include "platform/game_object.h"

namespace platform {

class DesktopAdNetwork::Channel {
 public:
  Channel() : worker_(DelayedTaskThread::Shared()), owner_(worker_.NewOwner()) {}
  ~Channel() { Stop(); }

  // After this no task of the channel runs, and none is waiting.
  void Stop() {
    {
      std::lock_guard guard(lock_);
      if (stopping_) return;
      stopping_ = true;
    }
    worker_.Cancel(owner_);
  }

  // Runs task on the worker thread after delay seconds; tasks of equal time keep their order.
  void Post(double delaySeconds, std::function<void()> task) {
    // Posted under the lock so that a post racing Stop is either cancelled by it or refused.
    std::lock_guard guard(lock_);
    if (stopping_) return;
    worker_.Post(owner_, delaySeconds, std::move(task));
  }

  // Hands the event to the listener from the worker thread.
  void Emit(AdEvent event, double delaySeconds = 0) {
    Post(delaySeconds, [this, event = std::move(event)] {
      Listener listener;
      {
        std::lock_guard guard(lock_);
        listener = listener_;
      }
      if (listener) listener(event);
    });
  }

  void SetListener(Listener listener) {
    std::lock_guard guard(lock_);
    listener_ = std::move(listener);
  }

  void Record(const AdRequest& request) {
    std::lock_guard guard(lock_);
    requests_.push_back(request);
  }
  std::vector<AdRequest> requests() const {
    std::lock_guard guard(lock_);
    return requests_;
  }

  std::atomic<bool>& loaded(AdFormat format) { return loaded_[static_cast<int>(format)]; }
  // A load on its way: a second request for the same format waits for the first's answer.
  std::atomic<bool>& loading(AdFormat format) { return loading_[static_cast<int>(format)]; }

 private:
  DelayedTaskThread& worker_;  // shared by every network of the process
  const DelayedTaskThread::Owner owner_;
  mutable std::mutex lock_;
  Listener listener_;
  std::vector<AdRequest> requests_;
  std::atomic<bool> loaded_[3] = {false, false, false};
  std::atomic<bool> loading_[3] = {false, false, false};
  bool stopping_ = false;
};

DesktopAdNetwork::DesktopAdNetwork(Options options)
    : options_(options), channel_(std::make_shared<Channel>()) {}

DesktopAdNetwork::~DesktopAdNetwork() {
  channel_->Stop();
  if (GameObject* card = card_.get()) GameObject::Destroy(card);
  if (GameObject* banner = banner_.get()) GameObject::Destroy(banner);
}

void DesktopAdNetwork::SetListener(Listener listener) {
  channel_->SetListener(std::move(listener));
}

void DesktopAdNetwork::SetTestDevices(const std::vector<std::string>&) {
  // Every advert of this network is our own: test devices see the same cards.
}

bool DesktopAdNetwork::SetPartnerConsent(const std::string&, bool) {
  return false;  // no mediation partners behind our own network
}

void DesktopAdNetwork::Load(AdFormat format, const AdRequest& request) {
  if (format == AdFormat::Banner || channel_->loaded(format) || channel_->loading(format)) return;
  channel_->Record(request);
  if (options_.fill == DesktopFill::NeverFill) return;
  channel_->loading(format) = true;
  const bool fills = options_.fill == DesktopFill::Fill;
  Channel* channel = channel_.get();
  channel_->Post(options_.loadDelaySeconds, [channel, format, fills] {
    channel->loading(format) = false;
    if (fills) channel->loaded(format) = true;
  });
  channel_->Emit({format, fills ? AdEventKind::Loaded : AdEventKind::FailedToLoad,
                  fills ? "" : "no fill: the desktop network is set to fail"},
                 options_.loadDelaySeconds);
}

bool DesktopAdNetwork::IsLoaded(AdFormat format) const {
  return format != AdFormat::Banner && channel_->loaded(format);
}

bool DesktopAdNetwork::Show(AdFormat format) {
  if (!IsLoaded(format) || card()) return false;
  channel_->loaded(format) = false;
  const bool rewarded = format == AdFormat::Rewarded;
  std::shared_ptr<Channel> channel = channel_;
  DesktopAdCard::Settings card;
  card.rewarded = rewarded;
  card.seconds = rewarded ? options_.rewardedSeconds : options_.interstitialSeconds;
  card.closeAfterSeconds = options_.closeAfterSeconds;
  card.report = [channel, format](AdEventKind kind) { channel->Emit({format, kind, ""}); };
  card_ = DesktopAdCard::Open(card);
  return true;
}

void DesktopAdNetwork::ShowBanner(bool bottom, const AdRequest& request) {
  if (banner() && bannerBottom_ == bottom && bannerFilled_ && *bannerFilled_) {
    // The strip already shows (the next screen asks again): keep it rather than blink.
    channel_->Emit({AdFormat::Banner, AdEventKind::Loaded, ""});
    return;
  }
  HideBanner();
  channel_->Record(request);
  auto filled = std::make_shared<std::atomic<bool>>(false);
  bannerFilled_ = filled;
  bannerBottom_ = bottom;
  banner_ = DesktopAdBanner::Open(bottom, filled);
  if (options_.fill == DesktopFill::NeverFill) return;
  const bool fills = options_.fill == DesktopFill::Fill;
  channel_->Post(options_.loadDelaySeconds, [filled, fills] {
    if (fills) *filled = true;
  });
  channel_->Emit({AdFormat::Banner, fills ? AdEventKind::Loaded : AdEventKind::FailedToLoad,
                  fills ? "" : "no fill: the desktop network is set to fail"},
                 options_.loadDelaySeconds);
}

void DesktopAdNetwork::HideBanner() {
  if (GameObject* banner = banner_.get()) GameObject::Destroy(banner);
  banner_.reset();
}

std::vector<AdRequest> DesktopAdNetwork::requests() const {
  return channel_->requests();
}

GameObject* DesktopAdNetwork::card() const {
  GameObject* card = card_.get();
  return card && !card->IsDestroyPending() ? card : nullptr;
}

GameObject* DesktopAdNetwork::banner() const {
  GameObject* banner = banner_.get();
  return banner && !banner->IsDestroyPending() ? banner : nullptr;
}

}  // namespace platform
