// Whole games through the real game: the same seed plays the same game, with fast-forward or
// frame by frame and when its swaps are replayed; every game ends; offers are declined.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "auto_player.h"
#include "board_session.h"
#include "level_check.h"
#include "level_text.h"
#include "platform/atomic_file.h"
#include "platform/file_store.h"
#include "platform/log.h"

using autoplay::GameEnd;
using autoplay::GameResult;
using autoplay::GameSetup;
using autoplay::PlayGame;

namespace {

// Plays whole games from fixed seeds and compares their results with a second run, with a replay
// of the recorded steps or with expected values. ExpectSameGame compares two runs, and Replay
// feeds a game's steps into a new BoardSession to get the board they lead to. The fixture moves
// the game data into memory before each test, and the tests that change TMPDIR put it back for
// those after them. The last two tests do without the fixture, as they play no game.
class AutoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
    autoplay::KeepGameDataInMemory();
  }
};

// Plays a game's steps again as the play command does, and returns the board's JSON at the end.
std::string Replay(const GameSetup& setup, const GameResult& game) {
  // Seed, fast-forward and boosters are all fixed before Start, so that the session begins as the
  // recorded game did.
  BoardSession session(game.seed);
  session.app().SetFastForward(setup.fastForward);
  if (setup.beginBoosters) session.UseBeginBoosters();
  std::string error;
  // Failures here are EXPECT, not ASSERT, because ASSERT can only be used in a function that
  // returns void. After a failure the replay goes on.
  EXPECT_TRUE(session.Start(setup.level, error)) << error;
  EXPECT_TRUE(session.RunUntilPlayable(error)) << error;
  for (const autoplay::Step& step : game.steps) {
    bool declined = false;
    // An offer may stand open before any step, so each one is preceded by a decline. Whether there
    // was an offer does not matter here.
    EXPECT_TRUE(session.DeclineOffer(declined, error)) << error;
    // A reshuffle step carries no swap to make: the session waits for the board to be dealt again
    // and goes on to the next step.
    if (step.reshuffle) {
      EXPECT_TRUE(session.WaitForReshuffle(error)) << error;
      continue;
    }
    EXPECT_TRUE(session.PlayerSwap(step.swap.i, step.swap.j, step.swap.di, step.swap.dj, error))
        << error;
  }
  return session.BoardJson();
}

void ExpectSameGame(const GameResult& a, const GameResult& b, const std::string& what) {
  EXPECT_EQ(a.end, b.end) << what;
  EXPECT_EQ(a.score, b.score) << what;
  EXPECT_EQ(a.stars, b.stars) << what;
  EXPECT_EQ(a.swaps, b.swaps) << what;
  EXPECT_EQ(a.offersDeclined, b.offersDeclined) << what;
  EXPECT_DOUBLE_EQ(a.gameSeconds, b.gameSeconds) << what;
  // The loop below indexes both lists by the first one's size, so unequal lengths must stop here.
  // ASSERT leaves only this function; the calling test carries on.
  ASSERT_EQ(a.steps.size(), b.steps.size()) << what;
  for (size_t k = 0; k < a.steps.size(); ++k) {
    EXPECT_EQ(a.steps[k].Text(), b.steps[k].Text()) << what << ", step " << k;
  }
  EXPECT_EQ(a.finalBoard, b.finalBoard) << what;
}

TEST_F(AutoPlayerTest, FastForwardPlaysTheSameGamesAsFrameByFrame) {
  // Shipped levels with obstacles, collectibles, cages and offers.
  for (const char* level : {"192", "7", "6"}) {
    for (int k = 0; k < 3; ++k) {
      const uint64_t seed = autoplay::GameSeed(11, k);
      GameSetup fast{.level = level, .keepFinalBoard = true};
      GameSetup slow = fast;
      slow.fastForward = false;
      GameSetup idleOnly = fast;  // fast-forward over idle frames, no time jumps over tweens
      idleOnly.timeJumps = false;
      const GameResult a = PlayGame(fast, seed);
      // The frame-by-frame game is the reference: both fast-forward variants are compared with it,
      // not with each other.
      const GameResult b = PlayGame(slow, seed);
      // Two games cut off at the same point could compare equal and prove little, so a stuck game
      // fails the test at once.
      ASSERT_NE(a.end, GameEnd::kStuck) << a.error;
      const std::string what = std::string("level ") + level + ", seed " + std::to_string(seed);
      ExpectSameGame(a, b, what);
      ExpectSameGame(PlayGame(idleOnly, seed), b, what + ", without time jumps");
    }
  }
}

TEST_F(AutoPlayerTest, TheSameSeedPlaysTheSameGameAndOtherSeedsOthers) {
  const GameSetup setup{.level = "192", .keepFinalBoard = true};
  const GameResult first = PlayGame(setup, 5);
  ExpectSameGame(first, PlayGame(setup, 5), "seed 5 twice");
  std::set<std::string> boards;
  // The set drops equal boards. Two different ones among the four seeds are enough, so a chance
  // match between some seeds does no harm.
  for (uint64_t seed = 1; seed <= 4; ++seed) boards.insert(PlayGame(setup, seed).finalBoard);
  EXPECT_GT(boards.size(), 1u);
}

TEST_F(AutoPlayerTest, ReplayedStepsGiveTheSameBoard) {
  for (const autoplay::Policy policy :
       {autoplay::Policy::kGreedy, autoplay::Policy::kRandom, autoplay::Policy::kHint}) {
    const GameSetup setup{.level = "192", .policy = policy, .keepFinalBoard = true};
    const GameResult game = PlayGame(setup, 21);
    ASSERT_NE(game.end, GameEnd::kStuck) << game.error;
    // The replay never looks at the policy: the recorded steps alone must lead to the same board,
    // whichever policy chose them.
    EXPECT_EQ(Replay(setup, game), game.finalBoard) << autoplay::PolicyName(policy);
    const std::string line = autoplay::PlayCommandLine(setup, game);
    EXPECT_NE(line.find("scripts/cli play --level 192 --seed 21 --decline-offers"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("--swap " + game.steps.front().Text()), std::string::npos) << line;
  }
}

TEST_F(AutoPlayerTest, BeginBoostersAddMovesAndReplayAlike) {
  const GameSetup plain{.level = "1", .keepFinalBoard = true};
  GameSetup boosted = plain;
  boosted.beginBoosters = true;
  const GameResult without = PlayGame(plain, 3);
  const GameResult with = PlayGame(boosted, 3);
  // Both games have the same level and seed, so the difference in moves comes from the boosters
  // alone.
  EXPECT_EQ(with.moves, without.moves + 5);
  EXPECT_EQ(Replay(boosted, with), with.finalBoard);
  EXPECT_NE(autoplay::PlayCommandLine(boosted, with).find("--begin-boosters"), std::string::npos);
}

TEST_F(AutoPlayerTest, AWinnableLevelIsWonWithItsStarsAndMovesLeft) {
  const tools_test::TempLevel file("easy", {.rows = {"? ? ? ? ? ?", "? ? ? ? ? ?", "? ? ? ? ? ?",
                                                     "? ? ? ? ? ?", "? ? ? ? ? ?", "? ? ? ? ? ?"},
                                            .moves = 15,
                                            .targets = {"2,5,1"},
                                            .star1 = 100,
                                            .star2 = 200,
                                            .star3 = 300000});
  const GameResult game = PlayGame({.level = file.path()}, 1);
  ASSERT_EQ(game.end, GameEnd::kWon) << game.error;
  EXPECT_EQ(game.stars, 2) << "a score of at least 200 and below 300000";
  EXPECT_GE(game.movesLeftOnWin, 0);
  // Winning takes at least one move, so the moves left must be fewer than those the game began
  // with.
  EXPECT_LT(game.movesLeftOnWin, game.moves);
  EXPECT_EQ(game.targetsLeft, 0);
  EXPECT_FALSE(game.startedWithLines);
}

TEST_F(AutoPlayerTest, AnUnwinnableLevelIsLostWithTheOfferDeclined) {
  // The target wants yellow cookies; only blue, green, orange and purple are in play.
  const tools_test::TempLevel file(
      "no_yellow", {.rows = {"? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?"},
                    .moves = 4,
                    .targets = {"2,9,6"}});
  const GameResult game = PlayGame({.level = file.path()}, 2);
  ASSERT_EQ(game.end, GameEnd::kLost) << game.error;
  EXPECT_EQ(game.offersDeclined, 1) << "the offer at two moves left";
  // No yellow piece can ever be collected, so all nine that the target asks for are still missing.
  EXPECT_EQ(game.targetsLeft, 9);
  // A refused swap costs no move. Six swaps of which two were refused, for example, use up the
  // level's four moves.
  EXPECT_EQ(game.swaps - game.refusedSwaps, 4);
}

TEST_F(AutoPlayerTest, AGameThatDoesNotEndInItsBoundsIsReportedStuck) {
  autoplay::Limits limits;
  // With nothing allowed per move, the bound no longer grows with the level's moves and only
  // extraSeconds counts.
  limits.secondsPerMove = 0;
  limits.extraSeconds = 0.5;  // less than one turn takes
  const GameResult game = PlayGame({.level = "1"}, 8, limits);
  EXPECT_EQ(game.end, GameEnd::kStuck);
  EXPECT_EQ(game.seed, 8u);
  EXPECT_NE(game.error.find("did not end within"), std::string::npos) << game.error;
  // The setup does not ask for keepFinalBoard, yet a stuck game has its board all the same.
  EXPECT_FALSE(game.finalBoard.empty()) << "the board is kept to look at";
}

TEST_F(AutoPlayerTest, AKeptAppLeftMidTurnPlaysTheNextGameAsANewApp) {
  // Every game is cut off mid-turn, with pieces falling, effects and flights under way and
  // popups opening; the reset must still leave nothing of it to the next game.
  autoplay::Limits limits;
  limits.secondsPerMove = 0;
  limits.extraSeconds = 6;
  const GameSetup setup{.level = "25", .keepFinalBoard = true, .presentation = true};
  // One player, and so one app, serves all four seeds, while PlayGame gives each seed a separate
  // run to compare with.
  autoplay::GamePlayer kept(setup, limits);
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    const GameResult game = kept.Play(seed);
    const GameResult fresh = PlayGame(setup, seed, limits);
    EXPECT_EQ(game.end, GameEnd::kStuck) << "seed " << seed;
    EXPECT_GT(game.swaps, 0) << "seed " << seed << ": cut off before the first swap";
    ExpectSameGame(game, fresh, "seed " + std::to_string(seed));
    // ExpectSameGame does not look at gameFrames or error, so they are compared here. A reset that
    // left something behind could show in them first.
    EXPECT_EQ(game.gameFrames, fresh.gameFrames) << "seed " << seed;
    EXPECT_EQ(game.error, fresh.error) << "seed " << seed;
  }
}

TEST_F(AutoPlayerTest, ALevelThatCannotBeLoadedIsUnplayableAndSaysWhy) {
  const GameResult game = PlayGame({.level = "/nonexistent/level.json"}, 1);
  EXPECT_EQ(game.end, GameEnd::kUnplayable);
  EXPECT_NE(game.error.find("/nonexistent/level.json"), std::string::npos) << game.error;
}

TEST_F(AutoPlayerTest, CheckLevelFailsALevelThatIsNeverWonOrCannotBeLoaded) {
  const tools_test::TempLevel unwinnable(
      "never", {.rows = {"? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?"},
                .moves = 3,
                .targets = {"2,9,6"}});
  const autoplay::LevelCheck never = autoplay::CheckLevel(unwinnable.path(), 3, 1);
  // The next line reads faults[0], so the count has to be asserted, not just expected.
  ASSERT_EQ(never.faults.size(), 1u);
  EXPECT_EQ(never.faults[0], "never won in 3 games");
  EXPECT_EQ(never.summary.lost, 3);

  const autoplay::LevelCheck missing = autoplay::CheckLevel("/nonexistent/level.json", 3, 1);
  ASSERT_EQ(missing.faults.size(), 1u);
  // rfind with position 0 can match only at the start, so this checks that the fault begins with
  // these words.
  EXPECT_EQ(missing.faults[0].rfind("cannot be played: ", 0), 0u) << missing.faults[0];

  const autoplay::LevelCheck shipped = autoplay::CheckLevel("1", 3, 1);
  // The message is evaluated only when the expectation fails, so front() is not called for a level
  // that passes.
  EXPECT_TRUE(shipped.ok()) << shipped.faults.front();
}

// An empty TMPDIR made every game's data folder fail to be made; it counts as unset.
TEST_F(AutoPlayerTest, AnEmptyTemporaryFolderSettingIsTakenAsUnset) {
  // The value is copied into a string because a later setenv may invalidate the pointer that
  // getenv returned.
  const std::string before = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  ::setenv("TMPDIR", "", 1);
  // SetUp has already made this call under the earlier TMPDIR. It is repeated so that the choice
  // is made again with the empty value.
  autoplay::KeepGameDataInMemory();
  const std::string chosen = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  // The game is played before TMPDIR is put back, so it runs under the folder just chosen.
  const GameResult game = PlayGame({.level = "1"}, 5);
  if (before.empty()) {
    ::unsetenv("TMPDIR");
  } else {
    ::setenv("TMPDIR", before.c_str(), 1);
  }
  if (std::filesystem::is_directory("/dev/shm")) {
    EXPECT_EQ(chosen, "/dev/shm");
  }
  EXPECT_TRUE(game.end == GameEnd::kWon || game.end == GameEnd::kLost) << game.error;
}

// The auto-player's games keep their data folders in memory: the game reads its saves back from
// there while it plays, and nothing of any game reaches the temporary folder on disk.
TEST_F(AutoPlayerTest, GamesKeepTheirDataFoldersInMemoryAndLeaveNothingOnDisk) {
  const std::string before = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  char pattern[] = "/tmp/sugarfall-autoplay-tmp-XXXXXX";
  const std::filesystem::path temporary = ::mkdtemp(pattern);
  ::setenv("TMPDIR", temporary.c_str(), 1);
  std::filesystem::path played;
  {
    // The inner block ends the session before TMPDIR is restored and the folder is checked.
    BoardSession session(3);
    std::string error;
    ASSERT_TRUE(session.Start("1", error)) << error;
    ASSERT_TRUE(session.RunUntilPlayable(error)) << error;
    played = session.app().dataDir();
    EXPECT_EQ(played.parent_path(), temporary);
    // The data folder has a path below TMPDIR but is not on disk. The prefs file can still be read
    // through the platform's own file functions, as the next check shows.
    EXPECT_FALSE(std::filesystem::exists(played));
    EXPECT_TRUE(platform::ReadDataFile(played / "engine_prefs.json").read());
    session.Reset(4);  // the next game's folder is another, the last one forgotten
    EXPECT_NE(session.app().dataDir(), played);
    // played is a copy of the old path, so it can still be looked up after the reset has given the
    // app another folder.
    EXPECT_FALSE(platform::FileStoreFor(played).Exists(played / "engine_prefs.json"));
  }
  const GameResult won = PlayGame({.level = "1"}, 5);
  autoplay::GamePlayer player({.level = "1"});
  const GameResult first = player.Play(6);
  const GameResult second = player.Play(7);
  if (before.empty()) {
    ::unsetenv("TMPDIR");
  } else {
    ::setenv("TMPDIR", before.c_str(), 1);
  }
  EXPECT_TRUE(won.end == GameEnd::kWon || won.end == GameEnd::kLost) << won.error;
  for (const GameResult& game : {first, second}) {
    EXPECT_TRUE(game.end == GameEnd::kWon || game.end == GameEnd::kLost) << game.error;
  }
  // player is still alive at this point, so the folder is empty because nothing was written or
  // left there, not because its destructor tidied up.
  EXPECT_TRUE(std::filesystem::is_empty(temporary));
  std::filesystem::remove_all(temporary);
}

TEST(GameSeedTest, SpreadStableAndShort) {
  std::set<uint64_t> seeds;
  for (int k = 0; k < 1000; ++k) {
    const uint64_t seed = autoplay::GameSeed(1, k);
    // Seeds stay below 2^48, or 281474976710656, and so have at most 15 digits. GameSeed(1, 1)
    // below comes close to that bound.
    EXPECT_LT(seed, uint64_t{1} << 48);
    seeds.insert(seed);
  }
  // A repeated seed would be dropped by the set and leave fewer than 1000.
  EXPECT_EQ(seeds.size(), 1000u);
  EXPECT_NE(autoplay::GameSeed(1, 0), autoplay::GameSeed(2, 0));
  // Published tables and replay command lines name these seeds: they must never change.
  EXPECT_EQ(autoplay::GameSeed(1, 0), 188052798005534u);
  EXPECT_EQ(autoplay::GameSeed(1, 1), 278817232367107u);
  EXPECT_EQ(autoplay::GameSeed(7, 3), 45777528649664u);
}

TEST(SummarizeTest, CountsRatesStarsAndNearestRankQuantiles) {
  std::vector<GameResult> games;
  // Games 1 to 6 are won and 7 to 10 lost, with scores from 100 to 1000 in steps of 100.
  for (int k = 1; k <= 10; ++k) {
    GameResult game;
    game.end = k <= 6 ? GameEnd::kWon : GameEnd::kLost;
    game.score = k * 100;
    game.stars = k <= 6 ? k % 4 : 0;
    game.movesLeftOnWin = k <= 6 ? k : 0;
    game.targetsLeft = k <= 6 ? 0 : 2;
    game.swaps = 10;
    games.push_back(game);
  }
  GameResult stuck;
  stuck.end = GameEnd::kStuck;
  // If this score were counted, the mean would be 105499 / 11, about 9591, instead of 5500 / 10 =
  // 550.
  stuck.score = 99999;
  games.push_back(stuck);
  const autoplay::Summary summary = autoplay::Summarize(games);
  EXPECT_EQ(summary.games, 11);
  EXPECT_EQ(summary.won, 6);
  EXPECT_EQ(summary.lost, 4);
  EXPECT_EQ(summary.stuck, 1);
  // Only wins are counted by stars. The four lost games have 0 stars too and would make this 5.
  EXPECT_EQ(summary.stars[0], 1);  // k = 4
  EXPECT_EQ(summary.stars[1], 2);  // k = 1, 5
  EXPECT_EQ(summary.stars[2], 2);  // k = 2, 6
  EXPECT_EQ(summary.stars[3], 1);  // k = 3
  EXPECT_DOUBLE_EQ(summary.meanScore, 550) << "stuck games have no score";
  // The values fit the 10, 25, 50, 75 and 90 percent points with ranks rounded up. Of ten scores,
  // 25 percent is rank 2.5, so the third score, 300, is taken; nothing is interpolated.
  EXPECT_EQ(summary.scoreQuantiles[0], 100);
  EXPECT_EQ(summary.scoreQuantiles[1], 300);
  EXPECT_EQ(summary.scoreQuantiles[2], 500);
  EXPECT_EQ(summary.scoreQuantiles[3], 800);
  EXPECT_EQ(summary.scoreQuantiles[4], 900);
  // The same ranks over the six wins: 75 percent of 6 is 4.5, so the fifth score, 500, is taken.
  const int wins[5] = {100, 200, 300, 500, 600};
  for (int q = 0; q < 5; ++q) EXPECT_EQ(summary.winScoreQuantiles[q], wins[q]) << q;
  // Averaged over the wins alone: (1 + 2 + 3 + 4 + 5 + 6) / 6 = 3.5. Counting the losses' zeros
  // would give 2.1.
  EXPECT_DOUBLE_EQ(summary.meanMovesLeftOnWin, 3.5);
  // Averaged over the four losses alone; the wins' zeros would pull it down to 0.8.
  EXPECT_DOUBLE_EQ(summary.meanTargetsLeftOnLoss, 2);
}

}  // namespace
