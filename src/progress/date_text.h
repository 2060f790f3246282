#pragma once
// Dates stored as text (lives timers): one culture-independent form, UTC with milliseconds,
// "2026-05-01T12:34:56.789Z", so a change of the device's language or region never breaks them.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

std::string FormatDateText(DateTime date);
inline std::string FormatDateText(platform::WallTime time) {
  return FormatDateText(std::chrono::floor<std::chrono::milliseconds>(time));
}
// Accepts the form above, with or without the milliseconds; nothing for any other text.
std::optional<DateTime> ParseDateText(std::string_view text);
// The text of the zero date, 0001-01-01T00:00:00.000Z: "never".
std::string ZeroDateText();

// The round-trip form of the daily rewards ("O"): seven fractional digits and the zone, written in
// UTC, "2026-05-01T12:34:56.7890000Z", so neither the region nor a change of time zone or summer
// time moves a stored date.
std::string FormatRoundTripDate(platform::WallTime time);
// Accepts that form with 0 to 7 fractional digits and "Z", a "+hh:mm"/"-hh:mm" offset (converted
// to UTC) or no zone (read as UTC), for years 1900 to 2200; nothing for any other text.
std::optional<platform::WallTime> ParseRoundTripDate(std::string_view text);

// Ticks: 100-nanosecond units since 0001-01-01 00:00 UTC, as the lucky wheel stores its last free
// turn ("LastFreeTurnTimeTicks", the decimal text of the count).
int64_t DateTicks(platform::WallTime time);
platform::WallTime FromDateTicks(int64_t ticks);
// The decimal text of a tick count within years 1900 to 2200; nothing for any other text.
std::optional<platform::WallTime> ParseTicksText(std::string_view text);

// A countdown "HH:MM:SS" with the total hours ("23:59:59", "47:00:00"); "00:00:00" for none left.
std::string CountdownText(std::chrono::system_clock::duration remaining);
