#pragma once
// Runs a shell command line as a user would type it, with its output kept in files of a folder,
// and gives back its exit status and both outputs (the command-line tests of the tools and the
// game use it).

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace shell_run {

struct Run {
  int status = -1;
  std::string out, err;
};

inline std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// commandLine without redirections; folder holds the outputs (it must exist).
inline Run RunIn(const std::filesystem::path& folder, const std::string& commandLine) {
  const auto out = folder / "out", err = folder / "err";
  const std::string command = commandLine + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  Run run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

}  // namespace shell_run
