/*
 * Turns the settings JSON into a range-checked ProgressSettings and gives access to the copy in
 * use. Parse starts from the struct's defaults, overwrites them member by member through a
 * SettingsReader for each section, and turns a thrown SettingsError into an empty result plus a
 * message. Loading, sharing, replacing and resetting the settings are left to
 * platform::SettingsFile, instantiated for this type.
 */
#include "progress/progress_settings.h"

#include "platform/settings_file.h"
#include "platform/settings_reader.h"

using platform::Presence;
using platform::SettingsReader;

// The values collect in a local that is returned only at the very end, so an error halfway through
// hands out none of the members read before it. error is written only on that failure path.
std::optional<ProgressSettings> ProgressSettings::Parse(const std::string& text,
                                                        const std::string& source,
                                                        std::string& error) {
  // Every member keeps its default when absent.
  constexpr Presence kOptional = Presence::Defaulted;
  // The same limit as ProgressRecord::kMaxStock, so a fresh install cannot start with more than a
  // record may hold; the bound of initialCoins matches kMaxCoins in the same way.
  constexpr long long kStock = 1000000;
  ProgressSettings s;
  try {
    const nlohmann::json root = SettingsReader::ParseObject(text, source);
    SettingsReader file(root, source);
    file.Int("initialCoins", s.initialCoins, 0, 1000000000, kOptional);
    if (auto boosters = file.Object("initialBoosters", kOptional)) {
      boosters->Int("single_breaker", s.initialSingleBreaker, 0, kStock, kOptional);
      boosters->Int("row_breaker", s.initialRowBreaker, 0, kStock, kOptional);
      boosters->Int("column_breaker", s.initialColumnBreaker, 0, kStock, kOptional);
      boosters->Int("rainbow_breaker", s.initialRainbowBreaker, 0, kStock, kOptional);
      boosters->Int("oven_breaker", s.initialOvenBreaker, 0, kStock, kOptional);
      boosters->Int("begin_five_moves", s.initialBeginFiveMoves, 0, kStock, kOptional);
      boosters->Int("begin_rainbow", s.initialBeginRainbow, 0, kStock, kOptional);
      boosters->Int("begin_bomb_breaker", s.initialBeginBombBreaker, 0, kStock, kOptional);
      boosters->RefuseOthers();
    }
    if (auto lives = file.Object("lives", kOptional)) {
      lives->Number("totalTimeForRestLife", s.totalTimeForRestLife, 2, 7 * 86400, kOptional);
      lives->Int("recoveryCostPerLife", s.recoveryCostPerLife, 0, 1000000, kOptional);
      lives->Int("maxLife", s.maxLife, 1, 1000, kOptional);
      lives->Int("lifeRecoveryHour", s.lifeRecoveryHour, 0, 168, kOptional);
      lives->Int("lifeRecoveryMinute", s.lifeRecoveryMinute, 0, 59, kOptional);
      lives->Int("lifeRecoverySecond", s.lifeRecoverySecond, 0, 59, kOptional);
      // Each part may be 0 alone, so only the sum can rule out a period of no length: 0 h 0 min 1
      // s passes, 0 h 0 min 0 s does not. Defaults count too: a file that sets just
      // lifeRecoveryMinute to 0 fails, as the other two parts are already 0.
      if (s.lifeRecoveryHour * 3600 + s.lifeRecoveryMinute * 60 + s.lifeRecoverySecond < 1) {
        lives->FailFile("\"lives.lifeRecovery*\" must add up to at least one second");
      }
      lives->RefuseOthers();
    }
    if (auto wheel = file.Object("luckyWheel", kOptional)) {
      // Exactly twelve entries, because wheelSectors is a fixed array with one prize per sector.
      wheel->IntList("sectors", s.wheelSectors, 0, 1000000, {12, 12}, kOptional);
      wheel->Int("spinCost", s.spinCost, 0, 1000000, kOptional);
      wheel->Int("freeTurnHours", s.freeTurnHours, 0, 24 * 365, kOptional);
      wheel->Int("freeTurnMinutes", s.freeTurnMinutes, 0, 59, kOptional);
      wheel->Int("freeTurnSeconds", s.freeTurnSeconds, 0, 59, kOptional);
      wheel->RefuseOthers();
    }
    if (auto daily = file.Object("dailyRewards", kOptional)) {
      daily->IntList("rewards", s.dailyRewards, 0, 1000000, {1, 365}, kOptional);
      daily->RefuseOthers();
    }
    // Has to follow the sections above. It catches a misspelt section name, which would otherwise
    // look like an absent section and quietly leave its defaults in place.
    file.RefuseOthers();
  } catch (const platform::SettingsError& failure) {
    error = failure.message;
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
