#pragma once
// The device's local reminders: scheduled by identifier, each a title and a text shown after a
// delay, outliving the app. Phones hand them to their notification service. The desktop has none:
// its service keeps the schedule in "reminders.json" of the data folder, and a reminder that falls
// due while the game runs goes to the desktop's notifications when a notification daemon answers,
// else it is shown as a banner inside the game (ReminderBanner).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace platform {

struct ScheduledReminder {
  int id = 0;
  std::string title;
  std::string text;
  WallTime due{};
};

class ReminderService {
 public:
  virtual ~ReminderService() = default;
  virtual void Initialise() = 0;
  virtual void Cancel(int id) = 0;
  // Replaces any reminder with the same identifier.
  virtual void Schedule(int id, const std::string& title, const std::string& text,
                        double delaySeconds) = 0;
  virtual std::vector<ScheduledReminder> Scheduled() = 0;
  // Removes and returns the reminders due at now, for Present.
  virtual std::vector<ScheduledReminder> TakeDue(WallTime now) = 0;
  // Shows a due reminder as the device shows its notifications; answer(shown) may come on another
  // thread. Not shown: the game shows it itself.
  virtual void Present(const ScheduledReminder& reminder,
                       std::function<void(bool shown)> answer) = 0;

  // The platform's service; tests install their own.
  static ReminderService& Current();
  static void SetForTesting(std::unique_ptr<ReminderService> service);
};

// The desktop's service over a schedule file. A file that cannot be read is left alone and the
// schedule starts empty (logged); a damaged one is kept aside.
class FileReminderService : public ReminderService {
 public:
  static constexpr const char* kFileName = "reminders.json";

  void Initialise() override;
  void Cancel(int id) override;
  void Schedule(int id, const std::string& title, const std::string& text,
                double delaySeconds) override;
  std::vector<ScheduledReminder> Scheduled() override;
  std::vector<ScheduledReminder> TakeDue(WallTime now) override;
  // Through the desktop's notifications (DesktopNotifications).
  void Present(const ScheduledReminder& reminder, std::function<void(bool shown)> answer) override;

  // The schedule as the file holds it (the cli prints it).
  static std::string ToJson(const std::vector<ScheduledReminder>& reminders);
  // Reads a schedule file; false with error naming it when it is damaged.
  static bool Read(const std::string& text, const std::string& source,
                   std::vector<ScheduledReminder>& reminders, std::string& error);

 private:
  void Load();
  void Save();
  bool loaded_ = false;
  bool writable_ = true;
  std::vector<ScheduledReminder> reminders_;
};

}  // namespace platform
