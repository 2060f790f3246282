#pragma once
// The engine's key-value preference store: ints, floats and strings under text keys, kept in
// "engine_prefs.json" in the persistent data folder. Changes live in memory until Save(), which
// writes the whole store atomically (or nothing, when the file is still the one it last wrote with
// the same text). A damaged file loads the entries that still read (the file
// is kept aside, with a logged warning) so the game always starts. A file that exists but cannot
// be read is logged and left alone: Save() refuses to write over it for the rest of the run.

#include <optional>
#include <string>

namespace platform {

class EnginePrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save();
  // What is wrong with the store's file ("<path>: <what>"); nothing when it is sound or missing.
  // Only reads: a damaged file stays where it is.
  static std::optional<std::string> FileProblem();
  // Drops the in-memory store so the next access reads the file again (a "restart" in tests).
  static void Reload();
};

}  // namespace platform
