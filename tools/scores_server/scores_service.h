#pragma once
// The scores server's HTTP face: every path of the game's scores contract as a form POST under
// "/game/", each field checked before the store is touched. Replies are JSON; a request that is
// not acceptable gets a 4xx status with {"error": "..."} naming the field and what is wrong.
//
//   /game/add_game               gameID, name                   -> {"result": "ok"}
//   /game/add_player             gameID, playerID [, facebookID, name]
//                                                               -> the player id as a JSON string
//   /game/add_score              gameID, playerID, level, score, stars
//                                                               -> {"result": {"l", "s", "x"}}
//   /game/get_scores             gameID, playerID               -> {"result": [{"l", "s", "x"}]}
//   /game/get_scores_for_FB_user gameID, facebookID             -> {"result": [{"l", "s", "x"}]}
//   /game/get_best_scores        gameID, level, limit           -> {"result": [{"p", "f", "n",
//   "s"}]} /game/delete_player          gameID, playerID               -> {"result": "ok"}
// Every form may also carry "test" ("0" or "1"), which development builds of the game send.

#include <string>

#include "score_store.h"

namespace httplib {
class Server;
}

namespace scores_server {

struct Reply {
  int status = 200;
  std::string body;  // JSON text
};

// Field limits of the contract.
inline constexpr size_t kMaxIdLength = 64;
inline constexpr size_t kMaxNameLength = 64;  // characters (UTF-8 code points)
inline constexpr int kMaxLevel = 10000;
inline constexpr int kMaxStars = 3;
inline constexpr int kMaxLimit = 100;
inline constexpr long long kMaxScore = 2147483647;
inline constexpr size_t kMaxBodyBytes = 16 * 1024;

class ScoresService {
 public:
  explicit ScoresService(ScoreStore& store) : store_(store) {}

  // Answers one request: the path, its form body (application/x-www-form-urlencoded) and the
  // request's content type.
  Reply Handle(const std::string& path, const std::string& contentType, const std::string& body);
  // Routes every path of the contract on the server (and a JSON 404/405 for everything else).
  void Mount(httplib::Server& server);

 private:
  ScoreStore& store_;
};

}  // namespace scores_server
