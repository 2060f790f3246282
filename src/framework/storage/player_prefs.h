#pragma once
// Pellow::PlayerPrefs: the framework's process-wide typed key/value store, kept in one file of the
// persistent data folder and written whole on Flush.
//
// Files: "PlayerPrefs.txt" / "AdvancedPlayerPrefs.txt" in a development build, "QASettings.ini" /
// "AdvancedQASettings.ini" in a release build (plain / enciphered). The enciphered one wins when
// both exist. See player_prefs_format.h and player_prefs_cipher.h for the two file forms.
//
// Lifecycle: the first call of any operation loads the file, and so does the first call after the
// persistent data folder has changed (unflushed changes of the old folder are dropped). Setters
// only change memory; Flush writes the whole table if anything changed during the run. A getter
// that misses a key takes a value of its type over from the engine's preference store (GetString,
// GetInt, GetFloat only); the engine's copy is deleted once the value is safely in this store's
// file.
//
// Crash safety: Flush writes a temporary file, flushes it to disk and renames it over the target,
// and only then deletes the other file of the pair, so a crash at any moment leaves a file that
// loads with the old or the new table. A damaged file found at load is moved aside as
// "<file>.damaged" and never overwritten.
//
// Type rule: a typed getter on a key that holds another type is a caller error. It is logged and
// answered with the default (the stored value is left alone), so a hand-edited file cannot stop the
// game. GetString accepts every type.
//
// Main thread only; no locking.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Pellow {

class PlayerPrefs {
 public:
  static bool HasKey(const std::string& key);

  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetBool(const std::string& key, bool value);
  static void SetLong(const std::string& key, int64_t value);

  // The stored value's text form (any type); none when the key is missing everywhere.
  static std::optional<std::string> GetString(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static int32_t GetInt(const std::string& key);
  static int32_t GetInt(const std::string& key, int32_t defaultValue);
  static float GetFloat(const std::string& key);
  static float GetFloat(const std::string& key, float defaultValue);
  static int64_t GetLong(const std::string& key);
  static int64_t GetLong(const std::string& key, int64_t defaultValue);
  static bool GetBool(const std::string& key);
  static bool GetBool(const std::string& key, bool defaultValue);

  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the file when anything changed during this run; a failed write leaves the old file.
  static void Flush();

  static bool WasReadPlayerPrefsFileEncrypted();
  static void EnableEncryption(bool enabled);

  // The pair of file paths for this build kind (loads the store if needed).
  static std::filesystem::path fileName();
  static std::filesystem::path secureFileName();

  // Forgets the in-memory store, unflushed changes included, as a process exit would; the next
  // call loads the file again. For tests and tools.
  static void Reload();
  // Changes whenever a value may have changed (set, deleted, the store loaded or reloaded):
  // what was derived from the values at one revision holds until the next.
  static uint64_t Revision();
};

}  // namespace Pellow
