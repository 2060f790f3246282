/*
 * Checks the player's progress record from file to memory and back. Tests either change a GameData
 * through its save methods or write the file's bytes themselves, then create a GameData, which
 * loads the file and becomes the shared instance. Destroying it and creating another stands for a
 * restart, so what the second one returns must have come from disk. The later tests cover files
 * that are damaged, out of range or impossible to read, each of which is treated differently.
 */
#include "progress/game_data.h"

#include <sys/stat.h>

#include "board/configure.h"
#include "map/map_scene.h"

#include "progress/initial_player_prefs.h"
#include "progress/nrbf_string.h"
#include "progress/progress_test_support.h"

namespace {

using platform::Log;

class GameDataTest : public ProgressTest {};

TEST_F(GameDataTest, FreshInstallWritesTheInitialRecordAtOnce) {
  GameData* data = CreateGameData();
  ASSERT_EQ(GameData::instance(), data);
  EXPECT_TRUE(Log::Contains("Game Data not found."));
  ProgressReadResult read = ReadProgressRecord(RecordBytes(), ProgressRecord{});
  EXPECT_FALSE(read.damaged());
  EXPECT_EQ(read.record.openedLevel, 1);
  EXPECT_TRUE(read.record.levelStatistics.empty());
  EXPECT_EQ(read.record.playerCoin, 300);  // from the progress settings
  EXPECT_EQ(read.record.singleBreaker, 2);
  EXPECT_EQ(read.record.beginRainbow, 4);
  // A player without finished levels gets an empty list in the file, not a missing member, which
  // would count as damage on the next load.
  EXPECT_NE(RecordBytes().find("\"level_statistics\":[]"), std::string::npos);
}

TEST_F(GameDataTest, ChangesSurviveARestart) {
  GameData* data = CreateGameData();
  data->SavePlayerCoin(77);
  data->SaveOpendedLevel(4);
  data->SaveLevelStatistics(1, 1200, 2);
  data->SaveRowBreaker(9);
  data->SaveBeginBombBreaker(3);
  // The first object has to go before the next is created, or the new one would be the duplicate
  // and would not become the instance.
  DestroyGameData();
  GameData* again = CreateGameData();
  EXPECT_EQ(again->GetPlayerCoin(), 77);
  EXPECT_EQ(again->GetOpendedLevel(), 4);
  EXPECT_EQ(again->GetLevelScore(1), 1200);
  EXPECT_EQ(again->GetLevelStar(1), 2);
  EXPECT_EQ(again->GetRowBreaker(), 9);
  EXPECT_EQ(again->GetBeginBombBreaker(), 3);
  EXPECT_FALSE(Log::Contains("damaged"));
}

// Each write renames a new file into place, so an unchanged inode is a save that wrote nothing.
TEST_F(GameDataTest, ASaveOfTheSameRecordWritesNothingAndAChangeSurvivesARestart) {
  const auto inode = [this] {
    struct stat info {};
    // A missing file gives 0, so it differs from the number of a written one.
    return ::stat(RecordPath().c_str(), &info) == 0 ? info.st_ino : 0;
  };
  GameData* data = CreateGameData();
  data->SavePlayerCoin(77);
  const auto written = inode();
  data->SavePlayerCoin(77);
  EXPECT_EQ(inode(), written);
  // Zero score and zero stars still add an entry for level 3, so the record differs from the
  // stored one and is written.
  data->SaveLevelStatistics(3, 0, 0);
  const auto afterNewLevel = inode();
  EXPECT_NE(afterNewLevel, written);
  data->SaveLevelStatistics(3, 0, 0);  // no better score or stars: the same record
  EXPECT_EQ(inode(), afterNewLevel);
  data->SavePlayerCoin(78);
  EXPECT_NE(inode(), afterNewLevel);
  DestroyGameData();
  GameData* again = CreateGameData();
  EXPECT_EQ(again->GetPlayerCoin(), 78);
  EXPECT_EQ(again->levelStatistics.size(), 1u);
}

TEST_F(GameDataTest, ASecondRecordDestroysItself) {
  GameData* first = CreateGameData();
  first->SavePlayerCoin(5);
  GameData* second = CreateGameData();
  // The duplicate is gone only after a frame, so the objects are counted after this step.
  app_->Step();
  EXPECT_EQ(GameData::instance(), first);
  EXPECT_EQ(first->GetPlayerCoin(), 5);
  (void)second;
  EXPECT_EQ(platform::GameObject::FindAll("GameData").size(), 1u);
}

TEST_F(GameDataTest, StoredOpenedLevelBelowOneLoadsAsOne) {
  for (int stored : {0, -3}) {
    // The low value goes into the file directly, because SaveOpendedLevel does not lower the
    // level.
    ProgressRecord record = ProgressRecord::Initial();
    record.openedLevel = stored;
    WriteRecord(record.ToFileBytes());
    GameData* data = CreateGameData();
    EXPECT_EQ(data->GetOpendedLevel(), 1);
    DestroyGameData();
  }
}

TEST_F(GameDataTest, OpenedLevelNeverGoesDownAndANoChangeWritesNothing) {
  GameData* data = CreateGameData();
  data->SaveOpendedLevel(5);
  // With the file removed, any write by the next two calls would bring it back; 5 equals the
  // opened level and 2 is below it.
  std::filesystem::remove(RecordPath());
  data->SaveOpendedLevel(5);
  data->SaveOpendedLevel(2);
  EXPECT_EQ(data->GetOpendedLevel(), 5);
  EXPECT_FALSE(std::filesystem::exists(RecordPath()));
}

// Score and stars each keep their own maximum: 1000 with 1 star, then 800 with 3, gives 1000 and
// 3; then 5000 with 2 gives 5000 and 3. A level that was never played reads as 0 for both.
TEST_F(GameDataTest, BestScoreAndBestStarsAreKeptIndependently) {
  GameData* data = CreateGameData();
  data->SaveLevelStatistics(3, 1000, 1);
  data->SaveLevelStatistics(3, 800, 3);  // lower score, more stars
  EXPECT_EQ(data->GetLevelScore(3), 1000);
  EXPECT_EQ(data->GetLevelStar(3), 3);
  data->SaveLevelStatistics(3, 5000, 2);  // higher score, fewer stars
  EXPECT_EQ(data->GetLevelScore(3), 5000);
  EXPECT_EQ(data->GetLevelStar(3), 3);
  data->SaveLevelStatistics(4, 10, 1);
  ASSERT_EQ(data->levelStatistics.size(), 2u);  // one entry per level, in first-played order
  EXPECT_EQ(data->levelStatistics[0].level_number, 3);
  EXPECT_EQ(data->levelStatistics[1].level_number, 4);
  EXPECT_EQ(data->GetLevelStar(9), 0);
  EXPECT_EQ(data->GetLevelScore(9), 0);
  // A replay that improves nothing still saves.
  std::filesystem::remove(RecordPath());
  // Level 4 keeps its 10 points and 1 star, so the record is unchanged, yet with its file gone it
  // is written again. SaveOpendedLevel differs: it does not save at all when the level does not
  // rise.
  data->SaveLevelStatistics(4, 1, 0);
  EXPECT_TRUE(std::filesystem::exists(RecordPath()));
}

TEST_F(GameDataTest, DamagedRecordIsKeptAsideAndTheReadableMembersAreSaved) {
  // The container and the JSON are sound, but one member has the wrong type and the boosters are
  // missing. Each member is judged alone: the coins and level 1's result are kept, and the others
  // take their initial values.
  const std::string damaged = EncodeNrbfString(
      R"({"player_coin":640,"opened_level":"seven","level_statistics":[{"level_number":1,)"
      R"("level_score":50,"level_star":2}]})");
  WriteRecord(damaged);
  GameData* data = CreateGameData();
  EXPECT_EQ(data->GetPlayerCoin(), 640);
  EXPECT_EQ(data->GetOpendedLevel(), 1);
  EXPECT_EQ(data->GetSingleBreaker(), 2);  // missing: the initial value
  EXPECT_EQ(data->GetLevelStar(1), 2);
  EXPECT_FALSE(data->loadProblems().empty());
  EXPECT_TRUE(Log::Contains("\"opened_level\" is not a 32-bit integer"));
  // The copy holds the original bytes, not the recovered record, so nothing the player had is lost
  // by the repair.
  EXPECT_EQ(platform::ReadFile(RecordPath().string() + ".damaged"), damaged);
  // The recovered record is already the file: a restart reads it without complaint.
  DestroyGameData();
  Log::Clear();
  GameData* again = CreateGameData();
  EXPECT_EQ(again->GetPlayerCoin(), 640);
  EXPECT_TRUE(again->loadProblems().empty());
  // A second copy under this name would mean that the restart had found damage again.
  EXPECT_FALSE(std::filesystem::exists(RecordPath().string() + ".damaged-2"));
}

// Here no member can be recovered, so all start from the initial values. The old file is still
// kept aside, and a sound record takes its place during the load.
TEST_F(GameDataTest, UnreadableRecordStartsFromTheInitialValues) {
  WriteRecord("\x13\x37 not a record");
  GameData* data = CreateGameData();
  EXPECT_EQ(data->GetPlayerCoin(), 300);
  EXPECT_EQ(data->GetOpendedLevel(), 1);
  EXPECT_TRUE(Log::Contains("is damaged"));
  EXPECT_TRUE(std::filesystem::exists(RecordPath().string() + ".damaged"));
  EXPECT_FALSE(ReadProgressRecord(RecordBytes(), ProgressRecord{}).damaged());
}

// A record whose values are valid 32-bit integers but out of range used to freeze the map at
// every start; now it loads brought into range and the map's star total is counted at once.
TEST_F(GameDataTest, OutOfRangeValuesAreBroughtBackAndTheMapCountsItsStars) {
  // The opened level is limited by maxLevel, so Configure has to exist before the record is
  // loaded.
  platform::GameObject::Create("Configure")->AddComponent<Configure>()->maxLevel = 100;
  ProgressRecord record = ProgressRecord::Initial();
  record.openedLevel = 2147483647;
  record.playerCoin = -5;
  record.rowBreaker = 2147483647;
  // Level 1 is valid. Level 2 has its score raised to 0 and its stars cut to 3. The last two
  // entries name levels outside 1 to 100 and add nothing, so the total is 3 + 3 = 6 out of 100 * 3
  // = 300.
  record.levelStatistics = {{1, 500, 3}, {2, -9, 7}, {2147483647, 10, 3}, {-4, 10, 3}};
  WriteRecord(record.ToFileBytes());
  GameData* data = CreateGameData();
  EXPECT_EQ(data->GetOpendedLevel(), 100);
  EXPECT_EQ(data->GetPlayerCoin(), 0);
  EXPECT_EQ(data->GetRowBreaker(), ProgressRecord::kMaxStock);
  EXPECT_EQ(data->GetLevelStar(2), 3);
  EXPECT_EQ(data->GetLevelScore(2), 0);
  EXPECT_TRUE(Log::Contains("\"opened_level\" 2147483647 -> 100"));
  EXPECT_EQ(MapScene::StarTotalText(), "6/300");
  ASSERT_TRUE(data->Save());
  EXPECT_EQ(ReadProgressRecord(RecordBytes(), ProgressRecord{}).record.openedLevel, 100);
}

// A record that exists but cannot be read is not damage: nothing is moved aside or written over.
TEST_F(GameDataTest, AnUnreadableRecordIsLeftAsItIs) {
  // Both kinds exist at the record's path without being regular files. Opening a pipe that has no
  // writer normally blocks, so that case also shows that the load does not hang.
  for (const char* kind : {"folder", "pipe"}) {
    std::filesystem::remove_all(RecordPath());
    if (std::string(kind) == "folder") {
      std::filesystem::create_directory(RecordPath());
    } else {
      ASSERT_EQ(::mkfifo(RecordPath().c_str(), 0644), 0);
    }
    Log::Clear();
    GameData* data = CreateGameData();
    EXPECT_TRUE(Log::Contains("cannot be read")) << kind;
    EXPECT_FALSE(Log::Contains("damaged")) << kind;
    // The changed coins give Save something to write; it has to report failure and leave what
    // stands at the path.
    data->playerCoin = 12;
    EXPECT_FALSE(data->Save()) << kind;
    EXPECT_FALSE(std::filesystem::is_regular_file(RecordPath())) << kind;
    EXPECT_FALSE(std::filesystem::exists(RecordPath().string() + ".damaged")) << kind;
    DestroyGameData();
  }
  std::filesystem::remove_all(RecordPath());
}

// The level is corrected in the object as well as in the returned text, so memory and file agree.
TEST_F(GameDataTest, PrepareRaisesOpenedLevelFromZero) {
  GameData* data = CreateGameData();
  data->openedLevel = 0;
  EXPECT_NE(data->PrepareGameData().find("\"opened_level\":1"), std::string::npos);
  EXPECT_EQ(data->openedLevel, 1);
}

TEST_F(GameDataTest, InitialPlayerPrefsSwitchesSoundOnOnlyWhenMissing) {
  // A stored 0 is the player's own choice and stays; sound_on has no stored value, so it becomes
  // 1.
  platform::EnginePrefs::SetInt("music_on", 0);
  InitialPlayerPrefs::Apply();
  EXPECT_EQ(platform::EnginePrefs::GetInt("music_on"), 0);
  EXPECT_EQ(platform::EnginePrefs::GetInt("sound_on"), 1);
  platform::EnginePrefs::Reload();
  EXPECT_EQ(platform::EnginePrefs::GetInt("sound_on"), 1);  // saved
}

}  // namespace
