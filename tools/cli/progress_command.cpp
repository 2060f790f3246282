// sugarfall-cli progress [--data-dir DIR]: prints the progress record of a data folder as JSON.
// Exit status: 0 for a sound record, 2 for a record that had to be recovered (what was wrong goes
// to stderr), 1 when there is no record. The data folder is only read, never changed.

#include <cstdio>

#include "command.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "progress/progress_keys.h"
#include "progress/progress_record.h"

namespace {

int RunProgress(const cli::Arguments& args) {
  const std::filesystem::path folder = args.Has("--data-dir")
                                           ? std::filesystem::path(args.Value("--data-dir"))
                                           : platform::Paths::PersistentDataPath();
  const std::filesystem::path path = folder / ProgressKeys::game_data;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    std::fprintf(stderr, "progress: no progress record at %s\n", path.c_str());
    return 1;
  }
  auto bytes = platform::ReadFile(path);
  if (!bytes) {
    std::fprintf(stderr, "progress: %s cannot be read\n", path.c_str());
    return 2;
  }
  ProgressReadResult read = ReadProgressRecord(*bytes, ProgressRecord::Initial());
  std::printf("%s\n", read.record.ToJson(2).c_str());
  if (!read.damaged()) return 0;
  std::fprintf(stderr, "progress: %s had to be recovered:\n", path.c_str());
  for (const auto& problem : read.problems) std::fprintf(stderr, "  %s\n", problem.c_str());
  return 2;
}

cli::CommandRegistration registration("progress", "[--data-dir DIR]  print the progress record",
                                      {{"--data-dir", cli::Takes::Value}}, RunProgress);

}  // namespace
