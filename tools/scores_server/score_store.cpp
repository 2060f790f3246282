/*
 * Keeps games, players and each player's best result per level in one SQLite file. Open configures
 * the connection, checks the schema version and creates the tables in a new file; the other public
 * methods then share that connection, each holding lock_ for its whole run. They build a
 * Statement, bind its values in placeholder order and step it, with writes wrapped in
 * InTransaction. Failures come back as false or nullopt with the text in error. HasGame, HasPlayer
 * and DeletePlayer also return false for a row that is not there and leave error untouched, so a
 * caller should pass an empty string and look at it.
 */
#include "score_store.h"

#include <sqlite3.h>

#include <functional>

namespace scores_server {
namespace {

// A prepared statement with its values bound in order; finalised when it goes out of scope.
class Statement {
 public:
  // A failed prepare is not reported here. The null statement turns Bind into a no-op and makes
  // Step return SQLITE_ERROR, so callers have one place to check.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return statement_ != nullptr; }
  // The index is raised first because SQLite numbers parameters from 1. SQLITE_TRANSIENT makes
  // SQLite copy the text, so the caller's string may go away before Step.
  Statement& Bind(const std::string& text) {
    if (statement_)
      sqlite3_bind_text(statement_, ++index_, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT);
    return *this;
  }
  // A missing value is bound as NULL and still uses up its position, so the values after it stay
  // aligned. AddPlayer's coalesce depends on that NULL.
  Statement& Bind(const std::optional<std::string>& text) {
    if (!text) {
      if (statement_) sqlite3_bind_null(statement_, ++index_);
      return *this;
    }
    return Bind(*text);
  }
  Statement& Bind(int64_t value) {
    if (statement_) sqlite3_bind_int64(statement_, ++index_, value);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return statement_ ? sqlite3_step(statement_) : SQLITE_ERROR; }
  // Meaningful only after Step has returned SQLITE_ROW. Columns count from 0, unlike bound
  // parameters.
  int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
  // The text is fetched before its length, since the byte count then refers to that UTF-8 form. A
  // NULL column becomes an empty string.
  std::string Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
  }
  // This is the connection's latest error, so it must be read before another call on the same
  // connection replaces it.
  std::string Error() const { return sqlite3_errmsg(db_); }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  int index_ = 0;
};

// Runs several statements separated by semicolons and stops at the first that fails. SQLite
// allocates the message, so it must be released with sqlite3_free, which accepts null.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// Runs body inside one transaction: committed when it returns true, rolled back otherwise.
bool InTransaction(sqlite3* db, std::string& error, const std::function<bool()>& body) {
  // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here,
  // before body has done any work.
  if (!Exec(db, "BEGIN IMMEDIATE", error)) return false;
  if (!body()) {
    // The rollback gets its own string so that it cannot overwrite the reason body left in error.
    std::string ignored;
    Exec(db, "ROLLBACK", ignored);
    return false;
  }
  if (Exec(db, "COMMIT", error)) return true;
  // A COMMIT that fails, for example because the database is busy, can leave the transaction open;
  // without this rollback the next BEGIN on the connection would fail.
  std::string ignored;
  Exec(db, "ROLLBACK", ignored);
  return false;
}

// Runs a statement that returns no rows.
bool Run(Statement& statement, std::string& error) {
  if (statement.ok() && statement.Step() == SQLITE_DONE) return true;
  error = statement.Error();
  return false;
}

// The version is written last and in the same transaction as the tables, so a creation that fails
// leaves it at 0 and the next Open tries again. The counter table is held to a single row by its
// CHECK. The index scores_by_level follows the filter and sort order of BestScores.
constexpr const char* kSchema = R"sql(
CREATE TABLE games (
  game_id TEXT PRIMARY KEY NOT NULL,
  name TEXT NOT NULL
);
CREATE TABLE players (
  game_id TEXT NOT NULL REFERENCES games(game_id),
  player_id TEXT NOT NULL,
  facebook_id TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (game_id, player_id)
);
CREATE INDEX players_by_facebook_id ON players (game_id, facebook_id);
CREATE TABLE scores (
  game_id TEXT NOT NULL,
  player_id TEXT NOT NULL,
  level INTEGER NOT NULL,
  score INTEGER NOT NULL,
  stars INTEGER NOT NULL,
  updated INTEGER NOT NULL,
  PRIMARY KEY (game_id, player_id, level),
  FOREIGN KEY (game_id, player_id) REFERENCES players (game_id, player_id) ON DELETE CASCADE
);
CREATE INDEX scores_by_level ON scores (game_id, level, score DESC, updated);
CREATE TABLE counter (id INTEGER PRIMARY KEY CHECK (id = 1), next INTEGER NOT NULL);
INSERT INTO counter (id, next) VALUES (1, 1);
PRAGMA user_version = 1;
)sql";

// Expects the columns level, score, stars in that order. No rows gives an empty list, while
// nullopt means that a step failed, even if some rows had already been read.
std::optional<std::vector<LevelScore>> ReadLevelScores(Statement& statement, std::string& error) {
  std::vector<LevelScore> scores;
  int step;
  while ((step = statement.Step()) == SQLITE_ROW) {
    scores.push_back(
        {static_cast<int>(statement.Int(0)), statement.Int(1), static_cast<int>(statement.Int(2))});
  }
  if (step != SQLITE_DONE) {
    error = statement.Error();
    return std::nullopt;
  }
  return scores;
}

}  // namespace

std::unique_ptr<ScoreStore> ScoreStore::Open(const std::filesystem::path& file,
                                             std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually supplies a handle even when opening fails. Its message has to be read before
    // the handle is closed.
    error = file.string() + ": " + (db ? sqlite3_errmsg(db) : "cannot be opened");
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns the handle, so the error returns below close it through the
  // destructor. The version statement is declared later and therefore finalised earlier, as
  // closing requires.
  std::unique_ptr<ScoreStore> store(new ScoreStore(db));
  sqlite3_busy_timeout(db, 5000);
  std::string why;
  // The write-ahead log, synchronised at every commit: an acknowledged write is on disk.
  if (!Exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;",
            why)) {
    error = file.string() + ": " + why;
    return nullptr;
  }
  Statement version(db, "PRAGMA user_version");
  if (version.Step() != SQLITE_ROW) {
    error = file.string() + ": not an SQLite database (" + version.Error() + ")";
    return nullptr;
  }
  const int64_t found = version.Int(0);
  // A new file reports version 0 and gets the tables below. A version above the known one is
  // refused before anything in its tables is touched.
  if (found > kSchemaVersion) {
    error = file.string() + ": written by a newer server (schema version " + std::to_string(found) +
            ", this server knows " + std::to_string(kSchemaVersion) + ")";
    return nullptr;
  }
  if (found == 0 && !InTransaction(db, why, [&] { return Exec(db, kSchema, why); })) {
    error = file.string() + ": the tables cannot be created: " + why;
    return nullptr;
  }
  return store;
}

ScoreStore::~ScoreStore() {
  // sqlite3_close refuses while statements are open; the methods here keep theirs in local
  // variables, so none outlives its call.
  sqlite3_close(db_);
}

// Registering a known game again succeeds and replaces its name; its players and scores stay.
bool ScoreStore::AddGame(const std::string& gameID, const std::string& name, std::string& error) {
  std::lock_guard guard(lock_);
  return InTransaction(db_, error, [&] {
    Statement insert(db_,
                     "INSERT INTO games (game_id, name) VALUES (?, ?) "
                     "ON CONFLICT (game_id) DO UPDATE SET name = excluded.name");
    insert.Bind(gameID).Bind(name);
    return Run(insert, error);
  });
}

bool ScoreStore::HasGame(const std::string& gameID, std::string& error) {
  std::lock_guard guard(lock_);
  Statement query(db_, "SELECT 1 FROM games WHERE game_id = ?");
  query.Bind(gameID);
  const int step = query.Step();
  // SQLITE_DONE means that no row matched, which is an answer and not a failure, so only other
  // codes set error.
  if (step != SQLITE_ROW && step != SQLITE_DONE) error = query.Error();
  return step == SQLITE_ROW;
}

bool ScoreStore::HasPlayer(const std::string& gameID, const std::string& playerID,
                           std::string& error) {
  std::lock_guard guard(lock_);
  Statement query(db_, "SELECT 1 FROM players WHERE game_id = ? AND player_id = ?");
  query.Bind(gameID).Bind(playerID);
  const int step = query.Step();
  if (step != SQLITE_ROW && step != SQLITE_DONE) error = query.Error();
  return step == SQLITE_ROW;
}

// The numbered placeholders let one bound value serve both the insert and the update. A new player
// gets empty text for what is missing, while a known one keeps what is stored: sending a Facebook
// id without a name changes the id and leaves the name. An unregistered game breaks the foreign
// key and returns false with an error.
bool ScoreStore::AddPlayer(const std::string& gameID, const std::string& playerID,
                           const std::optional<std::string>& facebookID,
                           const std::optional<std::string>& name, std::string& error) {
  std::lock_guard guard(lock_);
  return InTransaction(db_, error, [&] {
    Statement insert(db_,
                     "INSERT INTO players (game_id, player_id, facebook_id, name) "
                     "VALUES (?1, ?2, coalesce(?3, ''), coalesce(?4, '')) "
                     "ON CONFLICT (game_id, player_id) DO UPDATE SET "
                     "facebook_id = coalesce(?3, facebook_id), name = coalesce(?4, name)");
    insert.Bind(gameID).Bind(playerID).Bind(facebookID).Bind(name);
    return Run(insert, error);
  });
}

// Score and stars are raised independently. With 4000 points and 3 stars stored, sending 5000 and
// 2 stores and returns 5000 and 3. Sending 5000 again leaves the arrival order as it was, because
// only a strictly higher score moves it. The update expressions all read the old row, so their
// order does not matter.
std::optional<LevelScore> ScoreStore::AddScore(const std::string& gameID,
                                               const std::string& playerID, const LevelScore& score,
                                               std::string& error) {
  std::lock_guard guard(lock_);
  LevelScore kept = score;
  const bool done = InTransaction(db_, error, [&] {
    // A counter orders equal scores by arrival, independent of the wall clock.
    Statement tick(db_, "UPDATE counter SET next = next + 1 WHERE id = 1 RETURNING next");
    if (tick.Step() != SQLITE_ROW) {
      error = tick.Error();
      return false;
    }
    // RETURNING gives the value after the increment, so the first score in a new file gets 2. If
    // the upsert fails, the rollback takes the increment back too.
    const int64_t order = tick.Int(0);
    if (tick.Step() != SQLITE_DONE) {
      error = tick.Error();
      return false;
    }
    Statement upsert(db_,
                     "INSERT INTO scores (game_id, player_id, level, score, stars, updated) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                     "ON CONFLICT (game_id, player_id, level) DO UPDATE SET "
                     "updated = CASE WHEN excluded.score > score THEN excluded.updated "
                     "ELSE updated END, "
                     "score = max(score, excluded.score), stars = max(stars, excluded.stars) "
                     "RETURNING level, score, stars");
    upsert.Bind(gameID).Bind(playerID).Bind(score.level).Bind(score.score).Bind(score.stars);
    upsert.Bind(order);
    if (upsert.Step() != SQLITE_ROW) {
      error = upsert.Error();
      return false;
    }
    kept = {static_cast<int>(upsert.Int(0)), upsert.Int(1), static_cast<int>(upsert.Int(2))};
    // The comma expression stores the error text and then yields false, which makes InTransaction
    // roll back.
    return upsert.Step() == SQLITE_DONE || (error = upsert.Error(), false);
  });
  if (!done) return std::nullopt;
  return kept;
}

std::optional<std::vector<LevelScore>> ScoreStore::Scores(const std::string& gameID,
                                                          const std::string& playerID,
                                                          std::string& error) {
  std::lock_guard guard(lock_);
  Statement query(db_,
                  "SELECT level, score, stars FROM scores WHERE game_id = ? AND player_id = ? "
                  "ORDER BY level");
  query.Bind(gameID).Bind(playerID);
  return ReadLevelScores(query, error);
}

// Score and stars may come from different devices: 300 points with 1 star on one and 200 with 3 on
// another give 300 and 3 for that level.
std::optional<std::vector<LevelScore>> ScoreStore::ScoresOfFacebookUser(
    const std::string& gameID, const std::string& facebookID, std::string& error) {
  std::lock_guard guard(lock_);
  // A Facebook user may have played on several devices: the best of each level over them.
  Statement query(db_,
                  "SELECT s.level, max(s.score), max(s.stars) FROM scores s JOIN players p "
                  "ON p.game_id = s.game_id AND p.player_id = s.player_id "
                  "WHERE s.game_id = ? AND p.facebook_id = ? GROUP BY s.level ORDER BY s.level");
  query.Bind(gameID).Bind(facebookID);
  return ReadLevelScores(query, error);
}

// Equal scores are ordered by the counter value from AddScore: if two players have 900 and theirs
// were stored as 5 and 9, the one with 5 comes first. A limit of 0 gives an empty list.
std::optional<std::vector<BestScore>> ScoreStore::BestScores(const std::string& gameID, int level,
                                                             int limit, std::string& error) {
  std::lock_guard guard(lock_);
  Statement query(db_,
                  "SELECT s.player_id, p.facebook_id, p.name, s.score FROM scores s JOIN players p "
                  "ON p.game_id = s.game_id AND p.player_id = s.player_id "
                  "WHERE s.game_id = ? AND s.level = ? ORDER BY s.score DESC, s.updated LIMIT ?");
  query.Bind(gameID).Bind(level).Bind(limit);
  std::vector<BestScore> best;
  int step;
  while ((step = query.Step()) == SQLITE_ROW) {
    best.push_back({query.Text(0), query.Text(1), query.Text(2), query.Int(3)});
  }
  if (step != SQLITE_DONE) {
    error = query.Error();
    return std::nullopt;
  }
  return best;
}

// Deletes only the player row itself; the player's scores go with it through ON DELETE CASCADE,
// which works because Open switches foreign keys on for this connection.
bool ScoreStore::DeletePlayer(const std::string& gameID, const std::string& playerID,
                              std::string& error) {
  std::lock_guard guard(lock_);
  bool found = false;
  const bool done = InTransaction(db_, error, [&] {
    Statement remove(db_, "DELETE FROM players WHERE game_id = ? AND player_id = ?");
    remove.Bind(gameID).Bind(playerID);
    if (!Run(remove, error)) return false;
    // Counts the player rows removed by the statement just run and leaves out the cascaded scores,
    // so a player without scores is still reported as found.
    found = sqlite3_changes(db_) > 0;
    return true;
  });
  return done && found;
}

}  // namespace scores_server
