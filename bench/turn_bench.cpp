// One complete turn on a 9 x 9 board, headless, in game time advanced as fast as the machine
// allows: the player's drag through the real pointer path, the swap, the line it makes, two
// cascades and the refill, until the board waits for the next swap. Building the board is not
// timed.
//
//   BM_Turn/fast_forward:1   frames in which nothing can happen are run as one (as the cli does)
//   BM_Turn/fast_forward:0   every frame of 1/60 s is run
//
// Counters: turns_per_s (the figure to report), cascades (passes after the first; 2 is checked)
// and game_s (game seconds the turn takes).
//
// Run: cmake --preset release && cmake --build build/release --target turn_bench &&
//      build/release/bench/turn_bench --benchmark_repetitions=10
//      --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/scenes/play_scene.h"
#include "board/board.h"
#include "board/level_loader.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"

namespace {

// The fixture's swap (row 3, column 2 to the right) makes a line whose fall makes two more with
// the refill of seed 1.
const std::string kLevel =
    std::string(SUGARFALL_ASSETS_DIR) + "/../tests/fixtures/levels/turn_9x9.json";
constexpr uint64_t kSeed = 1;
constexpr int kRow = 3, kColumn = 2;

Board* FindBoard() {
  platform::GameObject* object = platform::GameObject::Find("Board");
  return object ? object->GetComponent<Board>() : nullptr;
}

bool Quiet(const Board& b) {
  return b.state == GAME_STATE::WAITING_USER_SWAP && !b.lockSwap && b.matching == 0 &&
         b.destroyingItems == 0 && b.droppingItems == 0 && b.flyingItems == 0;
}

// A headless app with the fixture built and waiting for the first swap; null on failure.
std::unique_ptr<platform::HeadlessApp> BuildLevel(bool fastForward, std::string& error) {
  auto app = std::make_unique<platform::HeadlessApp>(kSeed);
  app->SetFastForward(fastForward);
  RegisterPlayScene();
  auto* loader = platform::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
  if (!loader->LoadLevelFile(kLevel, 1)) {
    error = loader->loadError();
    return nullptr;
  }
  app->LoadScene(kPlaySceneName);
  app->Step();
  Board* board = FindBoard();
  if (!board || !app->RunUntil([&] { return Quiet(*board); }, 30)) {
    error = "the board did not become playable";
    return nullptr;
  }
  return app;
}

void BM_Turn(benchmark::State& state) {
  platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
  const bool fastForward = state.range(0) != 0;
  int cascades = 0;
  double gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string error;
    std::unique_ptr<platform::HeadlessApp> app = BuildLevel(fastForward, error);
    if (!app) {
      state.SkipWithError(error.c_str());
      return;
    }
    Board* board = FindBoard();
    const double start = platform::Time::time();
    state.ResumeTiming();

    app->Drag(board->NodeWorldPosition(kRow, kColumn), board->NodeWorldPosition(kRow, kColumn + 1));
    // At rest for two frames running; the turn ended with the first of them.
    int quietFrames = 0;
    double end = start;
    const bool settled = app->RunUntil(
        [&] {
          quietFrames = Quiet(*board) ? quietFrames + 1 : 0;
          if (quietFrames == 1) end = platform::Time::time();
          return quietFrames >= 2;
        },
        600);

    state.PauseTiming();
    cascades = board->dropTime - 1;
    gameSeconds = end - start;
    const bool asExpected = settled && cascades == 2 && board->moveLeft == 24;
    app.reset();
    state.ResumeTiming();
    if (!asExpected) {
      state.SkipWithError("the turn did not play as the fixture expects (swap, two cascades)");
      return;
    }
  }
  state.counters["turns_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cascades"] = cascades;
  state.counters["game_s"] = gameSeconds;
}

BENCHMARK(BM_Turn)->ArgName("fast_forward")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
