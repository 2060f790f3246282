// The cost of the local analytics log, which every game and every auto-played game writes.
//
//   BM_LogEvent          one event to the local file controller (JSON line built and buffered),
//                        the buffer written once per 8 events as a frame with events would
//   BM_GameStartAndEnd/1 a headless app whose facade starts, hears four events of a level, runs
//                        its retention check and closes (the log opened, written and closed; the
//                        framework preferences loaded and flushed); /0 the same app without the
//                        facade: the difference is what analytics adds to one auto-played game.
//                        Keep TMPDIR in memory (/dev/shm) as the auto-player does.
//
// Run: cmake --build --preset release --target analytics_bench
//      && TMPDIR=/dev/shm build/release/bench/analytics_bench --benchmark_repetitions=5
//      --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <memory>

#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/local_file_analytics_controller.h"
#include "framework/core/dispatcher.h"
#include "framework/storage/player_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"

namespace {

Orvex::OrvexSettings LocalLog() {
  Orvex::OrvexSettings settings = Orvex::OrvexSettings::Instance();
  settings.analyticsProviders = {Orvex::AnalyticsProviders::LocalFile};
  return settings;
}

Orvex::AnalyticsManager* StartFacade(platform::HeadlessApp& app) {
  platform::GameObject* managers = platform::GameObject::Create("OrvexManagers");
  managers->AddComponent<Orvex::Dispatcher>();
  auto* facade = managers->AddComponent<Orvex::AnalyticsManager>();
  facade->settings = LocalLog();
  app.Step();
  return facade;
}

void BM_LogEvent(benchmark::State& state) {
  platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
  platform::HeadlessApp app(1);
  auto* controller =
      StartFacade(app)->gameObject()->GetComponent<Orvex::LocalFileAnalyticsController>();
  int n = 0;
  for (auto _ : state) {
    Orvex::AnalyticsManager::TrackObtainedCoins("LevelWin", 20);
    if (++n % 8 == 0) controller->Flush();
  }
}
BENCHMARK(BM_LogEvent);

void BM_GameStartAndEnd(benchmark::State& state) {
  platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
  for (auto _ : state) {
    platform::HeadlessApp app(1);
    if (state.range(0)) StartFacade(app);
    Orvex::AnalyticsManager::TrackScreen("Play");
    Orvex::AnalyticsManager::TrackBase("Level_Start", {{"level", 3}, {"moves", 18}});
    Orvex::AnalyticsManager::TrackLevelProgression(3);
    Orvex::AnalyticsManager::TrackObtainedCoins("LevelWin", 20);
    app.Advance(11);  // the retention check's first run
    app.app().Quit();
  }
}
BENCHMARK(BM_GameStartAndEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
