// Complete games of a typical level, played headless through the real game by the greedy
// auto-player (the way scripts/cli autoplay plays them): bench/levels/typical_9x9.json, a 9 x 9
// board, five colours, 25 moves, two cookie targets and nine waffles.
//
//   BM_CompleteGame/fast_forward:1  one whole game per iteration, as the tools play (idle frames
//                                   run as one); items/s = games per second, turns/s = swaps
//   BM_CompleteGame/fast_forward:0  the same games frame by frame
//   BM_LevelStart                   a fresh app and play scene until the board takes its first
//                                   swap: the fixed cost of every game
//   BM_MoveSearch                   the auto-player's choice of a swap on the level's first board
//                                   (picture of the board, legal swaps, immediate results)
//
// Run: cmake --preset release -B build/bench && cmake --build build/bench --target autoplay_bench
//      && build/bench/bench/autoplay_bench --benchmark_repetitions=5
//      --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <string>

#include "auto_player.h"
#include "board/board.h"
#include "board_session.h"
#include "board_view.h"
#include "moves.h"
#include "platform/log.h"

namespace {

const std::string kLevel = std::string(SUGARFALL_BENCH_DIR) + "/levels/typical_9x9.json";

void Quiet() {
  platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
  autoplay::KeepGameDataInMemory();
}

void BM_CompleteGame(benchmark::State& state) {
  Quiet();
  autoplay::GameSetup setup;
  setup.level = kLevel;
  setup.fastForward = state.range(0) != 0;
  int games = 0, won = 0;
  double swaps = 0, frames = 0, gameSeconds = 0;
  autoplay::GamePlayer player(setup);
  for (auto _ : state) {
    const autoplay::GameResult game = player.Play(autoplay::GameSeed(1, games++));
    if (game.end == autoplay::GameEnd::kStuck || game.end == autoplay::GameEnd::kUnplayable) {
      state.SkipWithError(game.error.c_str());
      break;
    }
    won += game.end == autoplay::GameEnd::kWon;
    swaps += game.swaps;
    frames += static_cast<double>(game.frames);
    gameSeconds += game.gameSeconds;
  }
  state.SetItemsProcessed(games);
  state.counters["turns/s"] = benchmark::Counter(swaps, benchmark::Counter::kIsRate);
  state.counters["frames/game"] = frames / games;
  state.counters["game_s/game"] = gameSeconds / games;
  state.counters["won"] = static_cast<double>(won) / games;
}
BENCHMARK(BM_CompleteGame)->ArgName("fast_forward")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LevelStart(benchmark::State& state) {
  Quiet();
  uint64_t seed = 1;
  for (auto _ : state) {
    BoardSession session(seed++);
    session.app().SetFastForward(true);
    std::string error;
    if (!session.Start(kLevel, error) || !session.RunUntilPlayable(error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(session.board());
  }
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMicrosecond);

void BM_MoveSearch(benchmark::State& state) {
  Quiet();
  BoardSession session(1);
  std::string error;
  if (!session.Start(kLevel, error) || !session.RunUntilPlayable(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::RandomService random(1);
  size_t legal = 0;
  for (auto _ : state) {
    const autoplay::BoardView view = autoplay::BoardView::Of(*session.board());
    const auto moves = autoplay::LegalMoves(view);
    legal = moves.size();
    benchmark::DoNotOptimize(autoplay::ChooseGreedy(moves, random));
  }
  state.counters["legal swaps"] = static_cast<double>(legal);
}
BENCHMARK(BM_MoveSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
