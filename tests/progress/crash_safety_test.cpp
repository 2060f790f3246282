// Kills a saving process with SIGKILL at hundreds of moments and checks, after every kill, that the
// files load cleanly and hold either the last content whose save had returned or the one after it.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/orvex_settings.h"
#include "framework/storage/player_prefs.h"
#include "platform/atomic_file.h"
#include "platform/engine_prefs.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "progress/game_data.h"
#include "progress/progress_record.h"
#include "progress/progress_settings.h"

namespace {

constexpr int kKillPoints = 300;

class CrashSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sugarfall-crash-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    ::setenv("SUGARFALL_DATA_DIR", dir_.c_str(), 1);
    ::setenv("SUGARFALL_DEVICE_ID", "crash-test-device", 1);
    platform::Paths::Refresh();
    platform::Device::SetDevelopmentBuild(false);
    Orvex::OrvexSettings settings;
    settings.playerPrefsKeyPrefix = "Tst4";
    Orvex::OrvexSettings::SetInstance(settings);
    ProgressSettings::SetInstance(ProgressSettings{});
    platform::EnginePrefs::Reload();
    Pellow::PlayerPrefs::Reload();
    platform::Log::SetEchoLevel(platform::LogLevel::Error);
    platform::Log::Clear();
  }
  void TearDown() override {
    Pellow::PlayerPrefs::Reload();
    platform::EnginePrefs::Reload();
    platform::Log::SetEchoLevel(platform::LogLevel::Info);
    ProgressSettings::ResetInstance();
    Orvex::OrvexSettings::ResetInstance();  // later tests of this process read the shipped ones
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  struct Outcome {
    int lastAcknowledged;  // the last value whose save had returned; first - 1 when none
    bool temporaryLeft;    // a temporary file was left: the kill came in the middle of a write
  };

  // Runs save(first), save(first + 1), ... in a child, reporting each value after its save
  // returned, and kills it after delayMicroseconds.
  template <typename Save>
  Outcome KillWhileSaving(int first, int delayMicroseconds, Save save) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      for (int value = first;; ++value) {
        save(value);
        if (::write(pipeEnds[1], &value, sizeof value) != sizeof value) ::_exit(3);
      }
    }
    ::close(pipeEnds[1]);
    ::usleep(static_cast<useconds_t>(delayMicroseconds));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";
    Outcome outcome{first - 1, false};
    int value;
    while (::read(pipeEnds[0], &value, sizeof value) == sizeof value)
      outcome.lastAcknowledged = value;
    ::close(pipeEnds[0]);
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      if (entry.path().filename().string().find(".tmp-") != std::string::npos) {
        outcome.temporaryLeft = true;
        std::filesystem::remove(entry.path());  // the next save truncates it anyway
      }
    }
    return outcome;
  }

  // Delays spread over the child's start-up and many saves, the same on every run.
  static int Delay(int killPoint) { return 200 + (killPoint * 7919) % 6000; }

  std::filesystem::path dir_;
};

// A record whose size changes with the value, so a torn write could not pass for a whole one.
void SaveRecord(int value) {
  GameData data;
  data.playerCoin = value;
  data.openedLevel = 1 + value % 40;
  for (int level = 1; level <= value % 9; ++level) {
    data.levelStatistics.push_back({level, value * 10 + level, level % 4});
  }
  if (!data.Save()) ::_exit(4);
}

TEST_F(CrashSafetyTest, ProgressRecordIsOldOrNewAfterEveryKill) {
  SaveRecord(0);
  int current = 0, midWrite = 0;
  for (int point = 0; point < kKillPoints; ++point) {
    Outcome outcome = KillWhileSaving(current + 1, Delay(point), SaveRecord);
    auto bytes = platform::ReadFile(dir_ / "cookie.dat");
    ASSERT_TRUE(bytes) << "no record after kill point " << point;
    ProgressReadResult read = ReadProgressRecord(*bytes, ProgressRecord{});
    ASSERT_FALSE(read.damaged()) << "kill point " << point << ": " << read.problems.front();
    const int found = read.record.playerCoin;
    ASSERT_TRUE(found == outcome.lastAcknowledged || found == outcome.lastAcknowledged + 1)
        << "kill point " << point << ": found " << found << ", last finished save "
        << outcome.lastAcknowledged;
    ASSERT_EQ(read.record.levelStatistics.size(), static_cast<size_t>(found % 9));
    ASSERT_EQ(read.record.openedLevel, 1 + found % 40);
    midWrite += outcome.temporaryLeft;
    current = found;
  }
  std::printf("progress record: %d kill points, %d during a write, %d saves reached\n", kKillPoints,
              midWrite, current);
  EXPECT_GT(midWrite, 0) << "no kill landed inside a write; the delays need another spread";
}

// The harness has teeth: the same kills against a writer that truncates the file in place find a
// torn or empty record.
TEST_F(CrashSafetyTest, HarnessCatchesAWriteInPlace) {
  auto writeInPlace = [](int value) {
    ProgressRecord record;
    record.playerCoin = value;
    record.levelStatistics.resize(static_cast<size_t>(value % 9));
    const std::string bytes = record.ToFileBytes();
    int fd = ::open((platform::Paths::PersistentDataPath() / "cookie.dat").c_str(),
                    O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (char c : bytes) {  // one byte at a time widens the window a kill can hit
      if (::write(fd, &c, 1) != 1) ::_exit(5);
    }
    ::close(fd);
  };
  writeInPlace(0);
  int torn = 0;
  for (int point = 0; point < kKillPoints && torn == 0; ++point) {
    KillWhileSaving(1, Delay(point), writeInPlace);
    auto bytes = platform::ReadFile(dir_ / "cookie.dat");
    torn += !bytes || ReadProgressRecord(*bytes, ProgressRecord{}).damaged();
  }
  EXPECT_GT(torn, 0);
}

std::string Payload(int value) {
  return std::string(static_cast<size_t>(value % 97), ';') + ":x\\";
}

// Alternates plain and enciphered files, so kills also land between writing one file of the pair
// and deleting the other.
void SavePrefs(int value) {
  Pellow::PlayerPrefs::SetInt("counter", value);
  Pellow::PlayerPrefs::SetString("payload " + std::to_string(value % 5), Payload(value));
  Pellow::PlayerPrefs::EnableEncryption(value % 3 == 0);
  Pellow::PlayerPrefs::Flush();
}

TEST_F(CrashSafetyTest, PreferencesAreOldOrNewAfterEveryKill) {
  SavePrefs(0);
  int current = 0, midWrite = 0;
  for (int point = 0; point < kKillPoints; ++point) {
    Outcome outcome =
        KillWhileSaving(current + 1, Delay(point), [](int value) { SavePrefs(value); });
    platform::Log::Clear();
    platform::EnginePrefs::Reload();
    Pellow::PlayerPrefs::Reload();
    const int found = Pellow::PlayerPrefs::GetInt("counter");
    ASSERT_FALSE(platform::Log::Contains("corrupted")) << "kill point " << point;
    ASSERT_FALSE(platform::Log::Contains("damaged")) << "kill point " << point;
    ASSERT_TRUE(found == outcome.lastAcknowledged || found == outcome.lastAcknowledged + 1)
        << "kill point " << point << ": found " << found << ", last finished save "
        << outcome.lastAcknowledged;
    ASSERT_EQ(Pellow::PlayerPrefs::GetString("payload " + std::to_string(found % 5)),
              Payload(found))
        << "kill point " << point;
    midWrite += outcome.temporaryLeft;
    current = found;
  }
  std::printf("preferences: %d kill points, %d during a write, %d flushes reached\n", kKillPoints,
              midWrite, current);
  EXPECT_GT(midWrite, 0) << "no kill landed inside a write; the delays need another spread";
}

}  // namespace
