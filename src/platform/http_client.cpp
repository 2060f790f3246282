/*
 * Runs HTTP requests through one libcurl multi handle driven by a single worker thread. Send only
 * queues a transfer under the lock and wakes the worker, which takes the queue, starts each
 * transfer, and on its end builds the response and calls the completion. The easy handles and the
 * running map belong to the worker until it is joined, so they need no lock. The encoding helpers
 * below build form bodies and query values.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// Lives on the heap from Send to Finish: libcurl holds raw pointers to it and its buffers, which
// stay valid while its unique_ptr moves between containers.
struct Transfer {
  HttpRequest request;
  HttpClient::Completion done;
  std::string body;
  std::string fields;  // the encoded form; libcurl reads it until the transfer ends
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

size_t WriteReply(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Checked before appending, so the body never exceeds the cap: with a cap of 65536, 60000 bytes
  // held and 6000 arriving are refused, while a reply of exactly 65536 passes.
  if (transfer->body.size() + bytes > transfer->request.maxReplyBytes) {
    transfer->tooLarge = true;
    return 0;  // stops the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient() {
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Started last, because Run uses multi_ at once.
    worker_ = std::thread([this] { Run(); });
  }

  ~CurlHttpClient() override {
    // The flag is set before the wakeup, so a worker roused from its poll sees it and leaves. Only
    // after the join may this thread touch running_.
    stop_.store(true);
    curl_multi_wakeup(multi_);
    worker_.join();
    for (auto& [easy, transfer] : running_) {
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi_);
  }

  void Send(HttpRequest request, Completion done) override {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    {
      std::lock_guard guard(lock_);
      queued_.push_back(std::move(transfer));
    }
    // Without this a new request could sit in the queue until the poll in Run times out.
    curl_multi_wakeup(multi_);
  }

 private:
  void Start(std::unique_ptr<Transfer> transfer) {
    CURL* easy = curl_easy_init();
    const HttpRequest& request = transfer->request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Sugarfall");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.connectTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(request.totalTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteReply);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // Setting the post fields is what turns the request into a POST; otherwise libcurl sends a
    // GET.
    if (request.post) {
      transfer->fields = FormEncode(request.form);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->fields.c_str());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->fields.size()));
    }
    curl_multi_add_handle(multi_, easy);
    running_.emplace(easy, std::move(transfer));
  }

  void Finish(CURL* easy, CURLcode code) {
    auto found = running_.find(easy);
    if (found == running_.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    running_.erase(found);
    HttpResponse response;
    // Any HTTP status lands here, a 404 too, since libcurl is not told to fail on error statuses.
    if (code == CURLE_OK) {
      response.completed = true;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
      response.body = std::move(transfer->body);
    } else if (transfer->tooLarge) {
      response.error = "the reply is larger than " +
                       std::to_string(transfer->request.maxReplyBytes / 1024) + " KB";
    } else {
      // The buffer holds the detailed text when libcurl wrote one; the general text for the code
      // fills in otherwise.
      response.error = transfer->error[0] ? transfer->error : curl_easy_strerror(code);
    }
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    // Runs with lock_ free, so a completion may call Send again. A slow one holds up every other
    // transfer, as they share this thread.
    if (transfer->done) transfer->done(std::move(response));
  }

  void Run() {
    while (!stop_.load()) {
      std::deque<std::unique_ptr<Transfer>> starting;
      {
        std::lock_guard guard(lock_);
        // Taking the whole queue in one swap keeps the lock short; the transfers start outside it.
        starting.swap(queued_);
      }
      for (auto& transfer : starting) Start(std::move(transfer));
      int active = 0;
      curl_multi_perform(multi_, &active);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
      }
      if (stop_.load()) break;
      // Sleeps until a socket is ready, a wakeup comes or a second has passed.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  CURLM* multi_ = nullptr;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::deque<std::unique_ptr<Transfer>> queued_;        // guarded by lock_
  std::map<CURL*, std::unique_ptr<Transfer>> running_;  // worker thread only
};

// libcurl's escaping: every byte outside A-Z a-z 0-9 - . _ ~ becomes "%XX"; a form value also
// turns its spaces into "+" (the escaped "%20").
std::string Encode(std::string_view text, bool spaceAsPlus) {
  // curl_easy_escape takes length 0 to mean "use strlen", which a string_view's data does not
  // support.
  if (text.empty()) return {};
  // Since libcurl 7.82 the handle argument is not used.
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped) return {};
  std::string encoded = escaped;
  curl_free(escaped);
  if (spaceAsPlus) {
    // Only real spaces match: a percent sign in the input is already "%25", so a literal "%20"
    // reads "%2520" here.
    for (size_t at = encoded.find("%20"); at != std::string::npos; at = encoded.find("%20", at)) {
      encoded.replace(at, 3, "+");
      ++at;
    }
  }
  return encoded;
}

}  // namespace

HttpClient& HttpClient::Default() {
  static std::unique_ptr<HttpClient> client = MakeCurlHttpClient();
  return *client;
}

std::unique_ptr<HttpClient> MakeCurlHttpClient() {
  return std::make_unique<CurlHttpClient>();
}

std::string PercentEncode(std::string_view text) {
  return Encode(text, false);
}

std::string FormEncode(const HttpForm& form) {
  std::string encoded;
  for (const auto& [name, value] : form) {
    // After the first pair the string holds at least "=", so even empty names get their separator.
    // The pairs (a, "x y") and (b, "1&2") give "a=x+y&b=1%262".
    if (!encoded.empty()) encoded += '&';
    encoded += Encode(name, true) + '=' + Encode(value, true);
  }
  return encoded;
}

}  // namespace platform
