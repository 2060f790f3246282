// Climbing gingerbreads start a second resolution from the end of the first turn. Input must stay
// locked until the last resolution has ended, so no swap starts under a running one and the board
// never spends a move it does not have (before the fix one game in ten ended below zero moves,
// with neither a win nor a loss).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "auto_player.h"
#include "board/board.h"
#include "board_session.h"
#include "level_text.h"
#include "platform/log.h"

namespace {

tools_test::LevelPicture GingerbreadLevel() {
  tools_test::LevelPicture level;
  level.rows = std::vector<std::string>(8, "? ? ? ? ? ? ? ?");
  level.moves = 14;
  level.targets = {"11,6"};
  level.cookies = "1,1,1,1,1,0";
  level.extra = {{"gingerbread", "1,1,1,1,1,0"},
                 {"gingerbread_weight", "10,10,10,10,10,0"},
                 {"gingerbread_max_on_board", "3"},
                 {"gingerbread_generate_marker", "2,4,6"}};
  return level;
}

TEST(TurnLockTest, NoInputWhileAResolutionRunsAndMovesNeverGoBelowZero) {
  platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
  autoplay::KeepGameDataInMemory();
  const tools_test::TempLevel file("gingerbread_lock", GingerbreadLevel());
  for (int k = 0; k < 12; ++k) {
    const uint64_t seed = autoplay::GameSeed(7, k);
    const autoplay::GameResult game = autoplay::PlayGame({.level = file.path()}, seed);
    ASSERT_NE(game.end, autoplay::GameEnd::kStuck) << "seed " << seed << ": " << game.error;

    // The same swaps again, watching the board every frame.
    BoardSession session(seed);
    session.app().SetFastForward(true);
    std::string error;
    ASSERT_TRUE(session.Start(file.path(), error)) << error;
    ASSERT_TRUE(session.RunUntilPlayable(error)) << error;
    Board* board = session.board();
    int inputDuringResolution = 0, lowestMoves = board->moveLeft;
    for (const autoplay::Step& step : game.steps) {
      bool declined = false;
      ASSERT_TRUE(session.DeclineOffer(declined, error)) << error;
      if (step.reshuffle) {
        ASSERT_TRUE(session.WaitForReshuffle(error)) << error;
        continue;
      }
      const platform::Vec3 from = board->NodeWorldPosition(step.swap.i, step.swap.j);
      const platform::Vec3 to =
          board->NodeWorldPosition(step.swap.i + step.swap.di, step.swap.j + step.swap.dj);
      ASSERT_TRUE(session.app().RunUntil([&] { return board->AcceptsInput(); }, 600));
      session.app().Drag(from, to);
      ASSERT_TRUE(session.app().RunUntil(
          [&] {
            if (board->AcceptsInput() && board->matching > 0) ++inputDuringResolution;
            lowestMoves = std::min(lowestMoves, board->moveLeft);
            return session.TurnOver();
          },
          600));
    }
    EXPECT_EQ(inputDuringResolution, 0) << "seed " << seed;
    EXPECT_GE(lowestMoves, 0) << "seed " << seed;
  }
}

}  // namespace
