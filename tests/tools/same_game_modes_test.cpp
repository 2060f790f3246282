// The auto-player's faster ways of playing leave every game as it was: many seeds on five shipped
// levels, played as the game plays them (every presentation object made) and again in each mode,
// compared swap by swap with the score, stars, game time, game frames and the final board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "auto_player.h"
#include "board/board.h"
#include "board_session.h"
#include "board_view.h"
#include "moves.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "policy.h"

using autoplay::GameSetup;

namespace {

// One way of playing that must not change a game: what it changes in the reference setup.
struct Mode {
  const char* name;
  void (*apply)(GameSetup& setup);
};

// Another mode is one more row here.
constexpr Mode kModes[] = {
    {"without presentation", [](GameSetup& setup) { setup.presentation = false; }},
    {"time that jumps", [](GameSetup& setup) { setup.timeJumps = true; }},
    {"one app for the whole run", [](GameSetup& setup) { setup.freshAppPerGame = false; }},
    // The setup the auto-player plays by default, every mode it turns on together.
    {"the auto-player's defaults",
     [](GameSetup& setup) { setup = GameSetup{.level = setup.level, .keepFinalBoard = true}; }},
};

// The reference: the game as the player's app plays it, every presentation object made and every
// frame in which a tween moves run on its own. Idle frames are grouped (fast-forward has its own
// proof and only groups frames nothing happens in).
GameSetup Reference(const std::string& level) {
  return GameSetup{.level = level,
                   .fastForward = true,
                   .timeJumps = false,
                   .keepFinalBoard = true,
                   .presentation = true,
                   .freshAppPerGame = true};
}

// A plain score level, bombs, chocolate on waffles, every kind of target, gingerbread.
const char* const kLevels[] = {"3", "12", "25", "60", "90"};

// Every seed is played once for the reference (frame by frame, the slowest way) and once per
// mode: 1,000 seeds a level take about 20 s of test time here in the release build, each level a
// test of its own so they run side by side. The sanitizers slow a game about twentyfold, so fewer
// there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSeeds = 30;
#else
constexpr int kSeeds = 1000;
#endif

constexpr uint64_t kBatchSeed = 20261225;

struct Fingerprint {
  std::string end;
  int score = 0;
  int stars = 0;
  std::string steps;  // every swap and reshuffle, in order
  double gameSeconds = 0;
  int64_t gameFrames = 0;
  std::string finalBoard;
  std::string error;
};

// Every game of a mode on one player, as a run plays them: game k comes after games 0 to k-1.
Fingerprint Play(autoplay::GamePlayer& player, uint64_t seed) {
  const autoplay::GameResult game = player.Play(seed);
  Fingerprint print{.end = autoplay::GameEndName(game.end),
                    .score = game.score,
                    .stars = game.stars,
                    .steps = {},
                    .gameSeconds = game.gameSeconds,
                    .gameFrames = game.gameFrames,
                    .finalBoard = game.finalBoard,
                    .error = game.error};
  for (const autoplay::Step& step : game.steps) print.steps += step.Text() + " ";
  return print;
}

// The fields in which two games differ, named; empty when they are the same game.
std::string Differences(const Fingerprint& a, const Fingerprint& b) {
  std::string out;
  auto differs = [&out](bool different, const std::string& what) {
    if (different) out += (out.empty() ? "" : "; ") + what;
  };
  differs(a.end != b.end, "end " + a.end + " / " + b.end);
  differs(a.score != b.score, "score " + std::to_string(a.score) + " / " + std::to_string(b.score));
  differs(a.stars != b.stars, "stars " + std::to_string(a.stars) + " / " + std::to_string(b.stars));
  differs(a.steps != b.steps, "swaps [" + a.steps + "] / [" + b.steps + "]");
  // Exact: game time counts fixed steps, so the same game has the very same time.
  differs(a.gameSeconds != b.gameSeconds,
          "game time " + std::to_string(a.gameSeconds) + " / " + std::to_string(b.gameSeconds));
  differs(a.gameFrames != b.gameFrames,
          "game frames " + std::to_string(a.gameFrames) + " / " + std::to_string(b.gameFrames));
  differs(a.finalBoard != b.finalBoard, "final board " + a.finalBoard + " / " + b.finalBoard);
  return out;
}

class SameGameInEveryMode : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
    autoplay::KeepGameDataInMemory();
  }
};

TEST_P(SameGameInEveryMode, EverySeedPlaysTheReferenceGame) {
  const std::string level = GetParam();
  std::vector<Fingerprint> reference;
  reference.reserve(kSeeds);
  autoplay::GamePlayer referencePlayer(Reference(level));
  for (int k = 0; k < kSeeds; ++k) {
    reference.push_back(Play(referencePlayer, autoplay::GameSeed(kBatchSeed, k)));
    // A stuck game is a fault of its own; the modes are compared on games that end.
    ASSERT_TRUE(reference.back().end == "won" || reference.back().end == "lost")
        << "level " << level << ", seed " << autoplay::GameSeed(kBatchSeed, k) << ": "
        << reference.back().error;
  }
  std::vector<GameSetup> played;
  for (const Mode& mode : kModes) {
    GameSetup setup = Reference(level);
    mode.apply(setup);
    // A row that comes to a setup compared already (the defaults with one mode on) adds nothing.
    if (std::find(played.begin(), played.end(), setup) != played.end()) continue;
    played.push_back(setup);
    autoplay::GamePlayer player(setup);
    int mismatches = 0;
    for (int k = 0; k < kSeeds; ++k) {
      const uint64_t seed = autoplay::GameSeed(kBatchSeed, k);
      const std::string differences = Differences(reference[k], Play(player, seed));
      if (differences.empty()) continue;
      // The first few in full; a broken mode would otherwise print a thousand boards.
      if (++mismatches <= 3) {
        ADD_FAILURE() << mode.name << ", level " << level << ", game " << k << " (seed " << seed
                      << "): " << differences;
      }
    }
    EXPECT_EQ(mismatches, 0) << mode.name << ", level " << level << ": games that differ of "
                             << kSeeds;
  }
}

// The mode must really leave the presentation out, or the comparison above proves nothing: the
// flying copies, effects and gold stars of a few turns of level 25 (chocolate on waffles).
int PresentationObjectsSeen(bool presentation) {
  BoardSession session(7);
  if (!presentation) session.SkipPresentation();
  int seen = 0;
  session.app().backend().OnPresent([&seen](platform::App& app) {
    for (const auto& root : app.world().roots()) {
      const std::string& name = root->name();
      if (name.rfind("Flying ", 0) == 0 || name.find("Explosion") != std::string::npos ||
          name == "StarGold(Clone)") {
        ++seen;
      }
    }
  });
  std::string error;
  EXPECT_TRUE(session.Start("25", error)) << error;
  EXPECT_TRUE(session.RunUntilPlayable(error)) << error;
  platform::RandomService random(7);
  for (int turn = 0; turn < 6 && session.TurnEndingPopup().empty(); ++turn) {
    Board* board = session.board();
    const autoplay::BoardView view = autoplay::BoardView::Of(*board);
    const auto swap = autoplay::ChooseSwap(autoplay::Policy::kGreedy, *board, view,
                                           autoplay::LegalMoves(view), random);
    if (!swap) break;
    EXPECT_TRUE(session.PlayerSwap(swap->i, swap->j, swap->di, swap->dj, error)) << error;
  }
  return seen;
}

TEST(PresentationFreePlay, MakesNoFlyingCopiesEffectsOrStars) {
  platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
  autoplay::KeepGameDataInMemory();
  EXPECT_GT(PresentationObjectsSeen(/*presentation=*/true), 0);
  EXPECT_EQ(PresentationObjectsSeen(/*presentation=*/false), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SameGameInEveryMode, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string("Level") + info.param; });

}  // namespace
