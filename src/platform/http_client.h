#pragma once
// HTTP requests to outside servers (the scores server, profile pictures). A request never blocks
// the caller: it runs on the client's worker thread and its completion is called THERE, so game
// code hands the result to the main thread itself (Orvex::Dispatcher). Every request has a connect
// and a total timeout and a cap on the reply it reads; a larger reply is a failure, not a cut one.
//
//   platform::HttpClient::Default().Send({url, form}, [](platform::HttpResponse response) {
//     Orvex::Dispatcher::InvokeAsync([response] { ... });  // back on the main thread
//   });

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Form fields in the order they are sent.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string url;
  HttpForm form;     // sent as application/x-www-form-urlencoded
  bool post = true;  // false: a GET without a body (the form is ignored)
  double connectTimeoutSeconds = 5;
  double totalTimeoutSeconds = 15;
  size_t maxReplyBytes = 64 * 1024;
};

struct HttpResponse {
  bool completed = false;  // an HTTP reply arrived whole (any status); false: error says why
  long status = 0;         // the HTTP status when completed
  std::string body;
  std::string error;  // the network failure when not completed
};

class HttpClient {
 public:
  using Completion = std::function<void(HttpResponse)>;
  virtual ~HttpClient() = default;
  // Starts the request; done is called exactly once, on the client's worker thread, unless the
  // client is destroyed first (pending requests are then dropped without a call).
  virtual void Send(HttpRequest request, Completion done) = 0;

  // The process-wide client (libcurl), made on first use.
  static HttpClient& Default();
};

// libcurl on one worker thread that runs every request at once (a multi handle).
std::unique_ptr<HttpClient> MakeCurlHttpClient();

// "%XX" for every byte outside A-Z a-z 0-9 - . _ ~ (a query or form value; a form also turns
// spaces into "+" through FormEncode).
std::string PercentEncode(std::string_view text);
// name=value pairs joined by "&", both sides form-encoded ("+" for a space).
std::string FormEncode(const HttpForm& form);

}  // namespace platform
