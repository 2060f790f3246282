/*
 * Holds the player's progress in memory and mirrors it to one file. Awake claims the single role,
 * then loads; the setters change fields and call Save, which turns all fields into JSON and writes
 * the whole record. Loading reads the file, fills gaps from the current fields, clamps the values
 * and only then replaces the fields. An unreadable file blocks writing from then on, while a
 * damaged one is set aside before a new one is saved.
 */
#include "progress/game_data.h"

#include "board/configure.h"
#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "progress/progress_keys.h"

using platform::Log;

GameData::GameData() {
  // Gives the fields valid values before any load: Awake writes them when there is no file, and
  // LoadGameData falls back on them.
  FromRecord(ProgressRecord::Initial());
}

GameData* GameData::instance() {
  return platform::SingleInstance<GameData>::Get();
}

std::filesystem::path GameData::FilePath() {
  return platform::Paths::PersistentDataPath() / ProgressKeys::game_data;
}

void GameData::Awake() {
  // A copy that loses the claim returns before it touches the file, so it can't overwrite the
  // progress of the first one.
  if (!platform::SingleInstance<GameData>::Claim(this, /*keepAcrossScenes=*/true)) return;
  if (LoadGameData()) return;
  Save();
}

void GameData::OnDestroy() {
  platform::SingleInstance<GameData>::Release(this);
}

ProgressRecord GameData::ToRecord() const {
  ProgressRecord record;
  record.playerCoin = playerCoin;
  record.openedLevel = openedLevel;
  record.singleBreaker = singleBreaker;
  record.rowBreaker = rowBreaker;
  record.columnBreaker = columnBreaker;
  record.rainbowBreaker = rainbowBreaker;
  record.ovenBreaker = ovenBreaker;
  record.beginFiveMoves = beginFiveMoves;
  record.beginRainbow = beginRainbow;
  record.beginBombBreaker = beginBombBreaker;
  record.levelStatistics = levelStatistics;
  return record;
}

void GameData::FromRecord(const ProgressRecord& record) {
  playerCoin = record.playerCoin;
  openedLevel = record.openedLevel;
  singleBreaker = record.singleBreaker;
  rowBreaker = record.rowBreaker;
  columnBreaker = record.columnBreaker;
  rainbowBreaker = record.rainbowBreaker;
  ovenBreaker = record.ovenBreaker;
  beginFiveMoves = record.beginFiveMoves;
  beginRainbow = record.beginRainbow;
  beginBombBreaker = record.beginBombBreaker;
  levelStatistics = record.levelStatistics;
}

std::optional<std::string> GameData::LoadGameData() {
  loadProblems_.clear();
  Log::Info("persistent data path: " + platform::Paths::PersistentDataPath().string());
  const auto path = FilePath();
  platform::FileRead file = platform::ReadDataFile(path);
  if (file.missing()) {
    Log::Info("Game Data not found.");  // a first start
    return std::nullopt;
  }
  if (file.unreadable()) {
    // Not damage: the record may be whole. It stays as it is and this run does not write it.
    fileUnreadable_ = true;
    Log::Error("progress record " + path.string() + " cannot be read (" + file.error +
               "); left as it is, progress is not saved in this run");
    // An empty text, not nullopt: Awake takes nullopt for a first start and would try to save a
    // fresh record.
    return std::string();
  }
  // The list is appended to, not replaced, so entries already in memory stay first.
  ProgressRecord fallback = ToRecord();
  // The entries in memory are put back from the earlier list below; left in the fallback as well,
  // they could come in twice.
  fallback.levelStatistics.clear();
  ProgressReadResult read = ReadProgressRecord(file.bytes, fallback);
  const Configure* configure = Configure::instance();
  const auto clamped =
      read.record.Clamp(configure ? configure->maxLevel : Configure::kMaxLevelSetting);
  // Clamped values alone cause no write here; they reach the file with the next Save.
  if (!clamped.empty()) {
    std::string what;
    for (const auto& change : clamped) what += (what.empty() ? "" : ", ") + change;
    Log::Warning("progress record " + path.string() + ": values out of range brought back (" +
                 what + ")");
  }
  // Set aside because FromRecord replaces the list. With level 3 in memory and levels 1 and 2 in
  // the file, the result is 3, 1, 2, and lookups take the first match.
  std::vector<LevelStatistic> earlier = std::move(levelStatistics);
  FromRecord(read.record);
  earlier.insert(earlier.end(), levelStatistics.begin(), levelStatistics.end());
  levelStatistics = std::move(earlier);

  if (read.damaged()) {
    loadProblems_ = read.problems;
    std::string what;
    // Keeps the log line short: of 11 problems, 8 are spelled out and the rest become "3 more".
    // loadProblems_ keeps the full list.
    for (size_t k = 0; k < read.problems.size() && k < 8; ++k) {
      what += (k ? "; " : "") + read.problems[k];
    }
    if (read.problems.size() > 8) what += "; " + std::to_string(read.problems.size() - 8) + " more";
    const auto aside = platform::KeepAside(path);
    Log::Error("progress record " + path.string() + " is damaged (" + what + "); kept as " +
               (aside.empty() ? std::string("<could not move it>") : aside.string()) +
               ", continuing with what could be read");
    // Saves only once the damaged file has been moved; otherwise this write would replace the sole
    // copy of it.
    if (!aside.empty()) Save();
  }
  return read.text;
}

std::string GameData::PrepareGameData() {
  // Changes the field itself and not just the text, so GetOpendedLevel returns 1 afterwards too.
  if (openedLevel == 0) openedLevel = 1;
  return ToRecord().ToJson();
}

bool GameData::SaveGameData(const std::string& jsonString) {
  // Nothing resets this flag, so saving stays off for the life of this object, even after a later
  // load that succeeds.
  if (fileUnreadable_) {
    Log::Error("progress not saved: " + FilePath().string() +
               " could not be read at start and is left as it is");
    return false;
  }
  return file_.Write(FilePath(), ProgressRecord::FileBytesOf(jsonString));
}

bool GameData::Save() {
  return SaveGameData(PrepareGameData());
}

void GameData::SaveOpendedLevel(int level) {
  // The opened level never goes down here, and an equal level causes no write.
  if (level <= openedLevel) return;
  openedLevel = level;
  Save();
}

int GameData::GetLevelScore(int level) const {
  // A level without an entry scores 0, the same as one played for 0 points.
  for (const auto& entry : levelStatistics) {
    if (entry.level_number == level) return entry.level_score;
  }
  return 0;
}

int GameData::GetLevelStar(int level) const {
  for (const auto& entry : levelStatistics) {
    if (entry.level_number == level) return entry.level_star;
  }
  return 0;
}

namespace {

// Score and stars are raised independently: a stored 1200 points with 2 stars and a new 1000
// points with 3 stars become 1200 with 3.
void KeepBest(std::vector<LevelStatistic>& statistics, int level, int score, int star) {
  for (auto& entry : statistics) {
    if (entry.level_number != level) continue;
    if (entry.level_score < score) entry.level_score = score;
    if (entry.level_star < star) entry.level_star = star;
    return;
  }
  statistics.push_back({level, score, star});
}

}  // namespace

void GameData::SaveLevelStatistics(int level, int score, int star) {
  KeepBest(levelStatistics, level, score, star);
  Save();
}

void GameData::SaveLevelWin(int level, int score, int star, int lastLevel, int bonusCoins) {
  KeepBest(levelStatistics, level, score, star);
  // With level 7 the highest opened, winning 7 opens 8, while replaying 5 changes nothing. Winning
  // lastLevel opens no further level.
  if (openedLevel == level && openedLevel < lastLevel) openedLevel = level + 1;
  playerCoin += bonusCoins;
  Save();
}

// Takes the new balance, not a change, so callers add to playerCoin themselves. No range check
// happens here; clamping is done on load.
void GameData::SavePlayerCoin(int coin) {
  playerCoin = coin;
  Save();
}

// The booster setters below likewise take the new stock and not a difference.
void GameData::SaveBeginFiveMoves(int number) {
  beginFiveMoves = number;
  Save();
}
void GameData::SaveBeginRainbow(int number) {
  beginRainbow = number;
  Save();
}
void GameData::SaveBeginBombBreaker(int number) {
  beginBombBreaker = number;
  Save();
}
// The result of Save is dropped, here as in the other setters: after a failed write the new stock
// stays in memory, and the next successful Save stores it, since each one writes the whole record.
void GameData::SaveSingleBreaker(int number) {
  singleBreaker = number;
  Save();
}
void GameData::SaveRowBreaker(int number) {
  rowBreaker = number;
  Save();
}
void GameData::SaveColumnBreaker(int number) {
  columnBreaker = number;
  Save();
}
void GameData::SaveRainbowBreaker(int number) {
  rainbowBreaker = number;
  Save();
}
void GameData::SaveOvenBreaker(int number) {
  ovenBreaker = number;
  Save();
}
