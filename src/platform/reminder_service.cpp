/*
 * Keeps reminders in memory, sorted by identifier, and mirrors them to a JSON file. The schedule
 * is loaded on first use, and a change is written back at once, so the file follows memory unless
 * it could not be read or written. Due reminders leave the schedule when they are taken, before
 * they are presented. One replaceable service per process is reached through Current.
 */
#include "platform/reminder_service.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"
#include "platform/desktop_notifications.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace platform {
namespace {

std::unique_ptr<ReminderService>& Slot() {
  static std::unique_ptr<ReminderService> service = std::make_unique<FileReminderService>();
  return service;
}

std::filesystem::path SchedulePath() {
  return Paths::PersistentDataPath() / FileReminderService::kFileName;
}

// Whole seconds only: a fraction of a second in time is not written, so a reminder read back can
// be due slightly earlier than the one in memory.
std::string FormatUtc(WallTime time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The inverse of FormatUtc. The seventh field must be the letter Z, so a time with an offset such
// as "+02:00" is refused; time is untouched on failure.
bool ParseUtc(const std::string& text, WallTime& time) {
  std::tm utc{};
  char zone = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &utc.tm_year, &utc.tm_mon,
                  &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &zone) != 7 ||
      zone != 'Z') {
    return false;
  }
  // tm counts years from 1900 and months from 0: the year 2030 becomes 130 and March becomes 2.
  // timegm then reads the fields as UTC, where mktime would apply the local zone.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  time = std::chrono::system_clock::from_time_t(timegm(&utc));
  return true;
}

}  // namespace

ReminderService& ReminderService::Current() {
  return *Slot();
}

// Replaces the service at once, so references from an earlier Current() end here. Null installs a
// new file service, which reads the schedule file again on first use.
void ReminderService::SetForTesting(std::unique_ptr<ReminderService> service) {
  Slot() = service ? std::move(service) : std::make_unique<FileReminderService>();
}

void FileReminderService::Present(const ScheduledReminder& reminder,
                                  std::function<void(bool shown)> answer) {
  DesktopNotifications::Instance().Show(reminder.title, reminder.text, std::move(answer));
}

std::string FileReminderService::ToJson(const std::vector<ScheduledReminder>& reminders) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ScheduledReminder& reminder : reminders) {
    list.push_back({{"id", reminder.id},
                    {"title", reminder.title},
                    {"text", reminder.text},
                    {"due", FormatUtc(reminder.due)}});
  }
  return nlohmann::ordered_json{{"reminders", list}}.dump(2);
}

bool FileReminderService::Read(const std::string& text, const std::string& source,
                               std::vector<ScheduledReminder>& reminders, std::string& error) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // Text that does not parse gives a discarded value, which is no object, so list becomes end()
  // and is not dereferenced below.
  const auto list = root.is_object() ? root.find("reminders") : root.end();
  if (root.is_discarded() || !root.is_object() || list == root.end() || !list->is_array()) {
    error = source + ": not a list of \"reminders\"";
    return false;
  }
  reminders.clear();
  for (const nlohmann::json& entry : *list) {
    ScheduledReminder reminder;
    // The order matters: a key is looked up and its type checked before its value is taken.
    // ParseUtc comes last and fills in due.
    const bool shaped =
        entry.is_object() && entry.contains("id") && entry["id"].is_number_integer() &&
        entry.contains("title") && entry["title"].is_string() && entry.contains("text") &&
        entry["text"].is_string() && entry.contains("due") && entry["due"].is_string() &&
        ParseUtc(entry["due"].get<std::string>(), reminder.due);
    if (!shaped) {
      // The entries before this one were all added, so the size is the zero-based index of the bad
      // one: 2 means the third. Those earlier entries stay in reminders, and the caller has to
      // drop them.
      error = source + ": reminder " + std::to_string(reminders.size()) +
              " needs \"id\", \"title\", \"text\" and a UTC \"due\" time";
      return false;
    }
    reminder.id = entry["id"].get<int>();
    reminder.title = entry["title"].get<std::string>();
    reminder.text = entry["text"].get<std::string>();
    reminders.push_back(std::move(reminder));
  }
  return true;
}

void FileReminderService::Load() {
  if (loaded_) return;
  // Set before the read, so a failed load is not tried again on the next call; Initialise allows
  // another attempt.
  loaded_ = true;
  reminders_.clear();
  const auto path = SchedulePath();
  const FileRead text = ReadDataFile(path);
  if (text.missing()) return;
  if (!text.read()) {
    // Unreadable is not damaged: leave the file as it is for this run.
    Log::Error("Reminders: " + path.string() + " cannot be read; it is left as it is");
    // Makes Save do nothing, so changes last for this run only and the unread file is not
    // overwritten.
    writable_ = false;
    return;
  }
  std::string error;
  if (!Read(text.bytes, path.string(), reminders_, error)) {
    Log::Error("Reminders: " + error + "; the schedule starts again");
    // Before any Save, which would write the new schedule over the damaged file.
    KeepAside(path);
    reminders_.clear();
  }
}

void FileReminderService::Save() {
  if (!writable_) return;
  if (!WriteFileAtomically(SchedulePath(), ToJson(reminders_))) {
    Log::Error("Reminders: the schedule could not be saved");
  }
}

// Drops what is in memory in favour of the file and allows writing again after an earlier
// unreadable file.
void FileReminderService::Initialise() {
  loaded_ = false;
  writable_ = true;
  Load();
}

void FileReminderService::Cancel(int id) {
  Load();
  const auto before = reminders_.size();
  std::erase_if(reminders_, [id](const ScheduledReminder& r) { return r.id == id; });
  // An unknown identifier costs no write.
  if (reminders_.size() != before) Save();
}

void FileReminderService::Schedule(int id, const std::string& title, const std::string& text,
                                   double delaySeconds) {
  Load();
  std::erase_if(reminders_, [id](const ScheduledReminder& r) { return r.id == id; });
  // A negative delay counts as zero, making the reminder due at once. The cast turns fractional
  // seconds into the clock's own ticks.
  const auto delay = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(std::max(0.0, delaySeconds)));
  reminders_.push_back({id, title, text, Time::Now() + delay});
  std::sort(reminders_.begin(), reminders_.end(),
            [](const ScheduledReminder& a, const ScheduledReminder& b) { return a.id < b.id; });
  Save();
}

std::vector<ScheduledReminder> FileReminderService::Scheduled() {
  Load();
  return reminders_;
}

// A reminder due exactly at now is taken. The result is in order of identifier, not of due time.
std::vector<ScheduledReminder> FileReminderService::TakeDue(WallTime now) {
  Load();
  std::vector<ScheduledReminder> due;
  for (const ScheduledReminder& reminder : reminders_) {
    if (reminder.due <= now) due.push_back(reminder);
  }
  if (due.empty()) return due;
  std::erase_if(reminders_, [now](const ScheduledReminder& r) { return r.due <= now; });
  // Saved before the reminders are handed over, so a restart does not bring them up again.
  Save();
  return due;
}

}  // namespace platform
