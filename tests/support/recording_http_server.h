#pragma once
// A small HTTP server of a test's own on a free port of 127.0.0.1: every request (GET or POST, any
// path) is recorded and answered by the test's answer function, on the server's threads.

#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace scores_test {

// Serves on a thread of its own and returns once the server listens: cpp-httplib's stop() before
// that is lost and the thread would serve (and its join wait) for ever.
inline std::thread ServeOnThread(httplib::Server& server) {
  std::thread thread([&server] { server.listen_after_bind(); });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!server.is_running() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return thread;
}

// What a test of a network client needs first: a quiet log, a dispatcher to bring replies to the
// main thread, and the consent step answered (nothing is sent before it).
void PrepareNetworkTest();

class RecordingHttpServer {
 public:
  struct Request {
    std::string method, path, body;
  };
  struct Answer {
    int status = 200;
    std::string body;
    std::string type = "application/json";
  };
  using Answerer = std::function<Answer(const Request&)>;

  explicit RecordingHttpServer(Answerer answer) : answer_(std::move(answer)) {
    auto handle = [this](const httplib::Request& in, httplib::Response& out) {
      Request request{in.method, in.path, in.body};
      {
        std::lock_guard guard(lock_);
        requests_.push_back(request);
      }
      const Answer answer = answer_(request);
      out.status = answer.status;
      out.set_content(answer.body, answer.type);
    };
    server_.Get(R"(/.*)", handle);
    server_.Post(R"(/.*)", handle);
    server_.set_keep_alive_max_count(1);  // no idle connection delays the stop
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = ServeOnThread(server_);
  }
  ~RecordingHttpServer() {
    server_.stop();
    thread_.join();
  }
  RecordingHttpServer(const RecordingHttpServer&) = delete;
  RecordingHttpServer& operator=(const RecordingHttpServer&) = delete;

  std::vector<Request> requests() {
    std::lock_guard guard(lock_);
    return requests_;
  }
  // How many requests asked for path.
  size_t Hits(const std::string& path) {
    size_t hits = 0;
    for (const Request& request : requests()) hits += request.path == path;
    return hits;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  Answerer answer_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex lock_;
  std::vector<Request> requests_;
};

}  // namespace scores_test
