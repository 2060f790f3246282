#pragma once
// The scores server's storage: one SQLite file holding the games, their players and each player's
// best score per level. The schema carries a version (SQLite's user_version); a file written by a
// newer server is refused rather than guessed at. Every write is one transaction and the file is
// kept with a write-ahead log synchronised on commit, so a score that was acknowledged survives a
// killed server. One store serves every request thread; calls are serialised by its lock.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace scores_server {

struct LevelScore {
  int level = 0;
  int64_t score = 0;
  int stars = 0;
};

struct BestScore {
  std::string playerID;
  std::string facebookID;
  std::string name;
  int64_t score = 0;
};

class ScoreStore {
 public:
  static constexpr int kSchemaVersion = 1;

  // Opens (creating on first start) the database file; nothing and error set when it cannot.
  static std::unique_ptr<ScoreStore> Open(const std::filesystem::path& file, std::string& error);
  ~ScoreStore();
  ScoreStore(const ScoreStore&) = delete;
  ScoreStore& operator=(const ScoreStore&) = delete;

  // Each write returns false and sets error on a database fault (nothing is then changed).
  bool AddGame(const std::string& gameID, const std::string& name, std::string& error);
  bool HasGame(const std::string& gameID, std::string& error);
  bool HasPlayer(const std::string& gameID, const std::string& playerID, std::string& error);
  // Adds the player or updates the fields given; absent fields keep their stored value.
  bool AddPlayer(const std::string& gameID, const std::string& playerID,
                 const std::optional<std::string>& facebookID,
                 const std::optional<std::string>& name, std::string& error);
  // Keeps the better of the stored and the new score (and the more stars); returns what is kept.
  std::optional<LevelScore> AddScore(const std::string& gameID, const std::string& playerID,
                                     const LevelScore& score, std::string& error);
  // The player's best scores, by level.
  std::optional<std::vector<LevelScore>> Scores(const std::string& gameID,
                                                const std::string& playerID, std::string& error);
  std::optional<std::vector<LevelScore>> ScoresOfFacebookUser(const std::string& gameID,
                                                              const std::string& facebookID,
                                                              std::string& error);
  // The level's best scores, highest first (equal scores: the earlier one first).
  std::optional<std::vector<BestScore>> BestScores(const std::string& gameID, int level, int limit,
                                                   std::string& error);
  // Removes the player and their scores; false with error empty when there was no such player.
  bool DeletePlayer(const std::string& gameID, const std::string& playerID, std::string& error);

 private:
  explicit ScoreStore(sqlite3* db) : db_(db) {}
  sqlite3* db_;
  std::mutex lock_;
};

}  // namespace scores_server
