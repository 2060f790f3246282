/*
 * Registers the game and its player with the scores server. The instance that claims the single
 * slot loads the stored player id in Awake and posts the game in Start; login and name messages
 * then lead to AddPlayer. The id in a good reply is stored in the engine's preferences and
 * announced to observers. Messages are observed from OnEnable to OnDisable.
 */
#include "framework/social/back_end_manager.h"

#include "framework/social/facebook_manager.h"
#include "platform/engine_prefs.h"
#include "platform/single_instance.h"

namespace Orvex {

BackEndManager* BackEndManager::Instance() {
  return platform::SingleInstance<BackEndManager>::Get();
}

void BackEndManager::Awake() {
  // An instance that loses the claim stops here; Start and the message handlers repeat the check
  // through Instance(), because such an instance still subscribes in OnEnable.
  if (!platform::SingleInstance<BackEndManager>::Claim(this, /*keepAcrossScenes=*/true)) return;
  playerID = platform::EnginePrefs::GetString(playerIDPref, "");
}

void BackEndManager::Start() {
  if (Instance() == this) AddGame();
}

void BackEndManager::OnEnable() {
  MessageManager::main().AddObserver(FacebookManager::LoginMessageID,
                                     MessageObserver::Of(this, &BackEndManager::OnLogin));
  MessageManager::main().AddObserver(FacebookManager::NameMessageID,
                                     MessageObserver::Of(this, &BackEndManager::OnName));
}

void BackEndManager::OnDisable() {
  // The observer is built again from the same object and method as in OnEnable, so the two lists
  // must stay in step.
  MessageManager::main().RemoveObserver(FacebookManager::LoginMessageID,
                                        MessageObserver::Of(this, &BackEndManager::OnLogin));
  MessageManager::main().RemoveObserver(FacebookManager::NameMessageID,
                                        MessageObserver::Of(this, &BackEndManager::OnName));
}

void BackEndManager::OnDestroy() {
  platform::SingleInstance<BackEndManager>::Release(this);
}

void BackEndManager::OnLogin(Message&) {
  if (Instance() == this) AddPlayer(/*withName=*/false);
}

void BackEndManager::OnName(Message&) {
  if (Instance() == this) AddPlayer(/*withName=*/true);
}

void BackEndManager::AddGame(Done done) {
  // Copied before each post, so a changed serverURL takes effect with the next request.
  connection.serverURL = serverURL;
  const bool sent = connection.Post("/game/add_game", {{"gameID", gameID}, {"name", productName}},
                                    [done](ScoresReply reply) {
                                      if (done) done(reply);
                                    });
  // Post does not call its handler when it sends nothing, so done is answered here at once, with
  // ok false and an empty error.
  if (!sent && done) done(ScoresReply{});
}

void BackEndManager::AddPlayer(bool withName, Done done) {
  const std::string stored = platform::EnginePrefs::GetString(playerIDPref, "");
  // A new GUID goes only into the form. What gets stored is the id the server replies with, so a
  // failed request leaves the stored id as it was.
  platform::HttpForm form = {{"gameID", gameID},
                             {"playerID", stored.empty() ? ScoresConnection::NewGuid() : stored},
                             {"facebookID", FacebookManager::userID}};
  if (withName) {
    form.emplace_back("name", FacebookManager::userName);
    playerName = FacebookManager::userName;
  }
  connection.serverURL = serverURL;
  platform::Ref<BackEndManager> self = this;
  const bool sent =
      connection.Post("/game/add_player", std::move(form), [self, done](ScoresReply reply) {
        BackEndManager* manager = self.get();
        // When the manager is gone the reply is dropped: nothing is stored and done is not called.
        if (!manager) return;
        if (reply.ok) {
          // The reply is the id as a JSON string: its value is the id, never the quoted text.
          if (reply.body.is_string() &&
              ScoresConnection::IsPrintableId(reply.body.get<std::string>())) {
            manager->playerID = reply.body.get<std::string>();
            // Stored before the notification, so an observer that reads the preference finds the
            // new id.
            platform::EnginePrefs::SetString(playerIDPref, manager->playerID);
            platform::EnginePrefs::Save();
            MessageManager::main().PostNotification(
                AddPlayerMessageID, manager,
                std::make_shared<MessageData>(MessageData{{"playerID", manager->playerID}}));
          } else {
            // Turns an HTTP success with an unusable body into a failure, so done sees ok false.
            // The quoted body is cut to 80 bytes to keep the log line short.
            reply = ScoresConnection::Fail("the reply is not a player id: " +
                                           reply.body.dump().substr(0, 80));
          }
        }
        if (done) done(reply);
      });
  if (!sent && done) done(ScoresReply{});
}

}  // namespace Orvex
