/*
 * Chooses the app-events library in use and supplies the desktop one, which records calls in
 * memory. Current() looks up the replacement on each call, so SetCurrent takes effect from the
 * next call on. The desktop methods all pass through Record, which keeps the list bounded.
 */
#include "platform/app_events.h"

#include "platform/log.h"

namespace platform {
namespace {

// Returned by reference so SetCurrent can assign through it.
AppEvents*& Replacement() {
  static AppEvents* events = nullptr;
  return events;
}

}  // namespace

AppEvents& AppEvents::Current() {
  AppEvents* events = Replacement();
  return events ? *events : DesktopAppEventsInstance();
}

void AppEvents::SetCurrent(AppEvents* events) {
  Replacement() = events;
}

DesktopAppEvents& DesktopAppEventsInstance() {
  static DesktopAppEvents events;
  return events;
}

void DesktopAppEvents::Init(std::function<void()> onInitialized) {
  initialized_ = true;
  Record({AppEventRecord::Kind::Init, {}, {}, {}});
  // Runs after the flag and the record are set, so the action sees an initialised library and its
  // own events follow the Init record.
  if (onInitialized) onInitialized();
}

void DesktopAppEvents::ActivateApp() {
  Record({AppEventRecord::Kind::Activate, {}, {}, {}});
}

void DesktopAppEvents::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                   const AppEventParams* params) {
  Log::Debug("app event (desktop, not sent): " + name);
  // The map is copied, so the caller's may go away afterwards; null is kept distinct from an empty
  // map.
  Record({AppEventRecord::Kind::Event, name, valueToSum,
          params ? std::optional<AppEventParams>(*params) : std::nullopt});
}

void DesktopAppEvents::LogPurchase(double amount, const std::string& currency) {
  Log::Debug("app purchase (desktop, not sent): " + std::to_string(amount) + " " + currency);
  Record({AppEventRecord::Kind::Purchase, currency, amount, {}});
}

void DesktopAppEvents::Reset() {
  initialized_ = false;
  records_.clear();
}

void DesktopAppEvents::Record(AppEventRecord record) {
  // At 1000 records the oldest is dropped first, so the list stays within the limit.
  if (records_.size() >= kDesktopRecordLimit) records_.erase(records_.begin());
  records_.push_back(std::move(record));
}

}  // namespace platform
