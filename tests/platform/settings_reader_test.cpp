// The settings reader's one policy: required unless defaulted, wrong types and ranges refused,
// misspelt members refused, every error naming the file and the member's full path.

#include "platform/settings_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using platform::Presence;
using platform::SettingsError;
using platform::SettingsReader;

// The initial values double as the defaults: a defaulted member that the text leaves out keeps
// what stands here.
struct Read {
  int count = 7;
  float seconds = 1;
  bool flag = false;
  std::string name = "kept";
  std::array<int, 3> triple{1, 2, 3};
  int depth = 0;
};

// A small settings file: "count" is required, everything else has a default.
Read ReadFile(const std::string& text) {
  // Malformed text and a top level that is not an object are refused here, before any member is
  // read.
  const nlohmann::json root = SettingsReader::ParseObject(text, "cfg/file.json");
  SettingsReader file(root, "cfg/file.json");
  Read read;
  file.Int("count", read.count, 0, 10, Presence::Required);
  file.Number("seconds", read.seconds, 0.01, 5, Presence::Defaulted);
  file.Bool("flag", read.flag, Presence::Defaulted);
  file.Text("name", read.name, Presence::Defaulted);
  // The {3, 3} is the least and greatest length, so exactly three entries are accepted, each from
  // 0 to 9.
  file.IntList("triple", read.triple, 0, 9, {3, 3}, Presence::Defaulted);
  // An absent "nested" skips the block, so "depth" is required only once its parent is present.
  if (auto nested = file.Object("nested", Presence::Defaulted)) {
    nested->Int("depth", read.depth, 0, 3, Presence::Required);
    nested->RefuseOthers();
  }
  // Comes after all the reads, because it takes no list: the members asked for so far are the ones
  // it can know.
  file.RefuseOthers();
  return read;
}

std::string ErrorOf(const std::string& text) {
  try {
    ReadFile(text);
  } catch (const SettingsError& error) {
    return error.message;
  }
  // No expected message occurs in this text, so a faulty input that is accepted by mistake fails
  // its case.
  return "(read)";
}

TEST(SettingsReader, DefaultedMembersKeepTheirValuesAndPresentOnesAreRead) {
  Read read = ReadFile(R"({"count": 3})");
  EXPECT_EQ(read.count, 3);
  EXPECT_FLOAT_EQ(read.seconds, 1);
  EXPECT_EQ(read.name, "kept");
  EXPECT_EQ(read.triple[2], 3);
  // Here "count" is 0, its lower limit, which shows that the range includes its ends.
  read = ReadFile(R"({"count": 0, "seconds": 0.5, "flag": true, "name": "n", "triple": [4, 5, 6],
                      "nested": {"depth": 2}})");
  EXPECT_FLOAT_EQ(read.seconds, 0.5f);
  EXPECT_TRUE(read.flag);
  EXPECT_EQ(read.name, "n");
  EXPECT_EQ(read.triple, (std::array<int, 3>{4, 5, 6}));
  EXPECT_EQ(read.depth, 2);
}

TEST(SettingsReader, EveryFaultNamesTheFileAndTheMember) {
  // The count of 18446744073709551615 is 2^64 - 1, too big for an int, and must be reported as out
  // of range. List entries are numbered from 0, so the 10 in [1, 2, 10] is entry 2.
  const std::pair<const char*, const char*> cases[] = {
      {"{", "cfg/file.json: not valid JSON"},
      {"[1]", "cfg/file.json: the top level is not an object"},
      {"{}", "cfg/file.json: \"count\" is missing"},
      {R"({"count": "3"})", "cfg/file.json: \"count\" must be an integer"},
      {R"({"count": 11})", "cfg/file.json: \"count\" must be between 0 and 10"},
      {R"({"count": 18446744073709551615})", "\"count\" must be between 0 and 10"},
      {R"({"count": 1, "seconds": 0})", "\"seconds\" must be between 0.01 and 5 seconds"},
      {R"({"count": 1, "seconds": "1"})", "\"seconds\" must be a number of seconds"},
      {R"({"count": 1, "flag": 1})", "\"flag\" must be true or false"},
      {R"({"count": 1, "name": 1})", "\"name\" must be a text"},
      {R"({"count": 1, "triple": [1, 2]})", "\"triple\" must be a list of 3 integers"},
      {R"({"count": 1, "triple": [1, 2, 10]})", "\"triple\" entry 2 must be between 0 and 9"},
      {R"({"count": 1, "Count": 1})", "cfg/file.json: \"Count\" is not a setting"},
      {R"({"count": 1, "nested": 1})", "\"nested\" must be an object"},
      {R"({"count": 1, "nested": {}})", "cfg/file.json: \"nested.depth\" is missing"},
      {R"({"count": 1, "nested": {"depth": 1, "dept": 1}})", "\"nested.dept\" is not a setting"},
  };
  for (const auto& [text, message] : cases) {
    const std::string error = ErrorOf(text);
    // A substring is enough, which lets many cases leave out the file name.
    EXPECT_NE(error.find(message), std::string::npos) << text << "\n  gave: " << error;
  }
}

}  // namespace
