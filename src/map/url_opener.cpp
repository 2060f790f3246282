/*
 * Opens web addresses in the player's browser by starting an external program. Open checks the
 * address first, then passes it to the replacement opener if one is set, else to SystemOpen, which
 * starts the program without waiting for it.
 */
#include "map/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>

#include "platform/log.h"

extern char** environ;

namespace url_opener {
namespace {

std::function<bool(const std::string&)>& Override() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

std::string& Program() {
  static std::string program = "xdg-open";
  return program;
}

// A browser may stay in the foreground for as long as the player reads: the opener is waited for
// on a thread of its own that touches nothing but the child, so the game never freezes and no
// zombie is left.
void ReapInBackground(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    // A wait broken off by a signal is retried, otherwise the child could stay unreaped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

bool SystemOpen(const std::string& url) {
  std::string program = Program();
  std::string argument = url;
  // The spawn call wants writable strings, hence the local copies. No shell is involved: the
  // address arrives as one argument.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    platform::Log::Warning("OpenURL: could not start " + program);
    return false;
  }
  ReapInBackground(pid);
  // True means the program started, not that a page was shown.
  return true;
}

}  // namespace

bool IsOpenable(const std::string& url) {
  std::string rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest[0] == '/') return false;  // no host
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool Open(const std::string& url) {
  if (!IsOpenable(url)) {
    // Cut to 200 bytes, with control characters masked, so the refused text stays on one log line.
    std::string shown = url.substr(0, 200);
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    platform::Log::Warning("OpenURL: refused \"" + shown + "\" (only http and https addresses)");
    return false;
  }
  if (Override()) return Override()(url);
  return SystemOpen(url);
}

void SetOpenerForTesting(std::function<bool(const std::string&)> opener) {
  Override() = std::move(opener);
}

void SetOpenerProgramForTesting(const std::string& program) {
  // An empty name restores the default program.
  Program() = program.empty() ? "xdg-open" : program;
}

}  // namespace url_opener
