#pragma once
// Runs the built sugarfall-cli program as a player or contributor would, with its data folder
// set, and keeps its exit status, stdout and stderr.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "support/shell_run.h"

namespace cli_test {

using CliRun = shell_run::Run;

// A folder of this process's own: tests run side by side (and by several people on one machine)
// must not read each other's output.
inline const std::filesystem::path& RunFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "sugarfall-cli-test-XXXXXX");
    return std::filesystem::path(::mkdtemp(pattern.data()));
  }();
  return folder;
}

// arguments are pasted into a shell command line as they are. The outputs are kept in a folder
// beside the data folder, so a command that lists its data folder does not see them.
inline CliRun RunCli(const std::string& arguments,
                     const std::filesystem::path& dataDir = RunFolder()) {
  std::filesystem::create_directories(dataDir);
  const auto outputs = dataDir.parent_path() / (dataDir.filename().string() + ".outputs");
  std::filesystem::create_directories(outputs);
  return shell_run::RunIn(
      outputs, "SUGARFALL_DATA_DIR='" + dataDir.string() + "' '" SUGARFALL_CLI "' " + arguments);
}

}  // namespace cli_test
