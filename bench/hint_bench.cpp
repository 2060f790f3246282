// The hint search on a 9 x 9 board with no move, the worst case: every colour, every cell and
// every pattern are tried before the search gives up. The no-move regeneration repeats one
// recolouring pass and one search until a move exists (at most 50 passes), so the second figure
// bounds the work of a reshuffle frame.
//
//   BM_HintSearchWithoutMove   Board::GetHintByColor on the board, which has none
//   BM_RegenerationPass        Board::NoMoveRegenerate, then GetHintByColor (the board is built
//                              again, untimed, whenever a pass has given it a move)
//
// Run: cmake --preset release && cmake --build build/release --target hint_bench &&
//      build/release/bench/hint_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/screen/board_templates.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"

namespace {

const std::string kLevel =
    std::string(SUGARFALL_ASSETS_DIR) + "/../tests/fixtures/levels/no_move_9x9.json";

struct Scene {
  std::unique_ptr<platform::HeadlessApp> app;
  Board* board = nullptr;
  std::vector<ITEM_TYPE> start;  // the kinds of the built board, to restore it
};

std::unique_ptr<Scene> Build(std::string& error) {
  auto scene = std::make_unique<Scene>();
  scene->app = std::make_unique<platform::HeadlessApp>(1);
  RegisterBoardTemplates();
  platform::GameObject::Create("Configure")->AddComponent<Configure>()->showHint = false;
  auto* loader = platform::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
  if (!loader->LoadLevelFile(kLevel, 1)) {
    error = loader->loadError();
    return nullptr;
  }
  scene->board = platform::GameObject::Create("Board")->AddComponent<Board>();
  scene->app->Step();
  if (scene->board->rows() != 9 || scene->board->GetHintByColor()) {
    error = "the fixture is not a 9 x 9 board without a move";
    return nullptr;
  }
  for (const auto& piece : scene->board->GetListItems()) scene->start.push_back(piece->type);
  return scene;
}

void Restore(Scene& scene) {
  const auto pieces = scene.board->GetListItems();
  for (size_t k = 0; k < pieces.size(); ++k) {
    pieces[k]->ChangeSpriteAndType(kinds::ColorOf(scene.start[k]));
    pieces[k]->color = kinds::ColorOf(scene.start[k]);
  }
}

void BM_HintSearchWithoutMove(benchmark::State& state) {
  platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
  std::string error;
  auto scene = Build(error);
  if (!scene) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    const bool found = scene->board->GetHintByColor();
    benchmark::DoNotOptimize(found);
  }
  state.counters["searches_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HintSearchWithoutMove);

void BM_RegenerationPass(benchmark::State& state) {
  platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
  std::string error;
  auto scene = Build(error);
  if (!scene) {
    state.SkipWithError(error.c_str());
    return;
  }
  int found = 0;
  for (auto _ : state) {
    scene->board->NoMoveRegenerate();
    if (scene->board->GetHintByColor()) {
      ++found;
      state.PauseTiming();
      Restore(*scene);
      state.ResumeTiming();
    }
  }
  state.counters["passes_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["found_share"] =
      static_cast<double>(found) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_RegenerationPass);

}  // namespace

BENCHMARK_MAIN();
