/*
 * Covers the plain text form of the preferences: entries of key, value and type tag divided by " :
 * ", joined by " ; ", with separators inside a field escaped by backslashes. Serialize writes a
 * table in key order and ParsePlayerPrefsText reads it back. Problems are sorted by weight: damage
 * marks an entry that was lost or a key that was repeated, while errors and warnings leave the
 * entry in the table. GetTypeValue converts one value according to its tag.
 */
#include "framework/storage/player_prefs_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Pellow {
namespace {

TEST(PlayerPrefsFormat, EscapingDoublesBackslashesThenProtectsSeparators) {
  EXPECT_EQ(EscapeNonSeperators("RateManager::rated"), "RateManager\\:\\:rated");
  EXPECT_EQ(EscapeNonSeperators("a;b"), "a\\;b");
  EXPECT_EQ(EscapeNonSeperators("c:\\dir\\"), "c\\:\\\\dir\\\\");
  // The backslash is doubled first and the semicolon then gets its own, three in all. In the other
  // order the added backslash would be doubled as well, and the semicolon would stand unprotected
  // again.
  EXPECT_EQ(EscapeNonSeperators("\\;"), "\\\\\\;");
}

// Texts ending in a backslash are the hard ones, since the separator written after them must not
// be read as escaped.
TEST(PlayerPrefsFormat, EscapeRoundTripsAwkwardTexts) {
  for (std::string text : {"", ";", ":", " : ", " ; ", "\\", "\\\\", "\\;", "\\:", "a\\",
                           " ; : \\ ", ";;::", "end\\", "\\ : \\ ; \\", "mixed: a;b\\c", "  "}) {
    EXPECT_EQ(DeEscapeNonSeperators(EscapeNonSeperators(text)), text) << text;
  }
}

TEST(PlayerPrefsFormat, GoldenPlainFile) {
  PrefTable table;
  table["musicON"] = true;
  table["RateManager::rated"] = int32_t{1};
  // Entries come out in byte order of their keys, not in the order they were added: capital R
  // sorts before small m.
  EXPECT_EQ(Serialize(table),
            "RateManager\\:\\:rated : 1 : System.Int32 ; musicON : True : System.Boolean");

  PrefTable all;
  all["s"] = std::string("hi there");
  all["i"] = int32_t{-42};
  // Too large for 32 bits, so losing the wider type on the way would change the number.
  all["l"] = int64_t{9000000000};
  all["f"] = 0.5f;
  all["b"] = false;
  EXPECT_EQ(Serialize(all),
            "b : False : System.Boolean ; f : 0.5 : System.Single ; i : -42 : System.Int32 ; "
            "l : 9000000000 : System.Int64 ; s : hi there : System.String");
  EXPECT_EQ(Serialize(PrefTable{}), "");
}

TEST(PlayerPrefsFormat, ReadsTheDocumentedExampleInEitherOrder) {
  // The same two entries in both orders: the reader must not depend on the sorting that Serialize
  // does.
  for (const char* text :
       {"musicON : True : System.Boolean ; RateManager\\:\\:rated : 1 : System.Int32",
        "RateManager\\:\\:rated : 1 : System.Int32 ; musicON : True : System.Boolean"}) {
    ParseResult parsed = ParsePlayerPrefsText(text);
    EXPECT_TRUE(parsed.damage.empty());
    ASSERT_EQ(parsed.table.size(), 2u);
    EXPECT_EQ(parsed.table.at("musicON"), PrefValue(true));
    EXPECT_EQ(parsed.table.at("RateManager::rated"), PrefValue(int32_t{1}));
  }
}

TEST(PlayerPrefsFormat, KeysAndValuesWithSeparatorsRoundTrip) {
  PrefTable table;
  const std::string texts[] = {";", ":", " : ", " ; ", "\\", "a\\", " \\ ", "x ; y : z", "", " "};
  int n = 0;
  for (const auto& key : texts) {
    // The running number keeps all 100 keys distinct, so that no pair overwrites another and every
    // text is tried both as the start of a key and as a value.
    for (const auto& value : texts) table[key + "#" + std::to_string(n++)] = value;
  }
  // The loop's keys all contain a number, so a key that is nothing but a separator and a wholly
  // empty one are added here.
  table[" : "] = std::string(" ; ");
  table[""] = std::string("");
  ParseResult parsed = ParsePlayerPrefsText(Serialize(table));
  EXPECT_TRUE(parsed.damage.empty());
  EXPECT_EQ(parsed.table, table);
}

TEST(PlayerPrefsFormat, TrailingLineEndIsIgnored) {
  const std::string entry = "k : 3 : System.Int32";
  for (const std::string& ending : {std::string("\n"), std::string("\r\n")}) {
    ParseResult parsed = ParsePlayerPrefsText(entry + ending);
    EXPECT_TRUE(parsed.damage.empty());
    EXPECT_EQ(parsed.table.at("k"), PrefValue(int32_t{3}));
  }
  // Only a CR that a removed LF uncovered goes; a lone CR ends the tag and damages the entry.
  EXPECT_FALSE(ParsePlayerPrefsText("k : v : System.String\r").damage.empty());
  // One leading UTF-8 byte order mark is skipped. Without that, the first key would begin with
  // three extra bytes and the lookup of "k" would throw.
  EXPECT_EQ(ParsePlayerPrefsText("\xEF\xBB\xBFk : v : System.String").table.at("k"),
            PrefValue(std::string("v")));
}

TEST(PlayerPrefsFormat, ValueTypesParse) {
  struct Case {
    const char* tag;
    const char* text;
    PrefValue expected;
  };
  // Numbers may have spaces around them and a plus sign, and booleans ignore case, but a string
  // keeps its spaces because they belong to the value.
  const Case cases[] = {
      {"System.Int32", "-2147483648", int32_t{INT32_MIN}},
      {"System.Int32", " +7 ", int32_t{7}},
      {"System.Int64", "-9223372036854775808", int64_t{INT64_MIN}},
      {"System.Single", "1.5", 1.5f},
      {"System.Single", "1,5", 1.5f},  // written by a build that used the device number format
      {"System.Single", "1E+10", 1e10f},
      {"System.Single", "-Infinity", -INFINITY},
      {"System.Boolean", "TRUE", true},
      {"System.Boolean", "false", false},
      {"System.String", "  spaced  ", std::string("  spaced  ")},
  };
  for (const auto& c : cases) {
    PrefValue value;
    ASSERT_TRUE(GetTypeValue(c.tag, c.text, value)) << c.tag << " " << c.text;
    EXPECT_EQ(value, c.expected) << c.tag << " " << c.text;
  }
  // The first value is one above the largest Int32. A single comma is accepted as the decimal
  // point above, while "1,5,0" with two of them is not a number.
  const std::pair<const char*, const char*> bad[] = {
      {"System.Int32", "2147483648"}, {"System.Int32", "1.0"},  {"System.Int32", ""},
      {"System.Int64", "12x"},        {"System.Single", "one"}, {"System.Single", "1,5,0"},
      {"System.Boolean", "yes"},      {"System.Boolean", "1"},
  };
  for (const auto& [tag, text] : bad) {
    PrefValue value;
    EXPECT_FALSE(GetTypeValue(tag, text, value)) << tag << " " << text;
  }
}

TEST(PlayerPrefsFormat, FloatsRoundTripExactly) {
  // The values cover long fractions, both ends of the exponent range, negative zero and NaN, so
  // too few written digits would show as a changed value.
  for (float f : {0.1f, 1.0f / 3.0f, 1e-30f, 3.4e38f, -0.0f, 123456.789f, NAN}) {
    PrefTable table{{"f", f}};
    ParseResult parsed = ParsePlayerPrefsText(Serialize(table));
    float back = std::get<float>(parsed.table.at("f"));
    // NaN is unequal even to itself, so it needs a check of its own. Negative zero equals zero,
    // which is why the sign bit is compared separately below.
    if (std::isnan(f)) {
      EXPECT_TRUE(std::isnan(back));
    } else {
      EXPECT_EQ(back, f);
      EXPECT_EQ(std::signbit(back), std::signbit(f));
    }
  }
}

// A fourth field only causes a warning: the value 5 is still read and "junk" is ignored.
TEST(PlayerPrefsFormat, ExtraFieldsWarnAndUseTheFirstThree) {
  ParseResult parsed = ParsePlayerPrefsText("k : 5 : System.Int32 : junk");
  EXPECT_TRUE(parsed.damage.empty());
  ASSERT_EQ(parsed.warnings.size(), 1u);
  EXPECT_EQ(parsed.warnings[0], "PlayerPrefs::Deserialize() parameterContent has 4 elements");
  EXPECT_EQ(parsed.table.at("k"), PrefValue(int32_t{5}));
}

TEST(PlayerPrefsFormat, UnsupportedTagKeepsTheEntryWithoutAValue) {
  ParseResult parsed = ParsePlayerPrefsText("k : 1,2 : System.Decimal ; n : 1 : System.Int32");
  EXPECT_TRUE(parsed.damage.empty());
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_EQ(parsed.errors[0], "Unsupported type: System.Decimal");
  // The raw text and its tag are both kept, so saving the table does not lose a value this code
  // cannot interpret.
  EXPECT_EQ(parsed.table.at("k"), PrefValue(UnsupportedValue{"1,2", "System.Decimal"}));
  // Written back as it was read.
  EXPECT_EQ(Serialize(parsed.table), "k : 1,2 : System.Decimal ; n : 1 : System.Int32");
}

TEST(PlayerPrefsFormat, DamageIsReportedAndTheRestIsKept) {
  ParseResult parsed = ParsePlayerPrefsText(
      "good : 1 : System.Int32 ; short : 2 ; bad : x : System.Int32 ; good2 : y : System.String ; "
      "good : 3 : System.Int32");
  // A repeated key counts as damage, but its later value wins, so "good" ends as 3 and not 1. The
  // entries around the broken ones are still read.
  EXPECT_EQ(parsed.damage.size(), 3u);  // two fields, a non-number, a key given twice
  EXPECT_EQ(parsed.table.size(), 2u);
  EXPECT_EQ(parsed.table.at("good"), PrefValue(int32_t{3}));
  EXPECT_EQ(parsed.table.at("good2"), PrefValue(std::string("y")));
}

TEST(PlayerPrefsFormat, EmptyPiecesAreDropped) {
  // Leading, doubled and trailing separators leave pieces with nothing but spaces in them, which
  // are not entries with too few fields.
  ParseResult parsed = ParsePlayerPrefsText(" ; a : 1 : System.Int32 ;  ; ");
  // The streamed front() is evaluated only when the check fails, and then the list is not empty.
  EXPECT_TRUE(parsed.damage.empty()) << parsed.damage.front();
  EXPECT_EQ(parsed.table.at("a"), PrefValue(int32_t{1}));
}

}  // namespace
}  // namespace Pellow

namespace Pellow {
namespace {

// Found by the fuzz target: an unknown tag ending in CR LF lost them when written back last.
TEST(PlayerPrefsFormat, TagsThatCannotBeWrittenBackAreDamage) {
  // Only the last line feed of the first text is dropped, so the tag keeps a CR LF that the next
  // read would strip. The others have an empty tag, a space or a separator in the tag, and a
  // second byte order mark, which would pass for the file's own if its key were written first.
  for (const char* text : {"k : v : z\r\n\n", "k : v : ", "k : v : two words", "k : v : a;b",
                           "\xEF\xBB\xBF\xEF\xBB\xBFk : v : System.String"}) {
    ParseResult parsed = ParsePlayerPrefsText(text);
    // PrintToString shows the line ends and the byte order marks as escapes, so a failing case can
    // be told from the others.
    EXPECT_EQ(parsed.damage.size(), 1u) << testing::PrintToString(text);
    EXPECT_TRUE(parsed.table.empty());
  }
}

}  // namespace
}  // namespace Pellow
