/*
 * Checks the stored UTC date text in both directions: what is written, what is read back and what
 * is refused.
 */
#include "progress/date_text.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(DateText, FormatsUtcWithMilliseconds) {
  const DateTime date =
      sys_days(year(2026) / May / 1) + hours(12) + minutes(34) + seconds(56) + milliseconds(789);
  EXPECT_EQ(FormatDateText(date), "2026-05-01T12:34:56.789Z");
  EXPECT_EQ(ParseDateText("2026-05-01T12:34:56.789Z"), date);
  EXPECT_EQ(ParseDateText("2026-05-01T12:34:56Z"), date - milliseconds(789));
  EXPECT_EQ(ZeroDateText(), "0001-01-01T00:00:00.000Z");
  EXPECT_TRUE(ParseDateText(ZeroDateText()));
}

// Parsing is strict: a 30 February, hour 24, a missing Z, a one-digit fraction, a trailing space
// and the year 0 all fail.
TEST(DateText, RefusesEverythingElse) {
  for (const char* text :
       {"", "now", "05/01/2026 12:34:56", "2026-05-01 12:34:56Z", "2026-02-30T00:00:00Z",
        "2026-05-01T24:00:00Z", "2026-05-01T12:34:56", "2026-05-01T12:34:56.7Z",
        "2026-05-01T12:34:56.789Z ", "0000-01-01T00:00:00Z", "2026-13-01T00:00:00Z"}) {
    EXPECT_FALSE(ParseDateText(text)) << text;
  }
}

// The text holds milliseconds only, so 123456 microseconds come back as 123 ms.
TEST(DateText, RoundTripsWallTimes) {
  const platform::WallTime now = system_clock::from_time_t(1800000000) + microseconds(123456);
  auto back = ParseDateText(FormatDateText(now));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, floor<milliseconds>(now));
}

}  // namespace
