#include "progress/progress_settings.h"

#include <nlohmann/json.hpp>

#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/settings_file.h"

namespace {

struct Failure {
  std::string what;
};

template <typename T>
void Read(const nlohmann::json& object, const char* name, const std::string& path, T& out,
          double minimum, double maximum) {
  auto it = object.find(name);
  if (it == object.end()) return;
  const bool wanted = std::is_integral_v<T> ? it->is_number_integer() : it->is_number();
  if (!wanted) {
    throw Failure{"\"" + path + name + "\" must be " +
                  (std::is_integral_v<T> ? "an integer" : "a number")};
  }
  const double value = it->get<double>();
  if (value < minimum || value > maximum) {
    throw Failure{"\"" + path + name + "\" must be between " + std::to_string(int(minimum)) +
                  " and " + std::to_string(int(maximum))};
  }
  out = it->get<T>();
}

template <typename Container>
void ReadList(const nlohmann::json& object, const char* name, const std::string& path,
              Container& out, size_t minimum, size_t maximum, double largest) {
  auto it = object.find(name);
  if (it == object.end()) return;
  const std::string where = "\"" + path + name + "\"";
  if (!it->is_array() || it->size() < minimum || it->size() > maximum) {
    throw Failure{where + " must be a list of " +
                  (minimum == maximum
                       ? std::to_string(minimum)
                       : std::to_string(minimum) + " to " + std::to_string(maximum)) +
                  " integers"};
  }
  Container values{};
  if constexpr (requires { values.resize(size_t{}); }) values.resize(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& value = (*it)[i];
    if (!value.is_number_integer() || value.get<double>() < 0 || value.get<double>() > largest) {
      throw Failure{where + " entry " + std::to_string(i + 1) + " must be an integer from 0 to " +
                    std::to_string(static_cast<long long>(largest))};
    }
    values[i] = value.get<int>();
  }
  out = values;
}

const nlohmann::json* Section(const nlohmann::json& root, const char* name) {
  auto it = root.find(name);
  if (it == root.end()) return nullptr;
  if (!it->is_object()) throw Failure{"\"" + std::string(name) + "\" must be an object"};
  return &*it;
}

}  // namespace

std::optional<ProgressSettings> ProgressSettings::Parse(const std::string& text,
                                                        const std::string& source,
                                                        std::string& error) {
  std::string parseError;
  const auto parsed = platform::ParseJson(text, parseError);
  if (!parsed) {
    error = source + ": " + parseError;
    return std::nullopt;
  }
  const nlohmann::json& root = *parsed;
  if (!root.is_object()) {
    error = source + ": the top level is not an object";
    return std::nullopt;
  }
  ProgressSettings s;
  constexpr double kStock = 1e6;
  try {
    Read(root, "initialCoins", "", s.initialCoins, 0, 1e9);
    if (const auto* boosters = Section(root, "initialBoosters")) {
      const std::string in = "initialBoosters.";
      Read(*boosters, "single_breaker", in, s.initialSingleBreaker, 0, kStock);
      Read(*boosters, "row_breaker", in, s.initialRowBreaker, 0, kStock);
      Read(*boosters, "column_breaker", in, s.initialColumnBreaker, 0, kStock);
      Read(*boosters, "rainbow_breaker", in, s.initialRainbowBreaker, 0, kStock);
      Read(*boosters, "oven_breaker", in, s.initialOvenBreaker, 0, kStock);
      Read(*boosters, "begin_five_moves", in, s.initialBeginFiveMoves, 0, kStock);
      Read(*boosters, "begin_rainbow", in, s.initialBeginRainbow, 0, kStock);
      Read(*boosters, "begin_bomb_breaker", in, s.initialBeginBombBreaker, 0, kStock);
    }
    if (const auto* lives = Section(root, "lives")) {
      const std::string in = "lives.";
      Read(*lives, "totalTimeForRestLife", in, s.totalTimeForRestLife, 2, 7 * 86400);
      Read(*lives, "recoveryCostPerLife", in, s.recoveryCostPerLife, 0, 1e6);
      Read(*lives, "maxLife", in, s.maxLife, 1, 1000);
      Read(*lives, "lifeRecoveryHour", in, s.lifeRecoveryHour, 0, 168);
      Read(*lives, "lifeRecoveryMinute", in, s.lifeRecoveryMinute, 0, 59);
      Read(*lives, "lifeRecoverySecond", in, s.lifeRecoverySecond, 0, 59);
      if (s.lifeRecoveryHour * 3600 + s.lifeRecoveryMinute * 60 + s.lifeRecoverySecond < 1) {
        throw Failure{"\"lives.lifeRecovery*\" must add up to at least one second"};
      }
    }
    if (const auto* wheel = Section(root, "luckyWheel")) {
      const std::string in = "luckyWheel.";
      ReadList(*wheel, "sectors", in, s.wheelSectors, 12, 12, 1e6);
      Read(*wheel, "spinCost", in, s.spinCost, 0, 1e6);
      Read(*wheel, "freeTurnHours", in, s.freeTurnHours, 0, 24 * 365);
      Read(*wheel, "freeTurnMinutes", in, s.freeTurnMinutes, 0, 59);
      Read(*wheel, "freeTurnSeconds", in, s.freeTurnSeconds, 0, 59);
    }
    if (const auto* daily = Section(root, "dailyRewards")) {
      ReadList(*daily, "rewards", "dailyRewards.", s.dailyRewards, 1, 365, 1e6);
    }
  } catch (const Failure& failure) {
    error = source + ": " + failure.what;
    return std::nullopt;
  }
  return s;
}

ProgressSettings ProgressSettings::Load(const std::filesystem::path& path) {
  return platform::SettingsFile<ProgressSettings>::Load(path, "progress settings");
}

const ProgressSettings& ProgressSettings::Instance() {
  return platform::SettingsFile<ProgressSettings>::Instance("progress settings");
}

void ProgressSettings::SetInstance(const ProgressSettings& settings) {
  platform::SettingsFile<ProgressSettings>::Set(settings);
}

void ProgressSettings::ResetInstance() {
  platform::SettingsFile<ProgressSettings>::Reset();
}
