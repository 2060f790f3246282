/*
 * Checks the saved form of a progress record in both directions: a record becomes JSON, the JSON
 * is wrapped as a serialized string, and the bytes are read back. Known() supplies a filled record
 * that the tests compare whole or change in a few members. The reading tests take their bytes from
 * ToFileBytes() or wrap hand-written JSON with EncodeNrbfString(), then look at the recovered
 * record and the list of problems. Damaged input must still give a usable record, with the
 * fallback filling in what could not be read.
 */
#include "progress/progress_record.h"

#include <gtest/gtest.h>

#include "progress/nrbf_string.h"

namespace {

// The breaker and begin counts run from 1 to 8 without a repeat, so two of them swapped in writing
// would change the JSON. A new value here also needs the golden text, and perhaps its length,
// changed.
ProgressRecord Known() {
  ProgressRecord record;
  record.playerCoin = 150;
  record.openedLevel = 3;
  record.singleBreaker = 1;
  record.rowBreaker = 2;
  record.columnBreaker = 3;
  record.rainbowBreaker = 4;
  record.ovenBreaker = 5;
  record.beginFiveMoves = 6;
  record.beginRainbow = 7;
  record.beginBombBreaker = 8;
  record.levelStatistics = {{1, 2500, 3}, {2, 900, 1}};
  return record;
}

TEST(ProgressRecord, GoldenCookieDatBytes) {
  const std::string json =
      R"({"player_coin":150,"opened_level":3,"single_breaker":1,"row_breaker":2,)"
      R"("column_breaker":3,"rainbow_breaker":4,"oven_breaker":5,"begin_five_moves":6,)"
      R"("begin_rainbow":7,"begin_bomb_breaker":8,"level_statistics":[)"
      R"({"level_number":1,"level_score":2500,"level_star":3},)"
      R"({"level_number":2,"level_score":900,"level_star":1}]})";
  ASSERT_EQ(Known().ToJson(), json);
  ASSERT_EQ(json.size(), 315u);  // two 7-bit groups: 315 = 0x13B -> 0xBB 0x02
  // The explicit 24 is needed because the literal holds zero bytes; without it the string would
  // end at the first one and come out empty. The last two bytes carry the JSON length, low seven
  // bits first: 315 = 2 * 128 + 59, and 59 with the continuation bit is 0xBB.
  std::string expected(
      "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
      "\x06\x01\x00\x00\x00\xBB\x02",
      24);
  expected += json;
  expected += '\x0B';
  EXPECT_EQ(Known().ToFileBytes(), expected);
}

TEST(ProgressRecord, RoundTripsThroughTheFileForm) {
  ProgressReadResult read = ReadProgressRecord(Known().ToFileBytes(), ProgressRecord{});
  EXPECT_FALSE(read.damaged());
  EXPECT_EQ(read.record, Known());
}

TEST(ProgressRecord, ReadsAnyOrderWhitespaceAndTextNumbers) {
  const std::string json = R"({ "level_statistics" : [ { "level_star": 2, "level_number": "4",
      "level_score": 10 } ], "begin_bomb_breaker": 0, "begin_rainbow": 0, "begin_five_moves": 0,
      "oven_breaker": 0, "rainbow_breaker": 0, "column_breaker": 0, "row_breaker": 0,
      "single_breaker": 0, "opened_level": " 5 ", "player_coin": "-20" })";
  // Numbers held as text are accepted with spaces around them, so " 5 " reads as 5. The -20 coins
  // come back unchanged because reading does not bring coins into range; Clamp() does.
  ProgressReadResult read = ReadProgressRecord(EncodeNrbfString(json), ProgressRecord{});
  EXPECT_FALSE(read.damaged()) << read.problems.front();
  EXPECT_EQ(read.record.playerCoin, -20);
  EXPECT_EQ(read.record.openedLevel, 5);
  ASSERT_EQ(read.record.levelStatistics.size(), 1u);
  EXPECT_EQ(read.record.levelStatistics[0], (LevelStatistic{4, 10, 2}));
}

TEST(ProgressRecord, OpenedLevelBelowOneReadsAsOne) {
  // A level below one is raised without being reported as damage, and 1 itself is the boundary
  // that stays as it is.
  for (int stored : {0, -7, 1}) {
    ProgressRecord record = Known();
    record.openedLevel = stored;
    ProgressReadResult read = ReadProgressRecord(record.ToFileBytes(), ProgressRecord{});
    EXPECT_FALSE(read.damaged());
    EXPECT_EQ(read.record.openedLevel, 1) << stored;
  }
}

TEST(ProgressRecord, DamageKeepsWhatCanBeRead) {
  // No case below contains 99 or 42, so finding them in the result proves the member came from the
  // fallback and not from the bytes.
  ProgressRecord fallback;
  fallback.playerCoin = 99;
  fallback.rowBreaker = 42;
  struct Case {
    std::string bytes;
    const char* problem;  // a fragment of the first problem
    int coins;            // expected playerCoin after recovery
    int rowBreaker;
    size_t levels;
  };
  // Only the first problem is compared, so the order of reporting matters. In the flipped-byte
  // case the coins read as 5, row_breaker has lost its closing quote and stays 42, and of the two
  // entries only the complete first one is kept. 3000000000 is above the 32-bit limit of
  // 2147483647, so the coins stay 99.
  const Case cases[] = {
      {"", "not a serialized string", 99, 42, 0},
      {"\x00garbage", "not a serialized string", 99, 42, 0},
      {EncodeNrbfString("not json"), "not valid JSON", 99, 42, 0},
      // A flipped byte breaks the text; every member and entry that reads on its own is kept.
      {EncodeNrbfString(R"({"player_coin":5,"opened_level":3,"row_breaker:7,"level_statistics":)"
                        R"([{"level_number":1,"level_score":9,"level_star":2},{"level_n)"),
       "not valid JSON", 5, 42, 1},
      {EncodeNrbfString(R"({"player_coin":6,"unused":)" + std::string(100000, '[') +
                        std::string(100000, ']') + R"(,"level_statistics":[]})"),
       "nested deeper than 64 levels", 6, 42, 0},
      {EncodeNrbfString(R"({"player_coin":)" + std::string(100000, '[') + std::string(100000, ']') +
                        R"(,"row_breaker":3,"level_statistics":[]})"),
       "nested deeper than 64 levels", 99, 3, 0},
      {EncodeNrbfString(R"({"player_coin":{"a":[1]},"level_statistics":[]})"),
       "\"player_coin\" is not a 32-bit integer: an object", 99, 42, 0},
      {EncodeNrbfString("[1,2]"), "not an object", 99, 42, 0},
      {EncodeNrbfString(R"({"player_coin":5,"level_statistics":[]})"),
       "\"opened_level\" is missing", 5, 42, 0},
      {EncodeNrbfString(R"({"player_coin":1.5,"row_breaker":true,"level_statistics":[]})"),
       "\"player_coin\" is not a 32-bit integer", 99, 42, 0},
      {EncodeNrbfString(R"({"player_coin":3000000000})"), "\"player_coin\" is not a 32-bit", 99, 42,
       0},
      {EncodeNrbfString(R"({"player_coin":7,"level_statistics":[5,{"level_score":3},)"
                        R"({"level_number":2,"level_star":"x"}]})"),
       "\"opened_level\" is missing", 7, 42, 1},
      {R"({"player_coin":8,"level_statistics":[]})", "plain text", 8, 42, 0},
      {Known().ToFileBytes() + "trailing", "follow the message end record", 150, 2, 2},
  };
  for (const auto& c : cases) {
    ProgressReadResult read = ReadProgressRecord(c.bytes, fallback);
    ASSERT_TRUE(read.damaged()) << testing::PrintToString(c.bytes);
    EXPECT_NE(read.problems.front().find(c.problem), std::string::npos) << read.problems.front();
    EXPECT_EQ(read.record.playerCoin, c.coins) << testing::PrintToString(c.bytes);
    EXPECT_EQ(read.record.rowBreaker, c.rowBreaker);
    EXPECT_EQ(read.record.levelStatistics.size(), c.levels);
    EXPECT_GE(read.record.openedLevel, 1);
  }
}

TEST(ProgressRecord, ALongValueIsEchoedShort) {
  const std::string huge(1000000, '9');
  ProgressReadResult read = ReadProgressRecord(
      EncodeNrbfString(R"({"player_coin":")" + huge + R"(","level_statistics":[]})"),
      ProgressRecord{});
  ASSERT_TRUE(read.damaged());
  for (const auto& problem : read.problems) EXPECT_LT(problem.size(), 200u) << problem;
}

TEST(ProgressRecord, ClampBringsEveryMemberIntoItsRange) {
  ProgressRecord record = Known();
  record.openedLevel = 800000000;
  record.playerCoin = 2000000000;
  record.ovenBreaker = -1;
  record.levelStatistics = {{1, -5, 4}, {2, 900, -1}};
  // Six changes: opened level to the given 100, coins to the maximum, oven breaker to 0, and in
  // the entries score -5 to 0, star 4 to 3 and star -1 to 0.
  const auto changed = record.Clamp(100);
  EXPECT_EQ(changed.size(), 6u);
  EXPECT_EQ(record.openedLevel, 100);
  EXPECT_EQ(record.playerCoin, ProgressRecord::kMaxCoins);
  EXPECT_EQ(record.ovenBreaker, 0);
  EXPECT_EQ(record.levelStatistics[0], (LevelStatistic{1, 0, 3}));
  EXPECT_EQ(record.levelStatistics[1], (LevelStatistic{2, 900, 0}));
  ProgressRecord sound = Known();
  EXPECT_TRUE(sound.Clamp(100).empty());
  EXPECT_EQ(sound, Known());
}

TEST(ProgressRecord, BadLevelEntryMembersReadAsZeroAndEntriesWithoutANumberGo) {
  ProgressRecord record = Known();
  std::string json = record.ToJson();
  // 17 is the length of the text being replaced, quotes included. Only the second entry scores
  // 900, so it keeps number 2 and star 1 while its unreadable score becomes 0, at the cost of one
  // reported problem.
  json.replace(json.find("\"level_score\":900"), 17, "\"level_score\":\"lots\"");
  ProgressReadResult read = ReadProgressRecord(EncodeNrbfString(json), ProgressRecord{});
  ASSERT_EQ(read.record.levelStatistics.size(), 2u);
  EXPECT_EQ(read.record.levelStatistics[1], (LevelStatistic{2, 0, 1}));
  EXPECT_EQ(read.problems.size(), 1u);
}

}  // namespace
