/*
 * Holds the arithmetic and payments of a wheel turn. A drawn stop angle becomes a negative final
 * angle, AngleAt eases towards it, and RestAngle reduces it to the value PrizeAt looks up.
 * PayForTurn and AddPrize change the balance and save it.
 */
#include "progress/lucky_wheel.h"

#include <algorithm>
#include <cmath>

#include "framework/analytics/analytics_manager.h"
#include "platform/random.h"
#include "progress/analytics_events.h"
#include "progress/free_turn_clock.h"
#include "progress/game_data.h"

namespace lucky_wheel {

int DrawStopAngle() {
  return kSectorAngles[platform::Random::Range(0, 12)];
}

float RestAngle(float finalAngle) {
  // The remainder keeps the dividend's sign: -1830 gives -30.
  return std::fmod(finalAngle, 360.0f);
}

int PrizeAt(float restAngle, const std::array<int, 12>& sectors) {
  const float steps = -restAngle / 30.0f;
  const float whole = std::round(steps);
  // The tolerance absorbs float error; angles between sectors or outside 0 to -330 get the
  // fallback prize.
  if (std::fabs(steps - whole) > 1e-3f || whole < 0 || whole > 11) return kUnknownAnglePrize;
  // Turning clockwise by 30 degrees brings the sector before under the pointer: 12, 11, ... 2.
  const int step = static_cast<int>(whole);
  // At -30 the step is 1 and the index 11; at 0 the outer modulo turns 12 into index 0.
  return sectors[static_cast<size_t>((12 - step) % 12)];
}

float AngleAt(float startAngle, float finalAngle, float elapsed) {
  // Clamping holds the wheel at its final angle once the time is over.
  const float u = std::clamp(elapsed / kTurnSeconds, 0.0f, 1.0f);
  const float eased = u * u * u * (u * (6 * u - 15) + 10);
  return startAngle + (finalAngle - startAngle) * eased;
}

bool PayForTurn(bool isFree, int cost, platform::WallTime now) {
  if (isFree) {
    free_turn_clock::StoreFreeTurn(now);
    return true;
  }
  GameData* data = GameData::instance();
  if (!data || data->playerCoin < cost) return false;
  data->playerCoin -= cost;
  data->Save();
  return true;
}

void AddPrize(int prize, const char* origin) {
  GameData* data = GameData::instance();
  if (!data) return;
  data->playerCoin += prize;
  data->Save();
  Orvex::AnalyticsManager::TrackObtainedCoins(origin, prize);
}

}  // namespace lucky_wheel
