#pragma once
// Runs the built sugarfall-cli program as a player or contributor would, with its data folder
// set, and keeps its exit status, stdout and stderr.

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace cli_test {

struct CliRun {
  int status = -1;
  std::string out, err;
};

inline std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of this process's own: tests run side by side (and by several people on one machine)
// must not read each other's output.
inline const std::filesystem::path& RunFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "sugarfall-cli-test-XXXXXX");
    return std::filesystem::path(::mkdtemp(pattern.data()));
  }();
  return folder;
}

// arguments are pasted into a shell command line as they are.
inline CliRun RunCli(const std::string& arguments,
                     const std::filesystem::path& dataDir = RunFolder()) {
  std::filesystem::create_directories(dataDir);
  const auto out = dataDir / "cli.out", err = dataDir / "cli.err";
  const std::string command = "SUGARFALL_DATA_DIR='" + dataDir.string() + "' '" SUGARFALL_CLI "' " +
                              arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  CliRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

}  // namespace cli_test
