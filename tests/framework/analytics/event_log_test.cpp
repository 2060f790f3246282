/*
 * Tests the analytics event log, first through the started facade and then on the log file class
 * alone. Events go in as text, reach the file when a frame ends, on a flush or when the log is
 * destroyed, and are read back line by line. The file tests cover what must survive a torn last
 * line, a process killed while writing, and rotation at a size limit.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics_test_support.h"
#include "framework/analytics/event_log_file.h"
#include "framework/analytics/local_file_analytics_controller.h"
#include "platform/atomic_file.h"

using Orvex::EventLogFile;

namespace {

// A last piece without a newline still counts as a line, so a torn tail shows up here. A file that
// can't be opened gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Parsing with exceptions off turns broken text into a discarded value, so torn lines can be
// counted instead of ending the test.
bool IsEvent(const std::string& line) {
  const auto parsed = nlohmann::json::parse(line, nullptr, false);
  return !parsed.is_discarded() && parsed.is_object() && parsed.contains("event");
}

TEST_F(AnalyticsTest, EveryEventIsOneLineOfJsonInTheDataFolder) {
  Orvex::OrvexSettings settings = Settings();
  // Replaces the provider that adds no controller with the one that writes the file.
  settings.analyticsProviders = {Orvex::AnalyticsProviders::LocalFile};
  settings.analyticsSettings->coinsAdded = true;
  StartFacade(settings);
  app_->Advance(0.5);
  Orvex::AnalyticsManager::TrackObtainedCoins("Wheel", 30);
  // The byte 0xFF can't occur in UTF-8, so this name can't be written to JSON as it stands.
  Orvex::AnalyticsManager::TrackBase("Odd \xff name");
  const auto path = dir_ / "analytics.jsonl";
  EXPECT_FALSE(std::filesystem::exists(path)) << "written at the end of the frame";
  app_->Step();
  const auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 2u);
  const auto coins = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(coins["event"], "Coins_Added");
  EXPECT_EQ(coins["params"], nlohmann::json({{"origin", "Wheel"}, {"coins", 30}}));
  // Milliseconds of the clock's half second, then the zone.
  const std::string time = coins["time"].get<std::string>();
  // The fixed text fills indexes 0 to 20, the two open millisecond digits are 21 and 22, and the
  // zone is 23. The size is tested first so that those indexes exist.
  EXPECT_TRUE(time.size() == 24 && time.starts_with("2026-01-01T09:00:00.5") &&
              std::isdigit(static_cast<unsigned char>(time[21])) &&
              std::isdigit(static_cast<unsigned char>(time[22])) && time[23] == 'Z')
      << time;
  const auto odd = nlohmann::json::parse(lines[1]);
  // An event sent without parameters still gets an empty object, so readers can rely on the
  // member.
  EXPECT_EQ(odd["params"], nlohmann::json::object());
  EXPECT_EQ(odd["event"], "Odd \xef\xbf\xbd name") << "broken text is replaced, not lost";
}

class EventLogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sugarfall-eventlog-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    path_ = dir_ / "analytics.jsonl";
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // Returns the text without a newline, as the log adds its own. Padding only makes the event
  // longer.
  static std::string Event(int n, size_t padding = 0) {
    return nlohmann::json(
               {{"event", "E"}, {"params", {{"n", n}, {"pad", std::string(padding, 'x')}}}})
        .dump();
  }
  std::filesystem::path dir_, path_;
};

TEST_F(EventLogFileTest, ATornLastLineStaysOneBadLineAndTheNextEventsAreWhole) {
  ASSERT_TRUE(platform::WriteFileAtomically(path_, Event(1) + "\n{\"event\":\"Sh"));
  {
    // Nothing flushes here, so the end of this scope must write both events before the file is
    // read.
    EventLogFile log(path_);
    log.Append(Event(2));
    log.Append(Event(3));
  }
  const auto lines = Lines(path_);
  // If event 2 were glued to the torn tail there would be three lines and event 2 would be lost.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(IsEvent(lines[0]));
  EXPECT_FALSE(IsEvent(lines[1]));
  EXPECT_EQ(lines[2], Event(2));
  EXPECT_EQ(lines[3], Event(3));
}

TEST_F(EventLogFileTest, KilledWhileAppendingEveryWrittenEventSurvivesWhole) {
  // Big appends, so some kills land inside a write. Run r numbers its events from r * 1000000.
  constexpr int kBatch = 200, kRuns = 30;
  // Each entry is the number after the last one reported. A run 2 that reported three batches
  // holds 2000600, so at least 600 of its events must be found.
  std::vector<int> acknowledged(kRuns);  // per run: the events before this one were written
  for (int run = 0; run < kRuns; ++run) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const int first = run * 1'000'000;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      // The limit is far beyond what the runs write, so no rotation moves events out of the file
      // being checked.
      EventLogFile log(path_, /*rotateBytes=*/1ull << 40);
      for (int n = first;; n += kBatch) {
        for (int k = 0; k < kBatch; ++k) log.Append(Event(n + k, 900));
        if (!log.Flush()) ::_exit(3);
        // Reported only after the flush succeeded, so the parent never counts an event that was
        // still in memory.
        const int done = n + kBatch;
        if (::write(pipeEnds[1], &done, sizeof done) != sizeof done) ::_exit(4);
      }
    }
    ::close(pipeEnds[1]);
    ::usleep(static_cast<useconds_t>(300 + (run * 7919) % 4000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that left by itself had a failed flush or pipe write, and its run would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    acknowledged[run] = first;
    // What the child sent stays in the pipe after its death. With both write ends closed the loop
    // ends at end of file, keeping the last number.
    for (int done; ::read(pipeEnds[0], &done, sizeof done) == sizeof done;) {
      acknowledged[run] = done;
    }
    ::close(pipeEnds[0]);
  }
  // Every line is an event or a torn one (at most one per kill); the events come in order and
  // each run's acknowledged ones are all there.
  int torn = 0;
  std::vector<int> seen;
  for (const std::string& line : Lines(path_)) {
    if (!IsEvent(line)) {
      ++torn;
      continue;
    }
    seen.push_back(nlohmann::json::parse(line)["params"]["n"].get<int>());
  }
  EXPECT_LE(torn, kRuns);
  // Strictly rising numbers also rule out duplicates, and give the searches below the sorted list
  // they need.
  for (size_t i = 1; i < seen.size(); ++i) ASSERT_LT(seen[i - 1], seen[i]) << "at line " << i;
  for (int run = 0; run < kRuns; ++run) {
    const int first = run * 1'000'000;
    const auto from = std::lower_bound(seen.begin(), seen.end(), first);
    const auto to = std::lower_bound(seen.begin(), seen.end(), first + 1'000'000);
    // More events than acknowledged are fine, since the kill can land after a flush but before its
    // report.
    ASSERT_GE(to - from, acknowledged[run] - first) << "run " << run << " lost written events";
  }
  std::printf("event log: %d kills, %d torn lines, %zu whole events\n", kRuns, torn, seen.size());
}

TEST_F(EventLogFileTest, APastTheLimitFileRotates) {
  {
    // Event 12 takes 40 characters and a newline, so forty events come to about 1600 bytes, too
    // much for one file of 1000.
    EventLogFile log(path_, /*rotateBytes=*/1000);
    for (int n = 0; n < 40; ++n) {
      log.Append(Event(n));
      log.Flush();
    }
  }
  const auto rotated = EventLogFile::RotatedPath(path_);
  EXPECT_EQ(rotated.filename(), "analytics.1.jsonl");
  ASSERT_TRUE(std::filesystem::exists(rotated));
  EXPECT_LE(std::filesystem::file_size(path_), 1000u);
  EXPECT_LE(std::filesystem::file_size(rotated), 1000u);
  const auto older = Lines(rotated), newer = Lines(path_);
  ASSERT_FALSE(newer.empty());
  EXPECT_EQ(newer.back(), Event(39));
  // The files must join without a gap: if the newer one holds 16 lines, events 24 to 39, the older
  // one must end with event 23.
  EXPECT_EQ(older.back(), Event(39 - static_cast<int>(newer.size())));
}

}  // namespace
