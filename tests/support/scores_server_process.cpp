/*
 * Holds a frame pump with a wall-time limit and, when the build names a server program, the
 * control of that program as a child process. Start forks it and learns its port from one JSON
 * line on a pipe; Stop and Kill both end it through Signal. pid_ ties them together: positive
 * while a child is still to be waited for, -1 otherwise.
 */
#include "support/scores_server_process.h"

#include <chrono>
#include <thread>

namespace scores_test {

bool PumpUntil(const std::function<void()>& frame, const std::function<bool()>& condition,
               double realSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace scores_test

#ifdef SUGARFALL_SCORES_SERVER_PROGRAM

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

namespace scores_test {

bool ScoresServerProcess::Start(std::string& error) {
  int out[2];
  if (pipe(out) != 0) {
    error = "no pipe";
    return false;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const std::string db = db_.string();
    execl(SUGARFALL_SCORES_SERVER_PROGRAM, SUGARFALL_SCORES_SERVER_PROGRAM, "--port", "0", "--db",
          db.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and stream buffers copied from
    // the test process.
    _exit(127);
  }
  // With the parent's write end open, read would never report the end of the output if the child
  // died.
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    error = "fork failed";
    return false;
  }
  pid_ = pid;
  std::string line;
  pollfd wait{out[0], POLLIN, 0};
  // The line may arrive in pieces, so reading goes on until a newline, the end of output or 5 s of
  // silence.
  while (line.find('\n') == std::string::npos && poll(&wait, 1, 5000) > 0) {
    char buffer[256];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<size_t>(got));
  }
  close(out[0]);
  // Parsing without exceptions: empty or broken text gives a value that is no object.
  const auto started = nlohmann::json::parse(line, nullptr, false);
  if (!started.is_object() || !started.contains("port")) {
    error = "the server did not start: \"" + line + "\"";
    Kill();
    return false;
  }
  port_ = started["port"].get<int>();
  return true;
}

bool ScoresServerProcess::Signal(int signal) {
  // Also keeps -1 away from kill, where it would mean every process that may be signalled.
  if (pid_ <= 0) return true;
  kill(pid_, signal);
  int status = 0;
  pid_t ended = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((ended = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (ended == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
  // After the forced kill ended is still 0, so that case gives false whatever the status says.
  return ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ScoresServerProcess::Stop() {
  return Signal(SIGTERM);
}
void ScoresServerProcess::Kill() {
  Signal(SIGKILL);
}

}  // namespace scores_test

#endif
