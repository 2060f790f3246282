/*
 * Sends forms over HTTP and, for DBConnector, stores the reply. Both POST methods go through Send,
 * which checks address and consent, fills in the limits and hands the request to the client. True
 * means only that the request was handed over; DBConnector reports later failures through
 * ScoresConnection::Fail.
 */
#include "map/db_connector.h"

#include "framework/core/dispatcher.h"
#include "framework/core/gdpr_manager.h"
#include "framework/social/scores_connection.h"
#include "map/scores_settings.h"
#include "map/values.h"
#include "platform/engine_prefs.h"
#include "platform/log.h"

namespace {

// Sends the form; done (if any) is called on the main thread with the finished request.
bool Send(const std::string& baseURL, const std::string& url, const platform::HttpForm& post,
          platform::HttpClient* client, platform::HttpClient::Completion done) {
  if (baseURL.empty() || !Orvex::GDPRManager::ConsentAnswered()) return false;
  platform::HttpRequest request;
  request.url = baseURL + url;
  request.form = post;
  request.maxReplyBytes = DBConnector::kMaxStoredReply;
  const ScoresSettings& settings = ScoresSettings::Instance();
  request.connectTimeoutSeconds = settings.connectTimeoutSeconds;
  request.totalTimeoutSeconds = settings.requestTimeoutSeconds;
  platform::HttpClient& http = client ? *client : platform::HttpClient::Default();
  http.Send(std::move(request), [done](platform::HttpResponse response) {
    if (!done) return;
    // The response is moved into the task because it must outlive this callback.
    Orvex::Dispatcher::InvokeAsync([done, response = std::move(response)] { done(response); });
  });
  return true;
}

}  // namespace

void DBConnector::Awake() {
  // An address set before Awake is kept.
  if (baseURL.empty()) baseURL = ScoresSettings::Instance().olderClientURL;
}

bool DBConnector::POST(const std::string& url, const platform::HttpForm& post) {
  if (baseURL.empty()) return false;
  platform::Log::Info("sending post" + url);
  // Captures nothing of this component, so the reply can be handled even after the component is
  // gone.
  return Send(baseURL, url, post, client, [](const platform::HttpResponse& response) {
    // Tested before the status, since an unfinished request gives its reason in error.
    if (!response.completed) {
      Orvex::ScoresConnection::Fail(response.error);
      return;
    }
    // 204 passes; 304 and 500 are refused.
    if (response.status < 200 || response.status > 299) {
      // An error page is no player record: it is not stored.
      Orvex::ScoresConnection::Fail("HTTP " + std::to_string(response.status));
      return;
    }
    platform::Log::Info("WWW Ok facebook!:" + response.body);
    platform::EnginePrefs::SetString(Values::STORAGE_PLAYER, response.body);
    platform::EnginePrefs::Save();
  });
}

bool _DBConnector::POST(const std::string& baseURL, const std::string& url,
                        const platform::HttpForm& post, platform::HttpClient* client) {
  // With an empty completion, Send's callback drops the reply, failures included.
  return Send(baseURL, url, post, client, nullptr);
}
