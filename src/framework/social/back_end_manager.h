#pragma once
// Orvex::BackEndManager: the framework's scores client, for a game with a social login. It shares
// the game client's connection rules (Orvex::ScoresConnection: nothing sent without a server or
// before consent, "WWW Error: " failures) and its stored player id ("BackEndManager.playerID"),
// and differs from it in how the player is registered:
//   - "FacebookManager.LoginMessage" adds the player with "gameID", "playerID", "facebookID";
//   - "FacebookManager.Name" adds the player with those plus "name", which becomes playerName;
//   - a successful add stores the reply's id and posts "BackEndManager.AddPlayer" {"playerID"};
//     no scores request follows;
//   - won levels ("BackEndManager.AddScore") are not sent: the game's client does that.
// The game itself uses the game's client; this one waits for a social login the game does not
// offer, so in this game only its AddGame at start is ever sent.

#include <functional>
#include <string>

#include "framework/core/message_manager.h"
#include "framework/core/message_names.h"
#include "framework/social/scores_connection.h"
#include "platform/component.h"

namespace Orvex {

class BackEndManager : public platform::Component {
 public:
  static constexpr const char* AddPlayerMessageID = MessageNames::kAddPlayer;
  // The stored player id, shared with the game's client.
  static constexpr const char* playerIDPref = "BackEndManager.playerID";

  static BackEndManager* Instance();

  std::string gameID;
  std::string serverURL;
  std::string productName = "Sugarfall";
  std::string playerID;
  std::string playerName;
  ScoresConnection connection;

  using Done = std::function<void(const ScoresReply&)>;

  void AddGame(Done done = {});
  // Registers the stored id (or a new GUID) with the logged-in user's social id; with
  // withName, also the user's name, which becomes playerName.
  void AddPlayer(bool withName, Done done = {});

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnLogin(Message& message);
  void OnName(Message& message);
};

}  // namespace Orvex
