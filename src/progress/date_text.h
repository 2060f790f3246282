#pragma once
// Dates stored as text (lives timers): one culture-independent form, UTC with milliseconds,
// "2026-05-01T12:34:56.789Z", so a change of the device's language or region never breaks them.

#include <chrono>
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
