#pragma once
// LocalFileAnalyticsController: every event the facade reports, as one line of JSON in
// "analytics.jsonl" of the data folder, for developers and level designers to read:
//   {"event":"Coins_Added","params":{"coins":30,"origin":"LevelWin"},"time":"2026-01-01T09:00:42.500Z"}
// "params" is an object (empty when the event has none); "time" is the wall clock (UTC, ISO 8601
// with milliseconds). Lines are written at the end of each frame and when the app pauses or
// closes; see EventLogFile for rotation and crash safety.
//
// The file never leaves the machine, so this controller reports before the consent step too.

#include <filesystem>
#include <memory>

#include "framework/analytics/base_analytics_controller.h"
#include "framework/analytics/event_log_file.h"

namespace Orvex {

class LocalFileAnalyticsController : public BaseAnalyticsController {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  ~LocalFileAnalyticsController() override;

  void TrackEvent(const std::string& eventName, const AnalyticsParams* eventParams) override;
  bool SendsOffMachine() const override { return false; }
  const char* ControllerName() const override { return "LocalFileAnalyticsController"; }

  // The folder of the log for controllers opened from now on; empty (the default) is the
  // persistent data folder. The auto-player gathers the events of many games in one folder.
  static void SetFolder(std::filesystem::path folder);
  static std::filesystem::path FilePath();

  // Writes what was collected (tests read the file at once).
  void Flush();

 protected:
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<EventLogFile> file_;  // opened at the first event
};

}  // namespace Orvex
