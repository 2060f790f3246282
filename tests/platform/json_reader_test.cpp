// The JSON reader every file of the game goes through: the nesting limit, short excerpts, and
// what a damaged text still gives.

#include "platform/json_reader.h"

#include <gtest/gtest.h>

namespace {

using platform::ParseJson;

std::string Nested(int depth, char open, char close) {
  std::string inner = open == '{' ? "" : "1";
  std::string text;
  for (int k = 0; k < depth; ++k)
    text += open == '{' && k > 0 ? std::string("\"a\":{") : std::string(1, open);
  text += inner;
  text += std::string(static_cast<size_t>(depth), close);
  return text;
}

TEST(JsonReader, NestingUpToTheLimitReadsAndDeeperIsRefused) {
  struct Case {
    int depth;
    char open, close;
    bool reads;
  } cases[] = {
      {1, '[', ']', true},       {64, '[', ']', true},  {65, '[', ']', false},
      {64, '{', '}', true},      {65, '{', '}', false}, {100000, '[', ']', false},
      {100000, '{', '}', false},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto value = ParseJson(Nested(c.depth, c.open, c.close), error);
    EXPECT_EQ(value.has_value(), c.reads) << c.depth << c.open << ": " << error;
    if (!c.reads) {
      EXPECT_EQ(error, "not valid JSON: nested deeper than 64 levels");
    }
  }
  // Unclosed deep nesting is refused the same way, before the parser reaches the end.
  std::string error;
  EXPECT_FALSE(ParseJson(std::string(1000000, '['), error));
  EXPECT_EQ(error, "not valid JSON: nested deeper than 64 levels");
  EXPECT_FALSE(ParseJson("{\"a\": ", error));
  EXPECT_EQ(error, "not valid JSON");
}

TEST(JsonReader, ExcerptsAreShortAndStayWholeCharacters) {
  EXPECT_EQ(platform::Excerpt("short"), "short");
  EXPECT_EQ(platform::Excerpt(std::string(50000000, 'x')), std::string(40, 'x') + "...");
  // "é" is two bytes; a cut through it backs off to the character before.
  EXPECT_EQ(platform::Excerpt(std::string(39, 'a') + "\xC3\xA9" + "zz"),
            std::string(39, 'a') + "...");
}

TEST(JsonReader, SalvageFindsWhatStillReadsOnItsOwn) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, std::string>> found;  // key ("" for none), value as JSON
  } cases[] = {
      {"flipped quote",
       R"({"a": 1, "b: 2, "c": 3, "d": "x"})",
       {{"a", "1"}, {"c", "3"}, {"d", "\"x\""}}},
      {"cut-off end",
       R"({"coins": 5, "list": [{"n": 1, "s": 2}, {"n": 2, "s)",
       {{"coins", "5"}, {"", R"({"n":1,"s":2})"}, {"n", "2"}}},
      {"entry objects",
       R"({"x": {"int": 3}, "y": {"float": 0.5}, "z": {"int": )",
       {{"x", R"({"int":3})"}, {"y", R"({"float":0.5})"}}},
      {"garbage after a whole object", R"({"a": 7}garbage)", {{"a", "7"}}},
      {"deep nesting is no piece",
       "{\"a\": 1, \"b\": " + std::string(100000, '[') + "}",
       {{"a", "1"}}},
      {"nothing", "\x01\x02\x03", {}},
  };
  for (const auto& c : cases) {
    const auto pieces = platform::SalvageJson(c.text);
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& piece : pieces) found.emplace_back(piece.key.value_or(""), piece.value.dump());
    EXPECT_EQ(found, c.found) << c.what;
  }
}

}  // namespace
