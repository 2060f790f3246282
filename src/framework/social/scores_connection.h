#pragma once
// The connection to the game's scores server shared by both back-end managers: a form POST to
// serverURL + path on the HTTP client's worker, its reply checked and handed to the main thread
// through the Dispatcher. Nothing is sent while serverURL is empty or before the consent step was
// answered (unless the owner is a tool run by hand, which clears requireConsent).
//
// A reply is a success only when it arrived whole, with a 2xx status and a JSON body; anything
// else is logged as "WWW Error: " + what happened and handed on as a failure.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/http_client.h"

namespace Orvex {

struct ScoresReply {
  bool ok = false;
  std::string error;    // why it failed, as logged after "WWW Error: "
  nlohmann::json body;  // the parsed reply when ok
};

class ScoresConnection {
 public:
  using Handler = std::function<void(ScoresReply)>;

  std::string serverURL;  // base address; empty: the connection sends nothing
  double connectTimeoutSeconds = 5;
  double totalTimeoutSeconds = 15;
  bool requireConsent = true;
  platform::HttpClient* client = nullptr;  // may be null: the process-wide client

  // Whether a request would be sent now.
  bool CanSend() const;
  // Sends the form (plus "test" = "1" in a development build) and logs "POST " + address. The
  // handler runs later on the main thread with the outcome; false and no call when nothing was
  // sent (no server, or no consent yet).
  bool Post(const std::string& path, platform::HttpForm form, Handler handler) const;

  // The check of a finished request; public for the picture loader and tests.
  static ScoresReply Check(const platform::HttpResponse& response);
  // Logs the failure and returns it as a reply ("WWW Error: " + error).
  static ScoresReply Fail(std::string error);

  // 1 to 64 printable ASCII characters: the server's rule for ids.
  static bool IsPrintableId(const std::string& text);
  // A new random GUID text ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"), sent as the player id of a
  // player the server does not know yet.
  static std::string NewGuid();
};

}  // namespace Orvex
