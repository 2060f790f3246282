#pragma once
// BackEndManager: the game's client of its scores server. One per run (the first instance takes
// the role and is kept across scenes; a later copy destroys its object). At start it registers
// the game (AddGame) and, when no player id is stored yet, the player (AddPlayer) once the
// game's registration was answered.
//
// Every request is a form POST on the HTTP worker; its reply comes back on the main thread (the
// Dispatcher) and is posted on the message bus with this client as sender:
//   GetScores             -> "BackEndManager.Scores"           {"result": BEMScoresResponse}
//   GetScoreForFBUser     -> "BackEndManager.FBScoreMessageID" {"result", "facebookID"}
//   GetBestScoresForLevel -> "BackEndManager.BestScores"       {"result": BEMBestScoreResponse,
//                                                               "level": int}
// A failed request ("WWW Error: " in the log) posts nothing and stores nothing. Callers that need
// the outcome itself (tools) pass a Done, called once on the main thread with every outcome.
//
// Nothing is sent while serverURL is empty or before the consent step was answered. A won level
// reaches the client as the bus message "BackEndManager.AddScore" {"level", "score", "stars"}.

#include <functional>
#include <optional>
#include <string>

#include "framework/core/message_manager.h"
#include "framework/social/scores_connection.h"
#include "platform/component.h"

class BackEndManager : public platform::Component {
 public:
  static constexpr const char* AddScoreMessageID = "BackEndManager.AddScore";
  static constexpr const char* ScoresMessageID = "BackEndManager.Scores";
  static constexpr const char* FBScoreMessageID = "BackEndManager.FBScoreMessageID";
  static constexpr const char* BestScoresMessageID = "BackEndManager.BestScores";
  static constexpr const char* playerIDPref = "BackEndManager.playerID";
  static constexpr const char* kProductName = "Sugarfall";

  static BackEndManager* Instance();

  // Set from the scores settings when the client awakes; tests and tools may change them.
  std::string gameID;
  std::string serverURL;
  std::string playerID;    // the server's id of this player; empty until AddPlayer succeeded
  std::string playerName;  // empty: the player has no name at the server
  Orvex::ScoresConnection connection;  // timeouts, consent rule, HTTP client

  using Done = std::function<void(const Orvex::ScoresReply&)>;

  // Whether requests are sent at all (a server is set and consent was answered).
  bool IsActive() const;

  void AddGame(Done done = {});
  // Registers the stored player id, or a new GUID when none is stored; stores the server's id.
  // Then fetches the player's scores with the same fields.
  void AddPlayer(Done done = {});
  void AddScore(int level, int score, int stars, Done done = {});
  // fields: the form to send; empty means gameID and playerID. A "facebookID" is never sent.
  void GetScores(platform::HttpForm fields = {}, Done done = {});
  void GetScoreForFBUser(const std::string& facebookID, Done done = {});
  void GetBestScoresForLevel(int level, int limit, Done done = {});
  void DeletePlayer(Done done = {});

  // A new random GUID text ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx").
  static std::string NewGuid();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnAddScoreMessage(Orvex::Message& message);
  // Reads a successful reply: nothing when it was used, else why it is not the expected record.
  using ReplyReader =
      std::function<std::optional<std::string>(BackEndManager&, const Orvex::ScoresReply&)>;
  void Post(const char* path, platform::HttpForm form, ReplyReader onReply, Done done);
  void Publish(const char* messageID, std::shared_ptr<Orvex::MessageData> data);
  std::string PlayerIdToSend() const;
};
