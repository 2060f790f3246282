/*
 * Schedules the configured reminders with the platform's reminder service and shows the due ones
 * while the game runs. Start launches two sequences: one waits for the text table, then cancels
 * and schedules the list; the other polls for due reminders and falls back to a banner when the
 * service does not show them. Identifiers are list positions counted from 1, and the highest one
 * used is stored so that a later start can cancel them all. The player's switch is kept in the
 * engine preferences and works without a manager object.
 */
#include "framework/core/notifications_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "framework/core/dispatcher.h"
#include "framework/localization/localization_manager.h"
#include "framework/storage/player_prefs.h"
#include "framework/ui/popup.h"
#include "platform/clock.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/reminder_service.h"
#include "platform/resources.h"
#include "platform/settings_reader.h"
#include "platform/single_instance.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace Orvex {
namespace {

using Single = platform::SingleInstance<NotificationsManager>;

// The text of a key; the key itself when no table could be loaded at all.
std::string TextOf(const std::string& key) {
  LocalizationManager* table = LocalizationManager::Instance();
  // When the table is still not ready after the bounded wait, reminders are scheduled with the
  // bare keys as their texts.
  if (!table || !table->IsReady()) return key;
  return LocalizationManager::GetLocalizedValue(key);
}

}  // namespace

NotificationsSettings NotificationsSettings::Read(platform::SettingsReader& reader) {
  constexpr auto kRequired = platform::Presence::Required;
  const nlohmann::json* list = reader.Member("ReminderNotifications", kRequired);
  if (!list->is_array()) reader.Fail("ReminderNotifications", "must be a list of reminders");
  NotificationsSettings settings;
  // The built-in reminders are dropped first, so the file's list replaces them instead of adding
  // to them. An empty list is accepted and leaves nothing to schedule.
  settings.ReminderNotifications.clear();
  for (const nlohmann::json& entry : *list) {
    // Each finished entry is appended, so the size so far is the index of the current one: the
    // third entry is named "ReminderNotifications[2]" in errors.
    const std::string where =
        "ReminderNotifications[" + std::to_string(settings.ReminderNotifications.size()) + "]";
    if (!entry.is_object()) reader.Fail(where.c_str(), "must be an object");
    platform::SettingsReader fields(entry, reader.source(), reader.section() + where + ".");
    Notification reminder;
    fields.Texts({{"ID", &reminder.ID}, {"Title", &reminder.Title}, {"Text", &reminder.Text}},
                 kRequired);
    fields.Int("Hours", reminder.Hours, 1, 24 * 365, kRequired);
    fields.RefuseOthers();
    settings.ReminderNotifications.push_back(std::move(reminder));
  }
  reader.RefuseOthers();
  return settings;
}

NotificationsManager* NotificationsManager::Instance() {
  return Single::Get();
}

void NotificationsManager::Awake() {
  Single::Claim(this, /*keepAcrossScenes=*/true);
}

void NotificationsManager::OnDestroy() {
  Single::Release(this);
}

bool NotificationsManager::IsEnabled() {
  return platform::EnginePrefs::GetInt(kSwitchKey, 1) != 0;
}

void NotificationsManager::Start() {
  // Only the instance that holds the single-instance claim goes on; a second one would schedule
  // the same identifiers and present reminders too.
  if (Instance() != this || !loadNotificationsModule) return;
  platform::ReminderService::Current().Initialise();
  StartSequence(ScheduleWhenTextsReady());
  StartSequence(ShowDueReminders());
}

platform::Sequence NotificationsManager::ScheduleWhenTextsReady() {
  // Titles built before the table is ready would be empty: wait for it, a bounded time.
  const double giveUpAt = platform::Time::unscaledTime() + kTableWaitSeconds;
  co_await platform::PollUntil([giveUpAt] {
    LocalizationManager* table = LocalizationManager::Instance();
    return (table && table->IsReady()) || platform::Time::unscaledTime() >= giveUpAt;
  });
  // Cancelling comes before scheduling because both use the same identifiers; the other way round
  // would remove the new reminders. It also runs with the switch off, which clears those of an
  // earlier start.
  CancelAll();
  if (IsEnabled()) ScheduleAll();
  scheduled_ = true;
}

double NotificationsManager::DelaySeconds(const Notification& entry) const {
  // A development build counts an hour as 5 seconds, so a 24-hour reminder falls due after 120
  // seconds instead of 86400.
  return entry.Hours * (platform::Device::IsDevelopmentBuild() ? 5.0 : 3600.0);
}

void NotificationsManager::CancelAll() {
  // With 5 stored and 3 reminders in the list, identifiers 1 to 5 are cancelled. The list size
  // covers the case where nothing has been stored yet.
  const int highest = std::max<int>(Pellow::PlayerPrefs::GetInt(kHighestIdKey, 0),
                                    static_cast<int>(settings.ReminderNotifications.size()));
  for (int id = 1; id <= highest; ++id) platform::ReminderService::Current().Cancel(id);
}

void NotificationsManager::ScheduleEntry(size_t index) {
  const Notification& entry = settings.ReminderNotifications[index];
  const int id = static_cast<int>(index) + 1;
  platform::ReminderService::Current().Schedule(
      id, TextOf(entry.Title.empty() ? productName : entry.Title), TextOf(entry.Text),
      DelaySeconds(entry));
  if (id > Pellow::PlayerPrefs::GetInt(kHighestIdKey, 0)) {
    Pellow::PlayerPrefs::SetInt(kHighestIdKey, id);
  }
}

void NotificationsManager::ScheduleAll() {
  for (size_t i = 0; i < settings.ReminderNotifications.size(); ++i) ScheduleEntry(i);
  // One flush after the loop writes the highest identifier for the whole list, so that the next
  // start can find it.
  Pellow::PlayerPrefs::Flush();
}

void NotificationsManager::RescheduleNotification(const std::string& id) {
  NotificationsManager* manager = Instance();
  if (!manager || !IsEnabled()) return;
  const auto& list = manager->settings.ReminderNotifications;
  for (size_t i = 0; i < list.size(); ++i) {
    // Only the first entry with this ID is scheduled again, and an unknown ID changes nothing.
    if (list[i].ID != id) continue;
    platform::ReminderService::Current().Cancel(static_cast<int>(i) + 1);
    manager->ScheduleEntry(i);
    return;
  }
}

void NotificationsManager::SetEnabled(bool enabled) {
  // The choice is saved before the manager is looked up, so it is kept even when there is none;
  // ScheduleWhenTextsReady reads it after its wait.
  platform::EnginePrefs::SetInt(kSwitchKey, enabled ? 1 : 0);
  platform::EnginePrefs::Save();
  NotificationsManager* manager = Instance();
  if (!manager || !manager->loadNotificationsModule) return;
  manager->CancelAll();
  if (enabled) manager->ScheduleAll();
}

platform::Sequence NotificationsManager::ShowDueReminders() {
  for (;;) {
    co_await platform::WaitRealtime(1);
    for (const auto& due : platform::ReminderService::Current().TakeDue(platform::Time::Now())) {
      // The reminder is captured by value because the answer may arrive after this loop has moved
      // on.
      platform::ReminderService::Current().Present(due, [due](bool shown) {
        // The answer may come on the service's thread; the banner is built on the main one.
        Dispatcher::InvokeAsync([due, shown] {
          if (shown) {
            platform::Log::Info("Reminder on the desktop: " + due.title + " - " + due.text);
          } else if (NotificationsManager* manager = Instance()) {
            manager->ShowBanner(due.title, due.text);
          }
        });
      });
    }
  }
}

void NotificationsManager::ShowBanner(const std::string& title, const std::string& text) {
  platform::Log::Info("Reminder: " + title + " - " + text);
  platform::GameObject* canvas = platform::GameObject::Find("Canvas");
  platform::GameObject* banner =
      canvas ? platform::Resources::Instantiate(kBannerTemplate, canvas) : nullptr;
  // Without a canvas or the template, the log line above is the only trace of the reminder.
  if (!banner) return;
  for (const char* part : {"Title", "Text"}) {
    if (platform::Transform* label = banner->transform().FindAnywhereBelow(part)) {
      if (auto* shown = label->gameObject().GetComponent<platform::Text>()) {
        shown->text = std::string(part) == "Title" ? title : text;
      }
    }
  }
  // A banner that cannot be shown as a popup is simply destroyed after the same 4 seconds;
  // otherwise it is closed through Popup when the delay ends.
  if (!Popup::ShowOn(banner, nullptr)) {
    platform::GameObject::Destroy(banner, kBannerSeconds);
    return;
  }
  platform::Ref<platform::GameObject> shown = banner;
  platform::Tweens::Delay(banner, kBannerSeconds).OnComplete([shown] {
    Popup::HideOrDestroy(shown.get(), false);
  });
}

}  // namespace Orvex
