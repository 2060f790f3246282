/*
 * Changes process-wide log and consent state and adds a new dispatcher object on each call, so a
 * test calls it once, before any request.
 */
#include "support/recording_http_server.h"

#include "framework/core/dispatcher.h"
#include "platform/consent_store.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace scores_test {

void PrepareNetworkTest() {
  platform::Log::SetEchoLevel(platform::LogLevel::Error);
  platform::Log::Clear();
  platform::GameObject::Create("Dispatcher")->AddComponent<Orvex::Dispatcher>();
  platform::ConsentStore::SetTermsAccepted(true);
}

}  // namespace scores_test
