#pragma once
// A settings file of the read-only data folder, read once and kept for the run. The settings type
// provides its file name and parser:
//   static constexpr const char* kFileName;   // under assets/, e.g. "config/progress.json"
//   static std::optional<T> Parse(const std::string& text, const std::string& source,
//                                 std::string& error);  // error names the file and the field
// A file that cannot be read or parsed logs an error naming it and gives the defaults (T{}), so
// the game always starts.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace platform {

template <typename T>
class SettingsFile {
 public:
  // what: how the log names these settings ("framework settings").
  static T Load(const std::filesystem::path& path, std::string_view what) {
    auto text = ReadFile(path);
    if (!text) {
      Log::Error(std::string(what) + " " + path.string() + " cannot be read; using the defaults");
      return {};
    }
    std::string error;
    auto settings = T::Parse(*text, path.string(), error);
    if (!settings) {
      Log::Error(std::string(what) + " " + error + "; using the defaults");
      return {};
    }
    return *settings;
  }

  static const T& Instance(std::string_view what) {
    if (!current_) current_ = Load(Paths::ReadOnlyDataPath() / T::kFileName, what);
    return *current_;
  }
  static void Set(const T& settings) { current_ = settings; }
  static void Reset() { current_.reset(); }

 private:
  static inline std::optional<T> current_;
};

}  // namespace platform
