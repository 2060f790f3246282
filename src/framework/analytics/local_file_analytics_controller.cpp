/*
 * Builds one JSON object per event and appends it to an EventLogFile that is created on demand.
 * LateUpdate, pause and quit all end in Flush, and OnDestroy lets the file go. The folder override
 * is one static value shared by all controllers, read when a file is opened.
 */
#include "framework/analytics/local_file_analytics_controller.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "platform/paths.h"

namespace Orvex {
namespace {

std::filesystem::path& FolderOverride() {
  static std::filesystem::path folder;
  return folder;
}

std::string IsoUtc(platform::WallTime time) {
  using namespace std::chrono;
  const auto millis = duration_cast<milliseconds>(time.time_since_epoch()).count();
  // Rounds down for times before 1970 too, so the remainder stays within 0 to 999. For -1 ms the
  // seconds are (-1 - 999) / 1000 = -1 and the remainder is 999; plain division would give 0 and
  // -1.
  const auto seconds =
      static_cast<std::time_t>(millis >= 0 ? millis / 1000 : (millis - 999) / 1000);
  const int remainder = static_cast<int>(millis - static_cast<int64_t>(seconds) * 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, remainder);
  return text;
}

}  // namespace

LocalFileAnalyticsController::~LocalFileAnalyticsController() = default;

void LocalFileAnalyticsController::SetFolder(std::filesystem::path folder) {
  FolderOverride() = std::move(folder);
}

std::filesystem::path LocalFileAnalyticsController::FilePath() {
  const std::filesystem::path& folder = FolderOverride();
  return (folder.empty() ? platform::Paths::PersistentDataPath() : folder) / kFileName;
}

void LocalFileAnalyticsController::TrackEvent(const std::string& eventName,
                                              const AnalyticsParams* eventParams) {
  nlohmann::ordered_json line;
  line["event"] = eventName;
  // Starts as an explicit object so an event without parameters prints {} and not null.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  if (eventParams) {
    for (const auto& [key, value] : *eventParams) {
      std::visit([&params, &key](const auto& v) { params[key] = v; }, value);
    }
  }
  line["params"] = std::move(params);
  line["time"] = IsoUtc(platform::Time::Now());
  // The path is fixed here: a later SetFolder changes what FilePath returns but does not move a
  // file already open.
  if (!file_) file_ = std::make_unique<EventLogFile>(FilePath());
  // Names from outside may hold broken UTF-8; they are written with replacement characters.
  file_->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void LocalFileAnalyticsController::Flush() {
  // Before the first event there is no file, and flushing does not create one.
  if (file_) file_->Flush();
}

void LocalFileAnalyticsController::LateUpdate() {
  Flush();
}

void LocalFileAnalyticsController::OnApplicationPause(bool) {
  Flush();
}

void LocalFileAnalyticsController::OnApplicationQuit() {
  Flush();
}

void LocalFileAnalyticsController::OnDestroy() {
  file_.reset();
}

}  // namespace Orvex
