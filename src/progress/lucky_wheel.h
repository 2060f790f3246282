#pragma once
// The rules of one lucky-wheel turn, shared by the wheel on screen and the command-line tool: the
// stop angle drawn from the twelve sector angles, the eased turn, the prize under the pointer at
// the end, and what a turn costs and pays through the progress record.

#include <array>

#include "platform/clock.h"

namespace lucky_wheel {

inline constexpr float kTurnSeconds = 4;
inline constexpr int kFullTurnsDegrees = 1800;  // five whole turns before the stop angle
inline constexpr int kSectorAngles[12] = {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360};
inline constexpr int kUnknownAnglePrize = 30;

// One of the twelve stop angles, uniformly, from the game's random service.
int DrawStopAngle();
// The wheel's rotation target for a stop angle: always negative, past five whole turns.
inline float FinalAngle(int stopAngle) {
  return -static_cast<float>(stopAngle + kFullTurnsDegrees);
}
// The rotation a turn rests at, the final angle modulo 360 keeping the sign (0, -30, ..., -330).
float RestAngle(float finalAngle);
// The prize under the pointer at a rest angle: 0 is sector 1, -30 sector 12, ... -330 sector 2;
// any other angle gives kUnknownAnglePrize.
int PrizeAt(float restAngle, const std::array<int, 12>& sectors);
// The wheel's angle at elapsed seconds of a turn: smootherstep from start to final over 4 s.
float AngleAt(float startAngle, float finalAngle, float elapsed);

// What starting a turn costs. A free turn stores now as the last free turn (saved at once); a paid
// turn lowers the balance by cost and saves the record. False when a paid turn is short of coins
// (nothing changes).
[[nodiscard]] bool PayForTurn(bool isFree, int cost, platform::WallTime now);
// Adds a prize to the balance, saves the record and reports the coins with their origin
// (analytics_events::kCoinsWheel for a turn's prize, kCoinsVideo for the prize video's).
void AddPrize(int prize, const char* origin);

}  // namespace lucky_wheel
