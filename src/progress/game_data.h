#pragma once
// GameData: the player's saved progress (coins, opened level, booster stocks, best score and stars
// per level), one component that lives for the whole run and is reachable as instance().
//
// Lifecycle: on Awake the first GameData takes the role (a later copy destroys its object), is kept
// across scene changes and loads "cookie.dat" from the persistent data folder; without a file it
// writes a fresh record from the initial values of config/progress.json. Every change rewrites the
// whole file at once, atomically (temporary file, fsync, rename), so a crash leaves the old or the
// new record; a change that leaves the record's bytes as this object last wrote them (and the file
// is still that one) writes nothing.
//
// Damage: a record that cannot be read as written (not a serialized string, not JSON, members
// missing or not integers) is moved aside as "cookie.dat.damaged", what was wrong is logged, and
// the best data it holds (members that did read, the initial values for the rest) is saved as the
// new record. Values out of range (an opened level past the last one, negative coins, ...) are
// brought into range. A record that exists but cannot be read (permissions, not a regular file)
// is not damage: it is logged, left as it is and not written in this run. Loading never stops the
// game.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/component.h"
#include "progress/progress_record.h"

class GameData : public platform::Component {
 public:
  GameData();

  static GameData* instance();
  // The record file of the current persistent data folder.
  static std::filesystem::path FilePath();

  int playerCoin = 0;
  int openedLevel = 0;
  int singleBreaker = 0;
  int rowBreaker = 0;
  int columnBreaker = 0;
  int rainbowBreaker = 0;
  int ovenBreaker = 0;
  int beginFiveMoves = 0;
  int beginRainbow = 0;
  int beginBombBreaker = 0;
  std::vector<LevelStatistic> levelStatistics;

  // Reads the file into the fields; the text read, or none when there is no file.
  std::optional<std::string> LoadGameData();
  // The JSON text of the current fields (raising openedLevel from 0 to 1 first).
  std::string PrepareGameData();
  // Writes the text as the record file; false (logged, old file kept) when the write failed.
  bool SaveGameData(const std::string& jsonString);

  int GetOpendedLevel() const { return openedLevel; }
  void SaveOpendedLevel(int level);
  int GetLevelScore(int level) const;
  int GetLevelStar(int level) const;
  void SaveLevelStatistics(int level, int score, int star);
  // A won level in one write: its best score and stars, the next level opened when this was the
  // highest opened one (and below lastLevel), the bonus coins added.
  void SaveLevelWin(int level, int score, int star, int lastLevel, int bonusCoins);
  int GetPlayerCoin() const { return playerCoin; }
  void SavePlayerCoin(int coin);

  int GetBeginFiveMoves() const { return beginFiveMoves; }
  int GetBeginRainbow() const { return beginRainbow; }
  int GetBeginBombBreaker() const { return beginBombBreaker; }
  int GetSingleBreaker() const { return singleBreaker; }
  int GetRowBreaker() const { return rowBreaker; }
  int GetColumnBreaker() const { return columnBreaker; }
  int GetRainbowBreaker() const { return rainbowBreaker; }
  int GetOvenBreaker() const { return ovenBreaker; }
  void SaveBeginFiveMoves(int number);
  void SaveBeginRainbow(int number);
  void SaveBeginBombBreaker(int number);
  void SaveSingleBreaker(int number);
  void SaveRowBreaker(int number);
  void SaveColumnBreaker(int number);
  void SaveRainbowBreaker(int number);
  void SaveOvenBreaker(int number);

  // PrepareGameData + SaveGameData.
  bool Save();
  // What was wrong with the record found at the last load (empty when it was sound or missing).
  const std::vector<std::string>& loadProblems() const { return loadProblems_; }

  ProgressRecord ToRecord() const;
  void FromRecord(const ProgressRecord& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<std::string> loadProblems_;
  bool fileUnreadable_ = false;
  platform::SavedFile file_;  // the record as last written: the same record again is not rewritten
};
