/*
 * Posts forms to the scores server and turns each HTTP outcome into a ScoresReply. Post refuses
 * early when CanSend says no; otherwise the response passes from the client's worker through the
 * Dispatcher to Check, and then to the handler. Failures found by Check go through Fail, which
 * logs them and builds the reply.
 */
#include "framework/social/scores_connection.h"

#include <random>

#include "framework/core/dispatcher.h"
#include "framework/core/gdpr_manager.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace Orvex {

bool ScoresConnection::CanSend() const {
  return !serverURL.empty() && (!requireConsent || GDPRManager::ConsentAnswered());
}

bool ScoresConnection::Post(const std::string& path, platform::HttpForm form,
                            Handler handler) const {
  if (!CanSend()) return false;
  if (platform::Device::IsDevelopmentBuild()) form.emplace_back("test", "1");
  std::string address = serverURL;
  // Avoids a double slash at the join: a base ending in "/" plus "/game/add_game" keeps only one.
  // Nothing is inserted when both sides lack it.
  if (!address.empty() && address.back() == '/' && !path.empty() && path.front() == '/') {
    address.pop_back();
  }
  address += path;
  platform::Log::Info("POST " + address);
  platform::HttpRequest request;
  request.url = address;
  request.form = std::move(form);
  request.connectTimeoutSeconds = connectTimeoutSeconds;
  request.totalTimeoutSeconds = totalTimeoutSeconds;
  platform::HttpClient& http = client ? *client : platform::HttpClient::Default();
  // The lambda captures the handler but not this, and Check is static, so the ScoresConnection
  // need not outlive the request.
  http.Send(std::move(request), [handler = std::move(handler)](platform::HttpResponse response) {
    // Worker thread: the reply crosses to the main thread before anything reads it.
    Dispatcher::InvokeAsync([handler, response = std::move(response)] {
      ScoresReply reply = Check(response);
      if (handler) handler(std::move(reply));
    });
  });
  return true;
}

ScoresReply ScoresConnection::Fail(std::string error) {
  platform::Log::Warning("WWW Error: " + error);
  ScoresReply reply;
  reply.error = std::move(error);
  return reply;
}

ScoresReply ScoresConnection::Check(const platform::HttpResponse& response) {
  if (!response.completed) return Fail(response.error);
  // With exceptions off, bad JSON gives a discarded value. It is judged only after the status, so
  // an HTML page sent with status 500 is reported as "HTTP 500" and not as bad JSON.
  nlohmann::json body = nlohmann::json::parse(response.body, nullptr, /*allow_exceptions=*/false);
  if (response.status < 200 || response.status > 299) {
    std::string error = "HTTP " + std::to_string(response.status);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
      error += " (" + body["error"].get<std::string>() + ")";
    }
    return Fail(error);
  }
  if (body.is_discarded()) return Fail("the reply is not JSON");
  ScoresReply reply;
  reply.ok = true;
  reply.body = std::move(body);
  return reply;
}

bool ScoresConnection::IsPrintableId(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

std::string ScoresConnection::NewGuid() {
  // An id that must differ between devices: drawn from the system's entropy, not the game's
  // seeded random service (whose draws replay a game).
  std::random_device entropy;
  std::uniform_int_distribution<int> digit(0, 15);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string guid = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  for (char& c : guid) {
    if (c == 'x') c = kHex[digit(entropy)];
    // Gives 8, 9, a or b, the variant digit of a version 4 GUID: a draw of 14 leaves 2, so index
    // 10, 'a'. The 16 draws divide evenly by 4, so the four are equally likely.
    if (c == 'y') c = kHex[8 + digit(entropy) % 4];
  }
  return guid;
}

}  // namespace Orvex
