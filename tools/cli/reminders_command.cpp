// sugarfall-cli reminders [--data-dir DIR]: the reminders the game has scheduled in a data folder,
// as JSON. Exit status: 0 printed (an empty list when none), 1 bad arguments, 2 a damaged or
// unreadable schedule file (left as it is).

#include <cstdio>
#include <filesystem>

#include "command.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/reminder_service.h"

namespace {

constexpr const char* kUsage = "[--data-dir DIR]  print the scheduled reminders as JSON";

int RunReminders(const cli::Arguments& arguments) {
  std::filesystem::path folder = arguments.Value("--data-dir");
  if (folder.empty()) folder = platform::Paths::PersistentDataPath();
  const auto path = folder / platform::FileReminderService::kFileName;
  std::vector<platform::ScheduledReminder> reminders;
  std::error_code missing;
  if (std::filesystem::exists(path, missing)) {
    const auto text = platform::ReadFile(path);
    if (!text) {
      std::fprintf(stderr, "reminders: %s cannot be read\n", path.c_str());
      return 2;
    }
    std::string error;
    if (!platform::FileReminderService::Read(*text, path.string(), reminders, error)) {
      std::fprintf(stderr, "reminders: %s\n", error.c_str());
      return 2;
    }
  }
  std::printf("%s\n", platform::FileReminderService::ToJson(reminders).c_str());
  return 0;
}

cli::CommandRegistration registration("reminders", kUsage, {{"--data-dir", cli::Takes::Value}},
                                      RunReminders);

}  // namespace
