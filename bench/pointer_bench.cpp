// The pointer's hit tests on the play screen of bench/levels/typical_9x9.json at its start: a
// full 9 x 9 board of pieces under its cells, the top bar, the booster bar and the banner.
//
//   BM_PiecePointQuery   Physics2D::OverlapPoint at a cell's centre (the piece there)
//   BM_UIRaycast/0       EventSystem::TargetAt over the board (no element there: every canvas is
//                        looked through, the common case of a swap)
//   BM_UIRaycast/1       the same over the top bar's settings button
//
// Run: cmake --preset release -B build/bench && cmake --build build/bench --target pointer_bench
//      && build/bench/bench/pointer_bench --benchmark_repetitions=5
//      --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/board.h"
#include "board_session.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/ui.h"

namespace {

const std::string kLevel = std::string(SUGARFALL_BENCH_DIR) + "/levels/typical_9x9.json";

std::unique_ptr<BoardSession> StartedBoard(benchmark::State& state) {
  platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
  auto session = std::make_unique<BoardSession>(1);
  std::string error;
  if (!session->Start(kLevel, error) || !session->RunUntilPlayable(error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  return session;
}

void BM_PiecePointQuery(benchmark::State& state) {
  auto session = StartedBoard(state);
  if (!session) return;
  const platform::Vec2 point = session->board()->NodeWorldPosition(4, 4).xy();
  for (auto _ : state) benchmark::DoNotOptimize(platform::Physics2D::OverlapPoint(point));
  if (!platform::Physics2D::OverlapPoint(point)) state.SkipWithError("no piece at the centre");
}
BENCHMARK(BM_PiecePointQuery)->Unit(benchmark::kNanosecond);

void BM_UIRaycast(benchmark::State& state) {
  auto session = StartedBoard(state);
  if (!session) return;
  auto& app = session->app();
  platform::Vec2 screen = app.WorldToScreen(session->board()->NodeWorldPosition(4, 4));
  if (state.range(0) == 1) {
    platform::GameObject* holder = platform::GameObject::Find("SettingsButton");
    platform::Transform* settings = holder ? holder->transform().Find("Button") : nullptr;
    if (!settings) {
      state.SkipWithError("no settings button");
      return;
    }
    screen = app.CanvasToScreen(settings->position().xy());
  }
  for (auto _ : state) benchmark::DoNotOptimize(platform::EventSystem::TargetAt(screen));
  const bool hit = platform::EventSystem::TargetAt(screen) != nullptr;
  if (hit != (state.range(0) == 1)) state.SkipWithError("not the expected target");
}
BENCHMARK(BM_UIRaycast)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
