// Cost of one frame of a busy scene, headless: 1,000 objects with sprite renderers in a tree
// (10 groups of 9 rows of 10 pieces) and 200 running looped tweens (moves, scales, rotations).
//
//   BM_Frame              App::Frame() alone (the headless backend draws nothing)
//   BM_FrameAndDrawList   App::Frame() and BuildDrawList(720, 1280), what a backend starts from
//   BM_SoftwareDraw       the draw list drawn by SdlDrawer with SDL's software renderer (the
//                         off-screen path; a window's GPU renderer is faster)
//
// Run: cmake --preset release && cmake --build build/release --target frame_bench &&
//      build/release/bench/frame_bench --benchmark_repetitions=10
//      --benchmark_report_aggregates_only

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/sdl/sdl_drawer.h"
#include "platform/sprite.h"
#include "platform/tween.h"

using namespace platform;

namespace {

constexpr int kGroups = 10, kRows = 9, kPieces = 10;  // 10 + 90 + 900 = 1,000 objects
constexpr int kTweens = 200;
constexpr const char* kColours[] = {"blue", "green", "orange", "purple", "red", "yellow"};

// Builds the scene in the current app; returns the number of scene objects made (camera aside).
int BuildBusyScene() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->transform().localPosition = {0, 0, -10};
  int objects = 0, tweens = 0;
  for (int g = 0; g < kGroups; ++g) {
    auto* group = GameObject::Create("Group " + std::to_string(g));
    group->transform().localPosition = {0, 5.5f - g * 1.2f, 0};
    group->AddComponent<SpriteRenderer>()->size = {7, 1.1f};
    ++objects;
    for (int r = 0; r < kRows; ++r) {
      auto* row = GameObject::Create("Row " + std::to_string(r), group);
      row->transform().localPosition = {0, 0, -0.01f * r};
      row->transform().localScale = {0.7f, 0.7f, 1};
      row->AddComponent<SpriteRenderer>()->color = Color(1, 1, 1, 0.1f);
      ++objects;
      for (int p = 0; p < kPieces; ++p) {
        auto* piece = GameObject::Create("Piece " + std::to_string(p), row);
        piece->transform().localPosition = {(p - 4.5f) * 0.96f, (r - 4) * 0.1f, 0};
        auto* renderer = piece->AddComponent<SpriteRenderer>();
        renderer->sprite = std::string("Prefabs/Cookies/") + kColours[(g + r + p) % 6];
        renderer->sortingOrder = 1;
        ++objects;
        if (tweens >= kTweens || (r * kPieces + p) % 4 != 0) continue;
        const float duration = 0.5f + 0.1f * static_cast<float>(tweens % 7);
        switch (tweens % 3) {
          case 0:
            Tweens::MoveLocal(piece, piece->transform().localPosition + Vec3{0, 0.3f, 0}, duration)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
            break;
          case 1:
            Tweens::Scale(piece, {1.2f, 1.2f, 1}, duration).SetLoops(-1, LoopType::Yoyo);
            break;
          default:
            Tweens::Rotate(piece, 360, duration).SetEase(Ease::Linear).SetLoops(-1);
            break;
        }
        ++tweens;
      }
    }
  }
  return objects;
}

struct BusyApp {
  BusyApp() {
    Log::SetEchoLevel(LogLevel::Error);
    objects = BuildBusyScene();
    headless.Step(2);  // Awake and Start are behind us; every tween has begun
  }
  HeadlessApp headless{1};
  int objects = 0;
};

void Report(benchmark::State& state, BusyApp& busy) {
  state.counters["objects"] = busy.objects;
  state.counters["tweens"] = static_cast<double>(busy.headless.app().tweens().Count());
}

void BM_Frame(benchmark::State& state) {
  BusyApp busy;
  for (auto _ : state) busy.headless.app().Frame();
  Report(state, busy);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_FrameAndDrawList(benchmark::State& state) {
  BusyApp busy;
  size_t commands = 0;
  for (auto _ : state) {
    busy.headless.app().Frame();
    auto list = BuildDrawList(720, 1280);
    commands = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  Report(state, busy);
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_FrameAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_SoftwareDraw(benchmark::State& state) {
  BusyApp busy;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    SdlDrawer drawer(renderer);
    for (auto _ : state) {
      drawer.Clear(FrameBackground());
      drawer.Draw(BuildDrawList(720, 1280));
      SDL_RenderFlush(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  Report(state, busy);
}
BENCHMARK(BM_SoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
