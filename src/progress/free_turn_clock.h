#pragma once
// When the lucky wheel's next free turn comes. The last free turn is the engine preference
// "LastFreeTurnTimeTicks" (ticks in UTC); the wheel and the map's spin button both read it here.
//
// Readiness compares the whole remaining time (days included) with zero, and the countdown shows
// the total hours, so a period longer than a day, or a clock set back, never reads as ready early.
// A stored value that cannot be read counts as no free turn taken yet (with a warning in the log).

#include <chrono>
#include <optional>

#include "platform/clock.h"

namespace free_turn_clock {

// A fresh install's "last free turn": so long ago that the first free turn is ready at once.
inline constexpr std::chrono::hours kFirstStartAge{24 * 7};

// The free-turn period of the progress settings.
std::chrono::seconds Period();
// The stored last free turn; nothing when missing or unreadable (logged once per value).
std::optional<platform::WallTime> LastFreeTurn();
// Stores now - 7 days when the value is missing or unreadable (in memory; saved with the store).
void EnsureStored(platform::WallTime now);
// Stores now as the last free turn and saves the preference store at once, so a restart right
// after a free turn never gives it again.
void StoreFreeTurn(platform::WallTime now);
// The last free turn (7 days before now when there is none) plus the period.
platform::WallTime NextFreeTime(platform::WallTime now);

}  // namespace free_turn_clock
