/*
 * Checks how the scores settings are parsed from JSON text: the shipped file, defaults for members
 * left out, and the error text for bad input. Parse returns an empty result on failure and fills
 * the error string passed in, which the tests print or compare.
 */
#include "map/scores_settings.h"

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace {

TEST(ScoresSettings, ShippedFileSendsNothing) {
  // Reads the shipped file itself, so editing one of the checked values there also means updating
  // this test.
  const auto text =
      platform::ReadFile(platform::Paths::ReadOnlyDataPath() / ScoresSettings::kFileName);
  ASSERT_TRUE(text);
  std::string error;
  const auto settings = ScoresSettings::Parse(*text, "scores.json", error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->serverURL, "");
  EXPECT_EQ(settings->gameID, "sugarfall");
  EXPECT_EQ(settings->connectTimeoutSeconds, 5);
  EXPECT_EQ(settings->requestTimeoutSeconds, 15);
  EXPECT_EQ(settings->bestScoresShown, 5);
}

TEST(ScoresSettings, MissingMembersKeepDefaults) {
  std::string error;
  const auto settings = ScoresSettings::Parse(
      R"({"serverURL": "http://127.0.0.1:8080/", "connectTimeoutSeconds": 0.1})", "s.json", error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->serverURL, "http://127.0.0.1:8080/");
  // As a float, 0.1 would widen to about 0.1000000015 and fail this exact comparison.
  EXPECT_EQ(settings->connectTimeoutSeconds, 0.1) << "kept as a double, not rounded to a float";
  EXPECT_EQ(settings->gameID, "sugarfall");
  EXPECT_EQ(settings->bestScoresShown, 5);
}

// A misspelt member used to be skipped silently, leaving the client at its default server.
TEST(ScoresSettings, ErrorsNameTheFileAndTheMember) {
  // The numeric cases sit just outside their limits: 301 against 300 and 11 against 10.
  const std::pair<const char*, const char*> cases[] = {
      {"{", "cfg/scores.json: not valid JSON"},
      {R"({"serverUrl": "http://127.0.0.1/"})", "cfg/scores.json: \"serverUrl\" is not a setting"},
      {R"({"serverURL": "ftp://host/"})",
       "cfg/scores.json: \"serverURL\" must start with http:// or https://"},
      {R"({"olderClientURL": 5})", "cfg/scores.json: \"olderClientURL\" must be a text"},
      {R"({"gameID": ""})",
       "cfg/scores.json: \"gameID\" must be 1 to 64 printable ASCII characters"},
      {R"({"requestTimeoutSeconds": 301})",
       "cfg/scores.json: \"requestTimeoutSeconds\" must be between 0.05 and 300 seconds"},
      {R"({"bestScoresShown": 11})",
       "cfg/scores.json: \"bestScoresShown\" must be between 1 and 10"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(ScoresSettings::Parse(text, "cfg/scores.json", error)) << text;
    // Compares the beginning alone, so the parser may add detail after the expected words; a
    // shorter message still fails.
    EXPECT_EQ(error.substr(0, std::string(expected).size()), expected) << text;
  }
}

}  // namespace
