#pragma once
// The real scores server program, started by a test on a free port of 127.0.0.1 with a database
// file in a folder of the test's, and stopped (or killed) again.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace scores_test {

class ScoresServerProcess {
 public:
  explicit ScoresServerProcess(std::filesystem::path db) : db_(std::move(db)) {}
  ~ScoresServerProcess() { Stop(); }
  ScoresServerProcess(const ScoresServerProcess&) = delete;
  ScoresServerProcess& operator=(const ScoresServerProcess&) = delete;

  // Starts the program and waits for its "listening" line; false (and error) when it fails.
  bool Start(std::string& error);
  // SIGTERM, then waits up to 10 s; false when the program did not end by itself with status 0
  // (it is killed then).
  bool Stop();
  void Kill();  // SIGKILL, then waits: nothing is flushed or closed
  bool running() const { return pid_ > 0; }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  bool Signal(int signal);
  std::filesystem::path db_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Pumps the app's frames until condition holds or realSeconds of wall time pass (network replies
// take real time, while the headless clock runs at its fixed step).
bool PumpUntil(const std::function<void()>& frame, const std::function<bool()>& condition,
               double realSeconds = 5);

}  // namespace scores_test
