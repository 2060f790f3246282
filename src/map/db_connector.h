#pragma once
// DBConnector: the older scores client. POST sends text pairs as a form to the older base address
// (the scores setting "olderClientURL") + a path of Values. A reply with a 2xx status is logged
// as "WWW Ok facebook!:" + reply and its text is stored under "storage_player" in the engine's
// preference store, saved at once; anything else is logged as "WWW Error: " and stores nothing.
// The request runs on the HTTP worker; the reply is handled on the main thread (Dispatcher).
// _DBConnector::POST sends the same form and does not wait for the reply.
//
// Nothing is sent while the base address is empty (the shipped default) or before consent.

#include <string>

#include "platform/component.h"
#include "platform/http_client.h"

class DBConnector : public platform::Component {
 public:
  static constexpr size_t kMaxStoredReply = 64 * 1024;

  std::string baseURL;                     // set from the scores settings when it awakes
  platform::HttpClient* client = nullptr;  // null: the process-wide client

  // False when nothing was sent (no base address or no consent yet).
  bool POST(const std::string& url, const platform::HttpForm& post);

 protected:
  void Awake() override;
};

struct _DBConnector {
  static bool POST(const std::string& baseURL, const std::string& url,
                   const platform::HttpForm& post, platform::HttpClient* client = nullptr);
};
