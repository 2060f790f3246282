#pragma once
// Logging with levels. Every line goes to stderr (unless muted) and to an in-memory record, so
// tests and tools can read what the game said.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Lines below this level are not echoed to stderr (they are still recorded).
  static void SetEchoLevel(LogLevel level);
  // The record of every line since the last Clear; tests read it.
  static const std::vector<LogLine>& Lines();
  static bool Contains(std::string_view fragment);
  static void Clear();
};

}  // namespace platform
