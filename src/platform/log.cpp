/*
 * Appends each line to one in-memory record and echoes those at or above the echo level to stderr.
 * Write, SetEchoLevel, Contains and Clear share one mutex.
 */
#include "platform/log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<LogLine>& Record() {
  static std::vector<LogLine> lines;
  return lines;
}

LogLevel& EchoLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(LogMutex());
  // The record is bounded so a long auto-play session cannot grow without limit.
  if (Record().size() >= 100000) Record().erase(Record().begin(), Record().begin() + 50000);
  // The trim drops the oldest 50000 lines in one go, so shifting the vector is rare; the record
  // peaks at 100000.
  Record().push_back({level, std::string(text)});
  // Relies on LogLevel being declared from least to most severe.
  if (level >= EchoLevel()) {
    // The precision bounds the print, as a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                 text.data());
  }
}

void Log::SetEchoLevel(LogLevel level) {
  std::lock_guard lock(LogMutex());
  EchoLevel() = level;
}

// Returns the live record, not a copy, so later writes show through it.
const std::vector<LogLine>& Log::Lines() {
  return Record();
}

bool Log::Contains(std::string_view fragment) {
  std::lock_guard lock(LogMutex());
  for (const auto& line : Record()) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void Log::Clear() {
  std::lock_guard lock(LogMutex());
  Record().clear();
}

}  // namespace platform
