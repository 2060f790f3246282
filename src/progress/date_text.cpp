/*
 * Converts times to and from the texts kept in the preference store, and formats the countdown.
 * There are three stored forms: date text with milliseconds, round-trip text with seven decimals,
 * and a plain count of 100-nanosecond ticks since year 1. The parsers check the whole text and
 * return nothing on any mismatch, so callers choose their own fallback. The last two forms share
 * the tick type and the InRange limit, which is applied before a value becomes a WallTime.
 */
#include "progress/date_text.h"

#include <cstdint>
#include <cstdio>

namespace {

bool Digits(std::string_view text, size_t at, size_t count, int& out) {
  // The length is tested before any character is read, so callers may pass a position past the
  // end. After a failure, out may hold a partial number.
  if (at + count > text.size()) return false;
  out = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string FormatDateText(DateTime date) {
  using namespace std::chrono;
  const sys_days day = floor<days>(date);
  const year_month_day ymd(day);
  // day is floored, so the time of day is never negative, even for dates before 1970.
  const hh_mm_ss<milliseconds> time(date - day);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                static_cast<int>(time.subseconds().count()));
  return buffer;
}

std::optional<DateTime> ParseDateText(std::string_view text) {
  using namespace std::chrono;
  int y, mo, d, h, mi, s, ms = 0;
  // The shortest valid text has 20 characters, such as 2024-03-01T12:00:00Z. The length test
  // stands before the first direct index, and the order of the conditions keeps every read inside
  // the text.
  if (!Digits(text, 0, 4, y) || text.size() < 20 || text[4] != '-' || !Digits(text, 5, 2, mo) ||
      text[7] != '-' || !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) ||
      text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  size_t at = 19;
  if (text[at] == '.') {
    // A fraction must have exactly three digits here, unlike in the round-trip form.
    if (!Digits(text, at + 1, 3, ms)) return std::nullopt;
    at += 4;
  }
  // Z must be the last character; the length is compared first, so text[at] is read only when it
  // exists.
  if (at + 1 != text.size() || text[at] != 'Z') return std::nullopt;
  const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)),
                           day(static_cast<unsigned>(d))};
  // ok() refuses dates such as 30 February. Hour 24 and second 60 are refused too.
  if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return sys_days(ymd) + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms);
}

std::string ZeroDateText() {
  using namespace std::chrono;
  // Gives 0001-01-01T00:00:00.000Z. ParseDateText accepts it as a real date, so code that uses it
  // as a mark for "no date" must compare the text first.
  return FormatDateText(DateTime(sys_days(year(1) / January / 1)));
}

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// The wall clock counts nanoseconds from 1970 in 64 bits; dates are kept within these years.
constexpr int kFirstYear = 1900, kLastYear = 2200;

bool InRange(std::chrono::sys_time<Ticks> time) {
  using namespace std::chrono;
  // The upper end is exclusive, so the last tick of 2200 is still in range. The comparison is made
  // in ticks, which reach far beyond these years without overflow.
  return time >= sys_days(year(kFirstYear) / January / 1) &&
         time < sys_days(year(kLastYear + 1) / January / 1);
}

}  // namespace

std::string FormatRoundTripDate(platform::WallTime time) {
  using namespace std::chrono;
  // Parts below 100 nanoseconds are dropped downwards, so the text is never later than the time
  // given.
  const auto ticks = floor<Ticks>(time);
  const sys_days day = floor<days>(ticks);
  const year_month_day ymd(day);
  const hh_mm_ss<Ticks> clock(ticks - day);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()),
                static_cast<long long>(clock.subseconds().count()));
  return buffer;
}

std::optional<platform::WallTime> ParseRoundTripDate(std::string_view text) {
  using namespace std::chrono;
  int y, mo, d, h, mi, s;
  if (text.size() < 19 || !Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, mo) ||
      text[7] != '-' || !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) ||
      text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  size_t at = 19;
  int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    int places = 0;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++places) {
      // Seven decimals are one tick; an eighth digit is refused rather than rounded.
      if (places == 7) return std::nullopt;
      fraction = fraction * 10 + (text[at] - '0');
    }
    if (places == 0) return std::nullopt;
    // Pads to ticks: ".5" is read as 5 and becomes 5000000, half a second.
    for (; places < 7; ++places) fraction *= 10;
  }
  // A text with neither Z nor an offset is read as UTC.
  minutes zone{0};
  if (at < text.size()) {
    if (text[at] == 'Z') {
      ++at;
    } else if (text[at] == '+' || text[at] == '-') {
      int zh, zm;
      // The minutes' Digits call also proves that all six characters of the offset exist, so the
      // step by 6 stays inside the text.
      if (!Digits(text, at + 1, 2, zh) || at + 3 >= text.size() || text[at + 3] != ':' ||
          !Digits(text, at + 4, 2, zm) || zh > 14 || zm > 59) {
        return std::nullopt;
      }
      zone = hours(zh) + minutes(zm);
      if (text[at] == '-') zone = -zone;
      at += 6;
    }
  }
  if (at != text.size()) return std::nullopt;
  const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)),
                           day(static_cast<unsigned>(d))};
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const sys_time<Ticks> utc =
      sys_days(ymd) + hours(h) + minutes(mi) + seconds(s) + Ticks(fraction) - zone;
  // Tested after the offset, since that can move a time across the limit, and before the cast to
  // the finer clock.
  if (!InRange(utc)) return std::nullopt;
  return time_point_cast<platform::WallTime::duration>(utc);
}

int64_t DateTicks(platform::WallTime time) {
  using namespace std::chrono;
  return floor<Ticks>(time.time_since_epoch()).count() + kUnixEpochTicks;
}

platform::WallTime FromDateTicks(int64_t ticks) {
  using namespace std::chrono;
  // Has no range check of its own; ParseTicksText tests InRange before calling it.
  return platform::WallTime(
      duration_cast<platform::WallTime::duration>(Ticks(ticks - kUnixEpochTicks)));
}

std::optional<platform::WallTime> ParseTicksText(std::string_view text) {
  using namespace std::chrono;
  // The largest 64-bit signed number has 19 digits, so longer texts are refused, leading zeros
  // included.
  if (text.empty() || text.size() > 19) return std::nullopt;
  int64_t ticks = 0;
  for (const char c : text) {
    // Tested before the multiplication, so that ticks * 10 + 9 still fits. A sign or a space is
    // refused as a non-digit.
    if (c < '0' || c > '9' || ticks > (INT64_MAX - 9) / 10) return std::nullopt;
    ticks = ticks * 10 + (c - '0');
  }
  if (!InRange(sys_time<Ticks>(Ticks(ticks - kUnixEpochTicks)))) return std::nullopt;
  return FromDateTicks(ticks);
}

std::string CountdownText(std::chrono::system_clock::duration remaining) {
  using namespace std::chrono;
  // Part seconds are cut off and times already past show 00:00:00.
  const long long total =
      remaining > remaining.zero() ? duration_cast<seconds>(remaining).count() : 0;
  char buffer[32];
  // Hours are not wrapped into days: 90061 seconds give 25:01:01.
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                total % 60);
  return buffer;
}
