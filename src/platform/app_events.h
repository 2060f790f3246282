#pragma once
// The social network's app-events library, as the analytics facade's network controller uses it:
// initialise once (with an action to run when ready), tell it the app was activated, log an app
// event (a name, an optional value to sum and a map of values) and log a purchase (amount and
// currency). A phone build puts the network's library behind this interface.
//
// The desktop stand-in keeps what it was given in memory (the last kDesktopRecordLimit calls, for
// tests and the debug log) and sends nothing anywhere.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using AppEventValue = std::variant<int, double, std::string>;
using AppEventParams = std::map<std::string, AppEventValue>;

class AppEvents {
 public:
  virtual ~AppEvents() = default;

  virtual bool IsInitialized() const = 0;
  // onInitialized runs once the library is ready (may be at once).
  virtual void Init(std::function<void()> onInitialized) = 0;
  virtual void ActivateApp() = 0;
  // params may be null (no map).
  virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                           const AppEventParams* params) = 0;
  virtual void LogPurchase(double amount, const std::string& currency) = 0;

  // The library in use: the desktop stand-in unless one was set. Main thread only.
  static AppEvents& Current();
  // Replaces the library in use (a phone build, tests); null restores the desktop stand-in. The
  // caller keeps ownership and must outlive its use.
  static void SetCurrent(AppEvents* events);
};

// What the desktop stand-in was told, oldest first.
struct AppEventRecord {
  enum class Kind { Init, Activate, Event, Purchase };
  Kind kind = Kind::Event;
  std::string name;                      // Event: the event name; Purchase: the currency
  std::optional<double> value;           // Event: value to sum; Purchase: the amount
  std::optional<AppEventParams> params;  // Event: the map, when one was given
};

class DesktopAppEvents : public AppEvents {
 public:
  static constexpr size_t kDesktopRecordLimit = 1000;

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitialized) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const AppEventParams* params) override;
  void LogPurchase(double amount, const std::string& currency) override;

  const std::vector<AppEventRecord>& records() const { return records_; }
  // Forgets the calls and the initialisation (a new app start in tests).
  void Reset();

 private:
  void Record(AppEventRecord record);
  bool initialized_ = false;
  std::vector<AppEventRecord> records_;
};

// The stand-in that Current() falls back to.
DesktopAppEvents& DesktopAppEventsInstance();

}  // namespace platform
