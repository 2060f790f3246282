#pragma once
// Orvex::NotificationsManager: reminders that invite the player back. At every start it cancels
// the reminders it scheduled before and schedules the list again from now, so a player who keeps
// playing never sees them and one who stops sees them 1, 3 and 7 days after the last start.
//
// Titles and texts are keys of the text table, built once the table is ready. The player's switch
// (the settings popup's "Reminders") off means nothing is scheduled and pending ones are cancelled.
// Where the platform shows no notifications of its own (the desktop), a reminder that falls due
// while the game runs is shown as a banner over the game.

#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"

namespace Orvex {

struct Notification {
  std::string ID;
  std::string Title;  // a text key; empty: the product name
  std::string Text;   // a text key
  int Hours = 24;
};

struct NotificationsSettings {
  std::vector<Notification> ReminderNotifications = {
      {"1days", "reminder.miss_you", "reminder.come_play", 24},
      {"3days", "reminder.miss_you", "reminder.come_play", 72},
      {"7days", "reminder.really_miss_you", "reminder.come_play", 168},
  };
  // Reads the "notificationsSettings" object: "ReminderNotifications" is required, and each entry
  // needs exactly "ID", "Title", "Text" and "Hours" (1 to 8760). Throws platform::SettingsError
  // naming the file and the member.
  static NotificationsSettings Read(platform::SettingsReader& reader);
};

class NotificationsManager : public platform::Component {
 public:
  // Engine preference of the player's switch (int; missing means on).
  static constexpr const char* kSwitchKey = "EnableNotifications";
  // Framework preference: the highest identifier ever scheduled, so a shorter list still cancels
  // every reminder left from a longer one.
  static constexpr const char* kHighestIdKey = "ORVEX_notificationsHighestId";
  static constexpr const char* kBannerTemplate = "Prefabs/Orvex/ReminderBanner";
  static constexpr float kTableWaitSeconds = 10;
  static constexpr float kBannerSeconds = 4;

  bool loadNotificationsModule = true;
  NotificationsSettings settings;
  std::string productName = "Sugarfall";

  static NotificationsManager* Instance();
  const std::vector<Notification>& ReminderNotifications() const {
    return settings.ReminderNotifications;
  }
  // Schedules the one reminder of that ID again from now.
  static void RescheduleNotification(const std::string& id);
  // The player's switch: remembered; off cancels every reminder, on schedules the list.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  // True once this start's reminders have been scheduled (or cancelled, with the switch off).
  bool scheduled() const { return scheduled_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Sequence ScheduleWhenTextsReady();
  platform::Sequence ShowDueReminders();
  void CancelAll();
  void ScheduleAll();
  void ScheduleEntry(size_t index);
  void ShowBanner(const std::string& title, const std::string& text);
  double DelaySeconds(const Notification& entry) const;

  bool scheduled_ = false;
};

}  // namespace Orvex
