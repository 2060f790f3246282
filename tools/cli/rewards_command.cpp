// sugarfall-cli rewards: the daily reward streak and the lucky wheel of a data folder, as the game
// would see them now (or HOURS from now), and optionally a claim or a turn of the wheel.
//
// Exit status: 0 done; 1 bad arguments (usage on stderr); 2 a damaged progress record or preference
// store (nothing is changed: the game recovers it when it starts); 3 the claim or the turn was
// refused (nothing claimable, no free turn, too few coins). The state is printed in every case
// but 1 and 2.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/atomic_file.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "progress/daily_rewards.h"
#include "progress/date_text.h"
#include "progress/free_turn_clock.h"
#include "progress/game_data.h"
#include "progress/lucky_wheel.h"
#include "progress/progress_keys.h"
#include "progress/progress_record.h"
#include "progress/progress_settings.h"

namespace {

// PrintUsage puts this after the command name, so the first line continues the usage line. The
// option table at the end is separate and must be changed along with it.
constexpr const char* kUsage =
    "--data-dir DIR [--clock-offset HOURS] [--claim] [--spin free|paid] [--seed N]\n"
    "      print the daily reward streak, the lucky wheel and the balance as JSON; --claim claims\n"
    "      the day that is due, --spin takes a free or a paid turn; --clock-offset looks HOURS\n"
    "      ahead (negative: back); --seed picks the turn's draw. Exit 2: damaged record, 3: "
    "refused";

struct Options {
  std::filesystem::path dataDir;
  std::chrono::seconds clockOffset{0};
  bool claim = false;
  std::optional<bool> spinFree;  // nothing: no turn
  std::optional<uint64_t> seed;
};

int Usage(const std::string& error) {
  return cli::UsageError("rewards", error);
}

// Nothing (the usage error already printed) when a value is wrong.
std::optional<Options> Parse(const cli::Arguments& args) {
  // The option table cannot mark an option as required or limit its values, so that is done here;
  // the first bad value ends the check.
  Options options;
  options.claim = args.Has("--claim");
  options.dataDir = args.Value("--data-dir");
  // The comma drops the status Usage returns: the caller needs only the empty result, and exits 1
  // on it.
  if (options.dataDir.empty()) return Usage("--data-dir is required"), std::nullopt;
  if (args.Has("--clock-offset")) {
    const auto offset = platform::ParseClockOffsetHours(args.Value("--clock-offset"));
    if (!offset) {
      Usage("--clock-offset needs a number of hours (at most ten years either way)");
      return std::nullopt;
    }
    options.clockOffset = *offset;
  }
  if (args.Has("--spin")) {
    const std::string kind = args.Value("--spin");
    if (kind != "free" && kind != "paid") return Usage("--spin needs free or paid"), std::nullopt;
    options.spinFree = kind == "free";
  }
  if (args.Has("--seed")) {
    const auto seed = cli::WholeNumber(args.Value("--seed"));
    if (!seed) return Usage("--seed needs a whole number from 0"), std::nullopt;
    options.seed = *seed;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(options.dataDir, error)) {
    Usage("there is no folder " + options.dataDir.string());
    return std::nullopt;
  }
  return options;
}

// What is wrong with the record file of the folder; nothing when it is sound or missing.
std::optional<std::string> RecordProblem(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  auto bytes = platform::ReadFile(path);
  if (!bytes) return path.string() + " cannot be read";
  ProgressReadResult read = ReadProgressRecord(*bytes, ProgressRecord::Initial());
  if (!read.damaged()) return std::nullopt;
  std::string text = path.string() + " is damaged:";
  for (const auto& problem : read.problems) text += "\n  " + problem;
  return text;
}

nlohmann::json DateOrNull(const std::optional<platform::WallTime>& time) {
  return time ? nlohmann::json(FormatRoundTripDate(*time)) : nlohmann::json(nullptr);
}

// Works in a fixed order: check the stored files, set the clock, load the game data, claim, spin,
// then describe the resulting state. A refusal sets the status to 3 but does not return, so the
// JSON is still printed and a refused claim does not stop a requested turn.
int RunRewards(const cli::Arguments& arguments) {
  auto options = Parse(arguments);
  if (!options) return 1;
  platform::Log::SetEchoLevel(platform::LogLevel::Warning);
  const auto recordPath = options->dataDir / ProgressKeys::game_data;
  // Comes before the headless app and GameData are created, so a damaged record ends the run
  // before the game's own code is given the folder.
  if (auto problem = RecordProblem(recordPath)) {
    std::fprintf(stderr, "rewards: %s\nnothing was changed; the game recovers it when it starts\n",
                 problem->c_str());
    return 2;
  }
  // Masking the top bit leaves at most 9223372036854775807, which has nineteen digits, so the seed
  // printed for a turn is one WholeNumber accepts when it is passed back with --seed.
  const uint64_t seed = options->seed.value_or(static_cast<uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffffffffffffULL));
  platform::HeadlessApp headless(seed, options->dataDir);
  if (auto problem = platform::EnginePrefs::FileProblem()) {
    std::fprintf(stderr, "rewards: %s\nnothing was changed; the game recovers it when it starts\n",
                 problem->c_str());
    return 2;
  }
  // The folder's dates come from real play: the real clock, shifted as asked.
  headless.app().clock().wallStart = std::chrono::system_clock::now();
  // Has to precede the call to Now(): that one reading is used for the wheel and for the printed
  // times below.
  platform::Time::SetClockOffset(options->clockOffset);
  const platform::WallTime now = platform::Time::Now();

  std::error_code error;
  // spinFree is tested for being set, not for its value, so --spin paid, which stores false,
  // counts as a change too.
  const bool changes = options->claim || options->spinFree;
  // A record is created only when something is paid; otherwise the folder is only read.
  if (changes || std::filesystem::exists(recordPath, error)) {
    platform::GameObject::Create("GameData")->AddComponent<GameData>();
  }
  // Looks the balance up at each call, so the final JSON includes what was claimed, paid or won.
  // Without a GameData instance, as when a folder with no record is only looked at, the starting
  // coins are given.
  auto balance = [] {
    GameData* data = GameData::instance();
    return data ? data->GetPlayerCoin() : ProgressSettings::Instance().initialCoins;
  };

  nlohmann::json out;
  out["now"] = FormatRoundTripDate(now);
  // The cast comes before the division to keep fractions: 5400 seconds print as 1.5.
  out["clockOffsetHours"] = static_cast<double>(options->clockOffset.count()) / 3600;
  int result = 0;

  DailyRewards& daily = *DailyRewards::instance();
  daily.CheckRewards();
  if (options->claim) {
    const int day = daily.availableReward;
    if (day > 0) {
      // Days count from 1 and the list from 0: day 3 pays rewards[2].
      const int coins = daily.rewards[static_cast<size_t>(day - 1)];
      daily.ClaimPrize(day);
      out["claim"] = {{"day", day}, {"coins", coins}};
    } else {
      std::fprintf(stderr, "rewards: nothing to claim before %s\n",
                   FormatRoundTripDate(*daily.lastRewardTime + DailyRewards::kDay).c_str());
      // An explicit null marks a refused claim; the key is absent when no claim was asked for.
      out["claim"] = nullptr;
      result = 3;
    }
  }

  free_turn_clock::EnsureStored(now);
  if (options->spinFree) {
    const bool free = *options->spinFree;
    const int cost = free ? 0 : ProgressSettings::Instance().spinCost;
    // A paid turn has no waiting time, so for it PayForTurn alone decides. A free turn that is not
    // yet due fails here, and the && below then keeps PayForTurn from being called.
    const bool ready = !free || free_turn_clock::NextFreeTime(now) <= now;
    if (ready && lucky_wheel::PayForTurn(free, cost, now)) {
      // The draw is made only after payment. The stop angle gives the final angle, that gives the
      // rest angle, and the sector list gives the prize for it, which is handed to AddPrize.
      const int stop = lucky_wheel::DrawStopAngle();
      const float rest = lucky_wheel::RestAngle(lucky_wheel::FinalAngle(stop));
      const int prize = lucky_wheel::PrizeAt(rest, ProgressSettings::Instance().wheelSectors);
      lucky_wheel::AddPrize(prize);
      out["spin"] = {{"kind", free ? "free" : "paid"},
                     {"cost", cost},
                     {"stopAngle", stop},
                     {"prize", prize},
                     {"seed", seed}};
    } else {
      // The message texts are temporaries that live until the whole call ends, so the c_str()
      // pointers stay valid while fprintf reads them.
      std::fprintf(
          stderr, "rewards: the %s turn was refused: %s\n", free ? "free" : "paid",
          free ? ("no free turn before " + FormatRoundTripDate(free_turn_clock::NextFreeTime(now)))
                     .c_str()
               : ("it costs " + std::to_string(cost) + " coins, the balance is " +
                  std::to_string(balance()))
                     .c_str());
      out["spin"] = nullptr;
      result = 3;
    }
  }

  // Checked again because a claim above changes what is due; the fields below are read after it.
  daily.CheckRewards();
  const bool claimable = daily.availableReward > 0;
  // nextClaimTime is the current time when a day is due or no claim time is stored. The second
  // test also keeps an empty lastRewardTime from being dereferenced.
  out["daily"] = {
      {"availableDay", daily.availableReward},
      {"lastDay", daily.lastReward},
      {"lastClaimTime", DateOrNull(daily.lastRewardTime)},
      {"nextClaimTime", claimable || !daily.lastRewardTime
                            ? FormatRoundTripDate(now)
                            : FormatRoundTripDate(*daily.lastRewardTime + DailyRewards::kDay)},
      {"rewards", daily.rewards}};
  const platform::WallTime nextFree = free_turn_clock::NextFreeTime(now);
  // A free time already past is printed as the current time, so nextFreeTime never lies behind the
  // "now" field.
  out["wheel"] = {{"freeTurnAvailable", nextFree <= now},
                  {"nextFreeTime", FormatRoundTripDate(std::max(nextFree, now))},
                  {"spinCost", ProgressSettings::Instance().spinCost}};
  out["balance"] = balance();
  std::printf("%s\n", out.dump(2).c_str());
  return result;
}

cli::CommandRegistration registration("rewards", kUsage,
                                      {{"--data-dir", cli::Takes::Value},
                                       {"--clock-offset", cli::Takes::Value},
                                       {"--claim", cli::Takes::Nothing},
                                       {"--spin", cli::Takes::Value},
                                       {"--seed", cli::Takes::Value}},
                                      RunRewards);

}  // namespace
