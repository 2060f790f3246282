// The board's own work on a full 9 x 9 board (bench/levels/typical_9x9.json at its start: no
// line on it, moves to find), and the play screen's frames during a cascade.
//
//   BM_GetMatches              one full match scan, Board::GetMatches(NONE, 3)
//   BM_HintSearch              the game's hint search as the checker runs it: rainbow, breaker,
//                              colour (this board has a move, so the colour search finds it)
//   BM_LevelLoad               LevelLoader reading and checking the level file
//   BM_CascadeFrame            one frame of the play screen while a swap's lines are destroyed,
//                              fall and refill (App::Frame and the draw list a backend draws)
//   BM_CascadeFrameSoftwareDraw  the same, drawn by the SDL drawer with SDL's software renderer
//                              off screen (a window's GPU renderer takes the pixel work away)
//   BM_CascadeFrameSoftwareLayer the same through DrawFrame, with the layer that stays kept
//   BM_CascadeFrameWindow/0|1   the same in a window, presented: accelerated / software renderer
//   BM_PiecePointQuery         Physics2D::OverlapPoint at a cell's centre (the piece there)
//   BM_UIRaycast/0             EventSystem::TargetAt over the board (no element there: every
//                              canvas is looked through, the common case of a swap)
//   BM_UIRaycast/1             the same over the top bar's settings button
// The drawing benchmarks take batched:1 (sprites of one texture merged into geometry calls, as
// the game draws) or batched:0 (one copy call per sprite).
//
// Run: cmake --preset release -B build/bench && cmake --build build/bench --target board_bench
//      && build/bench/bench/board_bench --benchmark_repetitions=5
//      --benchmark_report_aggregates_only

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/board.h"
#include "board/level_loader.h"
#include "board_session.h"
#include "board_view.h"
#include "moves.h"
#include "platform/app.h"
#include "platform/draw_list.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/sdl/sdl_drawer.h"
#include "platform/ui.h"
#include "policy.h"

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

void BM_GetMatches(benchmark::State& state) {
  auto session = StartedBoard(state);
  if (!session) return;
  const Board* board = session->board();
  size_t lists = 0;
  for (auto _ : state) {
    const auto matches = board->GetMatches(FIND_DIRECTION::NONE, 3);
    lists = matches.size();
    benchmark::DoNotOptimize(matches.data());
  }
  state.counters["lines"] = static_cast<double>(lists);
}
BENCHMARK(BM_GetMatches)->Unit(benchmark::kNanosecond);

void BM_HintSearch(benchmark::State& state) {
  auto session = StartedBoard(state);
  if (!session) return;
  Board* board = session->board();
  bool found = false;
  for (auto _ : state) {
    found = board->GetHintByRainbowItem() || board->GetHintByBreaker() || board->GetHintByColor();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_HintSearch)->Unit(benchmark::kNanosecond);

void BM_LevelLoad(benchmark::State& state) {
  auto session = StartedBoard(state);
  if (!session) return;
  LevelLoader* loader = LevelLoader::instance();
  for (auto _ : state) {
    if (!loader->LoadLevelFile(kLevel, 1000)) {
      state.SkipWithError(loader->loadError().c_str());
      break;
    }
  }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond);

// Frames of the play screen while resolutions run: a greedy swap is made whenever the board
// waits for one, and only frames with destruction, falls or flying pieces on the board count.
template <typename DrawFrame>
void CascadeFrames(benchmark::State& state, DrawFrame&& draw) {
  auto session = StartedBoard(state);
  if (!session) return;
  Board* board = session->board();
  platform::RandomService random(1);
  auto busy = [&] {
    return board->matching > 0 || board->destroyingItems > 0 || board->droppingItems > 0;
  };
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    while (!busy()) {
      if (!board->AcceptsInput() || !session->TurnEndingPopup().empty()) {
        if (!session->TurnEndingPopup().empty()) {
          session.reset();  // one app at a time: a new game when one ends
          session = StartedBoard(state);
          if (!session) return;
          board = session->board();
        } else {
          session->app().Step();
        }
        continue;
      }
      const auto legal = autoplay::LegalMoves(autoplay::BoardView::Of(*board));
      const auto swap = autoplay::ChooseGreedy(legal, random);
      if (!swap) {
        session->app().Step();
        continue;
      }
      session->app().Drag(board->NodeWorldPosition(swap->i, swap->j),
                          board->NodeWorldPosition(swap->i + swap->di, swap->j + swap->dj));
    }
    state.ResumeTiming();
    session->app().app().Frame();
    draw();
    ++frames;
  }
  state.counters["frames"] = static_cast<double>(frames);
}

// How many sprites the merged drawing put into each geometry call.
void ReportBatches(benchmark::State& state, const platform::SdlDrawer& drawer) {
  if (drawer.batchCount() > 0) {
    state.counters["sprites per geometry call"] =
        static_cast<double>(drawer.batchedSpriteCount()) / static_cast<double>(drawer.batchCount());
  }
}

void BM_CascadeFrame(benchmark::State& state) {
  size_t commands = 0;
  CascadeFrames(state, [&] {
    const auto list = platform::BuildDrawList(720, 1280);
    commands = list.size();
    benchmark::DoNotOptimize(list.data());
  });
  state.counters["draw commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_CascadeFrame)->Unit(benchmark::kMicrosecond);

void BM_CascadeFrameSoftwareDraw(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    platform::SdlDrawer drawer(renderer);
    drawer.SetBatching(state.range(0) == 1);
    CascadeFrames(state, [&] {
      drawer.Clear(platform::FrameBackground());
      drawer.Draw(platform::BuildDrawList(720, 1280));
      SDL_RenderFlush(renderer);
    });
    ReportBatches(state, drawer);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_CascadeFrameSoftwareDraw)
    ->ArgName("batched")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

// The same through DrawFrame, as the window draws: the leading commands that stay (background,
// tiles, borders, waffles) come from the kept layer.
void BM_CascadeFrameSoftwareLayer(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  size_t fromLayer = 0, commands = 0;
  {
    platform::SdlDrawer drawer(renderer);
    drawer.SetBatching(state.range(0) == 1);
    CascadeFrames(state, [&] {
      auto list = platform::BuildDrawList(720, 1280);
      commands += list.size();
      drawer.DrawFrame({0, 0, 720, 1280, platform::FrameBackground()}, std::move(list));
      fromLayer += drawer.layerCommandCount();
      SDL_RenderFlush(renderer);
    });
    ReportBatches(state, drawer);
  }
  state.counters["share from layer"] =
      commands ? static_cast<double>(fromLayer) / static_cast<double>(commands) : 0;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_CascadeFrameSoftwareLayer)
    ->ArgName("batched")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

// The same in a 720 x 1280 window, presented, with the renderer named by the argument: 0 the
// accelerated one SDL picks (under Xvfb, Mesa's software GL), 1 SDL's software renderer. Needs a
// display: xvfb-run -a build/release/bench/board_bench --benchmark_filter=Window
void BM_CascadeFrameWindow(benchmark::State& state) {
  const bool software = state.range(0) == 1;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, software ? "software" : "");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, software ? 0 : SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    state.SkipWithError("no renderer");
  } else {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name ? info.name : "?");
    platform::SdlDrawer drawer(renderer);
    drawer.SetBatching(state.range(1) == 1);
    CascadeFrames(state, [&] {
      drawer.DrawFrame({0, 0, 720, 1280, platform::FrameBackground()},
                       platform::BuildDrawList(720, 1280));
      SDL_RenderPresent(renderer);
    });
    ReportBatches(state, drawer);
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_CascadeFrameWindow)
    ->ArgNames({"software", "batched"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->MeasureProcessCPUTime()  // Mesa's GL draws on threads of its own
    ->Unit(benchmark::kMillisecond);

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
