#include "progress/analytics_events.h"

namespace analytics_events {

std::optional<std::string_view> ScreenOfPopup(std::string_view templatePath) {
  // By name part, so the map's and the level's copies of a screen count as the same screen.
  constexpr std::pair<std::string_view, std::string_view> kScreens[] = {
      {"Shop", "Shop"},
      {"LuckySpin", "LuckyWheel"},
      {"DailyReward", "DailyRewards"},
      {"Settings", "Settings"},
  };
  for (const auto& [part, screen] : kScreens) {
    if (templatePath.find(part) != std::string_view::npos) return screen;
  }
  return std::nullopt;
}

}  // namespace analytics_events
