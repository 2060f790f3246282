// sugarfall-scores-server: the game's scores server on one SQLite file. It listens on 127.0.0.1
// unless told otherwise, prints {"host", "port", "db"} as one JSON line on stdout once it accepts
// connections (so a caller that asked for port 0 learns the port), and logs to stderr.

#include <httplib.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "score_store.h"
#include "scores_service.h"

namespace {

constexpr const char* kUsage =
    "usage: sugarfall-scores-server [--port N] [--db FILE] [--host ADDRESS]\n"
    "  --port N        port to listen on, 0 for any free one (default 8470)\n"
    "  --db FILE       the SQLite file, created on first start (default: scores.db next to\n"
    "                  the server program)\n"
    "  --host ADDRESS  address to listen on (default 127.0.0.1: this machine only)\n"
    "  --help          this text\n";

std::filesystem::path NextToProgram(const char* name) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(name) : self.parent_path() / name;
}

int Usage(const std::string& error) {
  std::fprintf(stderr, "sugarfall-scores-server: %s\n%s", error.c_str(), kUsage);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8470;
  std::filesystem::path db;
  std::string host = "127.0.0.1";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg != "--port" && arg != "--db" && arg != "--host") {
      return Usage("unknown option \"" + std::string(arg) + "\"");
    }
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return Usage(std::string(arg) + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--port") {
      const bool digits =
          value.size() <= 5 && value.find_first_not_of("0123456789") == std::string::npos;
      if (!digits || std::stoi(value) > 65535) {
        return Usage("--port needs a whole number from 0 to 65535, not \"" + value + "\"");
      }
      port = std::stoi(value);
    } else if (arg == "--db") {
      db = value;
    } else {
      host = value;
    }
  }
  if (db.empty()) db = NextToProgram("scores.db");

  std::string error;
  auto store = scores_server::ScoreStore::Open(db, error);
  if (!store) {
    std::fprintf(stderr, "sugarfall-scores-server: %s\n", error.c_str());
    return 1;
  }
  scores_server::ScoresService service(*store);
  httplib::Server server;
  service.Mount(server);
  server.set_read_timeout(10, 0);
  server.set_write_timeout(10, 0);
  // Idle keep-alive connections hold a worker each and delay a stop: let them go soon.
  server.set_keep_alive_timeout(1);
  server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(),
                 response.status);
  });

  const int bound = port == 0                         ? server.bind_to_any_port(host)
                    : server.bind_to_port(host, port) ? port
                                                      : -1;
  if (bound < 0) {
    std::fprintf(stderr, "sugarfall-scores-server: cannot listen on %s:%d\n", host.c_str(), port);
    return 1;
  }
  // SIGINT and SIGTERM are taken by the main thread with sigwait, blocked before the serving
  // thread starts: the stop then waits until the server runs (cpp-httplib loses a stop() that
  // comes before, and would serve on), and no handler runs the server's code inside a signal.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::printf("%s\n",
              nlohmann::json{{"host", host}, {"port", bound}, {"db", db.string()}}.dump().c_str());
  std::fflush(stdout);
  std::fprintf(stderr, "sugarfall-scores-server: listening on http://%s:%d/ with %s\n",
               host.c_str(), bound, db.c_str());
  std::atomic<bool> ok{false}, served{false};
  const pthread_t mainThread = pthread_self();
  std::thread serving([&] {
    ok = server.listen_after_bind();
    served = true;
    pthread_kill(mainThread, SIGTERM);  // a server that ends by itself wakes the main thread
  });
  int signal = 0;
  sigwait(&stopSignals, &signal);
  while (!served && !server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server.stop();
  serving.join();
  return ok ? 0 : 1;
}
