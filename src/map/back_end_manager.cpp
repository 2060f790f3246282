/*
 * Sends the client's requests through Post, which gives a successful reply to that request's
 * reader. The reader stores or publishes what it needs, or returns an error text that turns the
 * reply into a failure before Done sees it. The player id is shared state, kept in playerID and in
 * the preferences: AddPlayer's reader fills both and DeletePlayer's reader clears both. AddScore
 * sends playerID as it stands, so OnAddScoreMessage registers the player first when it is empty.
 */
#include "map/back_end_manager.h"

#include "map/bem_records.h"
#include "map/scores_settings.h"
#include "platform/engine_prefs.h"
#include "platform/log.h"
#include "platform/single_instance.h"

using Orvex::ScoresConnection;
using Orvex::ScoresReply;
using platform::HttpForm;

BackEndManager* BackEndManager::Instance() {
  return platform::SingleInstance<BackEndManager>::Get();
}

std::string BackEndManager::NewGuid() {
  return ScoresConnection::NewGuid();
}

void BackEndManager::Awake() {
  // A copy that does not get the role leaves its settings and player id unread; Start and
  // OnAddScoreMessage test Instance() so that such a copy sends nothing either.
  if (!platform::SingleInstance<BackEndManager>::Claim(this, /*keepAcrossScenes=*/true)) return;
  const ScoresSettings& settings = ScoresSettings::Instance();
  // An id or address already set on the component wins over the settings, while the two timeouts
  // below are taken from the settings every time.
  if (gameID.empty()) gameID = settings.gameID;
  if (serverURL.empty()) serverURL = settings.serverURL;
  connection.connectTimeoutSeconds = settings.connectTimeoutSeconds;
  connection.totalTimeoutSeconds = settings.requestTimeoutSeconds;
  playerID = platform::EnginePrefs::GetString(playerIDPref, "");
}

void BackEndManager::Start() {
  if (Instance() != this) return;
  if (!playerID.empty()) {
    AddGame();
    return;
  }
  // The player belongs to the game: sent at the same time, the player could reach a fresh server
  // first and be refused as a player of an unknown game.
  platform::Ref<BackEndManager> self = this;
  // The callback ignores whether AddGame succeeded, so the player is registered even after a
  // failed reply. The id is tested again because a score message may have registered the player
  // while the request ran.
  AddGame([self](const ScoresReply&) {
    if (self && self->playerID.empty()) self->AddPlayer();
  });
}

void BackEndManager::OnEnable() {
  Orvex::MessageManager::main().AddObserver(
      AddScoreMessageID, Orvex::MessageObserver::Of(this, &BackEndManager::OnAddScoreMessage));
}

void BackEndManager::OnDisable() {
  Orvex::MessageManager::main().RemoveObserver(
      AddScoreMessageID, Orvex::MessageObserver::Of(this, &BackEndManager::OnAddScoreMessage));
}

void BackEndManager::OnDestroy() {
  platform::SingleInstance<BackEndManager>::Release(this);
}

bool BackEndManager::IsActive() const {
  // The connection's own serverURL is only brought up to date in Post, so the check runs on a copy
  // that holds the current address, which also lets this method stay const.
  ScoresConnection check = connection;
  check.serverURL = serverURL;
  return check.CanSend();
}

void BackEndManager::OnAddScoreMessage(Orvex::Message& message) {
  if (Instance() != this) return;
  const int* level = message.Get<int>("level");
  const int* score = message.Get<int>("score");
  const int* stars = message.Get<int>("stars");
  // A message that lacks one of the three values is dropped whole, and so is a score that arrives
  // while requests cannot be sent: it is not kept for later.
  if (!level || !score || !stars || !IsActive()) return;
  if (!playerID.empty()) {
    AddScore(*level, *score, *stars);
    return;
  }
  // No id at the server yet: register first, then send the score under the new id.
  const int l = *level, s = *score, x = *stars;
  // The callback gets copies of the numbers, since the pointers lead into the message, which need
  // not exist any more when the reply arrives.
  platform::Ref<BackEndManager> self = this;
  AddPlayer([self, l, s, x](const ScoresReply& reply) {
    if (reply.ok && self && !self->playerID.empty()) self->AddScore(l, s, x);
  });
}

void BackEndManager::Post(const char* path, HttpForm form, ReplyReader onReply, Done done) {
  // Copied for every request, so a serverURL changed after Awake counts from the next request on.
  connection.serverURL = serverURL;
  platform::Ref<BackEndManager> self = this;
  const bool sent =
      connection.Post(path, std::move(form), [self, onReply, done](ScoresReply reply) {
        BackEndManager* manager = self.get();
        if (!manager) return;  // the client went away while the request ran
        if (reply.ok && onReply) {
          // A reply of the wrong shape is a failure like any other: nothing of it is used.
          if (auto error = onReply(*manager, reply)) reply = ScoresConnection::Fail(*error);
        }
        // Done runs after the reader, so whatever the reader stored is already in place:
        // OnAddScoreMessage relies on this to find playerID filled.
        if (done) done(reply);
      });
  // A request that was not sent reports its failure from here, so Done can run before the calling
  // method has returned.
  if (!sent && done) {
    ScoresReply refused;
    refused.error = serverURL.empty() ? "no scores server is set" : "consent not answered yet";
    done(refused);
  }
}

void BackEndManager::Publish(const char* messageID, std::shared_ptr<Orvex::MessageData> data) {
  Orvex::MessageManager::main().PostNotification(messageID, this, std::move(data));
}

std::string BackEndManager::PlayerIdToSend() const {
  // Reads the preference, not the playerID member. A new GUID is not stored here; an id is kept
  // only once AddPlayer's reply has brought it.
  const std::string stored = platform::EnginePrefs::GetString(playerIDPref, "");
  return stored.empty() ? NewGuid() : stored;
}

void BackEndManager::AddGame(Done done) {
  Post("/game/add_game", {{"gameID", gameID}, {"name", kProductName}}, nullptr, std::move(done));
}

void BackEndManager::AddPlayer(Done done) {
  HttpForm form = {{"gameID", gameID}, {"playerID", PlayerIdToSend()}};
  // The reader captures its own copy of the form, because the same fields are needed again for
  // GetScores after this one has been sent.
  Post(
      "/game/add_player", form,
      [form](BackEndManager& self, const ScoresReply& reply) -> std::optional<std::string> {
        // The reply is the player's id as a JSON string: its value is stored, never its JSON text.
        if (!reply.body.is_string() ||
            !ScoresConnection::IsPrintableId(reply.body.get<std::string>())) {
          return "the reply is not a player id: " + reply.body.dump().substr(0, 80);
        }
        self.playerID = reply.body.get<std::string>();
        platform::EnginePrefs::SetString(playerIDPref, self.playerID);
        platform::EnginePrefs::Save();
        // The server may answer with another id than the one sent: if "a" was sent and "b" came
        // back, the scores are asked for with the same gameID and playerID "b".
        HttpForm again = form;
        for (auto& [name, value] : again) {
          if (name == "playerID") value = self.playerID;
        }
        self.GetScores(again);
        return std::nullopt;
      },
      std::move(done));
}

void BackEndManager::AddScore(int level, int score, int stars, Done done) {
  Post("/game/add_score",
       {{"level", std::to_string(level)},
        {"score", std::to_string(score)},
        {"stars", std::to_string(stars)},
        {"gameID", gameID},
        {"playerID", playerID}},
       nullptr, std::move(done));
}

void BackEndManager::GetScores(HttpForm fields, Done done) {
  if (fields.empty()) fields = {{"gameID", gameID}, {"playerID", playerID}};
  std::erase_if(fields, [](const auto& field) { return field.first == "facebookID"; });
  Post(
      "/game/get_scores", std::move(fields),
      [](BackEndManager& self, const ScoresReply& reply) -> std::optional<std::string> {
        std::string error;
        auto scores = BEMScoresResponse::FromJson(reply.body, error);
        if (!scores) return error;
        self.Publish(ScoresMessageID,
                     std::make_shared<Orvex::MessageData>(Orvex::MessageData{{"result", *scores}}));
        return std::nullopt;
      },
      std::move(done));
}

void BackEndManager::GetScoreForFBUser(const std::string& facebookID, Done done) {
  Post(
      "/game/get_scores_for_FB_user", {{"gameID", gameID}, {"facebookID", facebookID}},
      [facebookID](BackEndManager& self, const ScoresReply& reply) -> std::optional<std::string> {
        std::string error;
        auto scores = BEMScoresResponse::FromJson(reply.body, error);
        if (!scores) return error;
        // The reply is published together with the id that was asked for, so a listener can tell
        // which user the scores belong to when several requests are running.
        self.Publish(FBScoreMessageID, std::make_shared<Orvex::MessageData>(Orvex::MessageData{
                                           {"result", *scores}, {"facebookID", facebookID}}));
        return std::nullopt;
      },
      std::move(done));
}

void BackEndManager::GetBestScoresForLevel(int level, int limit, Done done) {
  Post(
      "/game/get_best_scores",
      {{"gameID", gameID}, {"level", std::to_string(level)}, {"limit", std::to_string(limit)}},
      [level](BackEndManager& self, const ScoresReply& reply) -> std::optional<std::string> {
        std::string error;
        auto best = BEMBestScoreResponse::FromJson(reply.body, error);
        if (!best) return error;
        self.Publish(BestScoresMessageID, std::make_shared<Orvex::MessageData>(Orvex::MessageData{
                                              {"result", *best}, {"level", level}}));
        return std::nullopt;
      },
      std::move(done));
}

void BackEndManager::DeletePlayer(Done done) {
  Post(
      "/game/delete_player", {{"gameID", gameID}, {"playerID", PlayerIdToSend()}},
      [](BackEndManager& self, const ScoresReply&) -> std::optional<std::string> {
        // The id is forgotten only after a successful reply, so a failed request leaves it in
        // place for another try. With the preference empty, the next AddPlayer registers under a
        // new GUID.
        self.playerID.clear();
        self.playerName.clear();
        platform::EnginePrefs::SetString(playerIDPref, "");
        platform::EnginePrefs::Save();
        return std::nullopt;
      },
      std::move(done));
}
