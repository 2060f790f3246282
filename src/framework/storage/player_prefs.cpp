#include "framework/storage/player_prefs.h"

#include <climits>
#include <set>

#include "framework/core/orvex_settings.h"
#include "framework/storage/device_stamp.h"
#include "framework/storage/player_prefs_cipher.h"
#include "framework/storage/player_prefs_format.h"
#include "platform/atomic_file.h"
#include "platform/engine_prefs.h"
#include "platform/file_store.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace Pellow {
namespace {

using platform::EnginePrefs;
using platform::Log;

struct State {
  bool loaded = false;
  PrefTable playerPrefsHashtable;
  bool hashTableChanged = false;  // never cleared: once set, every Flush of the run writes
  std::string serializedOutput;
  std::string serializedInput;
  std::filesystem::path folder;  // the data folder the store was loaded from
  int pathRefreshes = -1;        // Paths::Refreshes() when folder was last compared
  std::filesystem::path fileName;
  std::filesystem::path secureFileName;
  PrefsKey bytes{};
  bool haveKey = false;  // the settings give a key prefix: the enciphered file may be used
  bool wasEncrypted = false;
  bool securityModeEnabled = false;
  // A file that exists could not be read: it is left alone and no Flush of this run writes.
  bool fileUnreadable = false;
  // Keys taken over from the engine's store; deleted there after the next successful write.
  std::set<std::string> migratedFromEngine;
};

State& TheState() {
  static State state;
  return state;
}

std::string DeviceStamp() {
  std::string stamp = EnginePrefs::GetString("stamp");
  if (stamp.empty()) {
    stamp = DeviceUniqueIdentifier();
    EnginePrefs::SetString("stamp", stamp);
    // The stamp is part of the cipher key: losing it would make the file unreadable.
    if (!EnginePrefs::Save()) Log::Warning("PlayerPrefs: the device stamp could not be saved yet");
  }
  return stamp;
}

std::string Describe(const std::vector<std::string>& reasons) {
  std::string text;
  for (size_t i = 0; i < reasons.size() && i < 5; ++i) text += (i ? "; " : "") + reasons[i];
  if (reasons.size() > 5) text += "; and " + std::to_string(reasons.size() - 5) + " more";
  return text;
}

// Writes the table to path, enciphered or not; false (logged) when nothing was written.
bool WriteTable(State& state, const std::filesystem::path& path, bool encipher) {
  state.serializedOutput = Serialize(state.playerPrefsHashtable);
  std::string text = state.serializedOutput;
  if (encipher) {
    CipherResult result = Encrypt(state.serializedOutput, state.bytes);
    if (!result.ok) {
      // Writing the empty text here would throw the player's values away; keep the old file.
      Log::Error("Files compromised. Reason = " + result.error);
      return false;
    }
    text = std::move(result.text);
  }
  if (!platform::WriteFileAtomically(path, text)) {
    Log::Warning("PlayerPrefs::Flush() opening file for writing failed: " + path.string());
    return false;
  }
  state.serializedOutput.clear();
  return true;
}

void AfterSuccessfulWrite(State& state) {
  if (state.migratedFromEngine.empty()) return;
  for (const auto& key : state.migratedFromEngine) EnginePrefs::DeleteKey(key);
  if (EnginePrefs::Save()) state.migratedFromEngine.clear();
}

void KeepDamagedAside(const std::filesystem::path& path) {
  std::filesystem::path aside = platform::KeepAside(path);
  if (!aside.empty()) Log::Warning("PlayerPrefs: damaged file kept as " + aside.string());
}

// Counts every change of the table, its loads included, so readers can keep what they derived.
uint64_t g_revision = 0;

void Load(State& state) {
  ++g_revision;
  state = State{};
  state.loaded = true;
  const auto folder = platform::Paths::PersistentDataPath();
  state.folder = folder;
  const bool development = platform::Device::IsDevelopmentBuild();
  state.fileName = folder / (development ? "PlayerPrefs.txt" : "QASettings.ini");
  state.secureFileName =
      folder / (development ? "AdvancedPlayerPrefs.txt" : "AdvancedQASettings.ini");
  const std::string& prefix = Orvex::OrvexSettings::Instance().playerPrefsKeyPrefix;
  state.haveKey = !prefix.empty();
  if (state.haveKey) {
    state.bytes = MakePrefsKey(prefix, DeviceStamp());
  } else {
    // A build without the setting must not judge, replace or delete what another build enciphered.
    Log::Error("PlayerPrefs: the framework settings give no \"playerPrefsKeyPrefix\"; " +
               state.secureFileName.string() + " is neither read nor written");
  }

  std::filesystem::path loadedFrom;
  bool loadedEnciphered = false;
  // A read error is not damage: such a file is neither judged nor replaced.
  const auto unreadable = [&state](const std::filesystem::path& path,
                                   const platform::FileRead& file) {
    if (!file.unreadable()) return false;
    state.fileUnreadable = true;
    Log::Error("PlayerPrefs: " + path.string() + " cannot be read (" + file.error +
               "); left as it is and not written in this run");
    return true;
  };
  platform::FileRead crypted;
  if (state.haveKey) crypted = platform::ReadDataFile(state.secureFileName);
  if (state.haveKey && !crypted.missing() && !unreadable(state.secureFileName, crypted)) {
    CipherResult result = Decrypt(crypted.bytes, state.bytes);
    if (result.ok) {
      state.wasEncrypted = true;
      state.serializedInput = std::move(result.text);
      loadedFrom = state.secureFileName;
      loadedEnciphered = true;
    } else {
      Log::Error("Files corrupted. The game will be reinitiated. Reason = " + result.error);
      KeepDamagedAside(state.secureFileName);
    }
  }
  if (loadedFrom.empty() && !state.fileUnreadable) {
    platform::FileRead plain = platform::ReadDataFile(state.fileName);
    if (plain.read()) {
      state.serializedInput = std::move(plain.bytes);
      loadedFrom = state.fileName;
    } else {
      unreadable(state.fileName, plain);
    }
  }
  if (state.serializedInput.empty()) return;

  ParseResult parsed = ParsePlayerPrefsText(state.serializedInput);
  for (const auto& line : parsed.warnings) Log::Warning(line);
  for (const auto& line : parsed.errors) Log::Error(line);
  state.playerPrefsHashtable = std::move(parsed.table);
  if (!parsed.damage.empty()) {
    Log::Warning("PlayerPrefs: " + loadedFrom.string() + " is damaged (" + Describe(parsed.damage) +
                 "); kept the " + std::to_string(state.playerPrefsHashtable.size()) +
                 " entries that could be read");
    KeepDamagedAside(loadedFrom);
    // Store what was recovered at once, so it survives even if no Flush comes.
    if (!state.playerPrefsHashtable.empty()) {
      if (WriteTable(state, loadedFrom, loadedEnciphered)) AfterSuccessfulWrite(state);
    }
  }
}

State& Loaded() {
  State& state = TheState();
  // Another data folder (a tool's next game, a test's own folder) holds another store; what this
  // one did not flush is dropped, as at a process exit.
  // Asked on every read (the banner asks every frame): the folder is compared again only after
  // the paths were refreshed.
  if (state.loaded && state.pathRefreshes == platform::Paths::Refreshes()) return state;
  if (!state.loaded || state.folder.native() != platform::Paths::PersistentDataPath().native()) {
    Load(state);
  }
  state.pathRefreshes = platform::Paths::Refreshes();
  return state;
}

template <typename T>
const char* TagOf() {
  if constexpr (std::is_same_v<T, std::string>) return "System.String";
  if constexpr (std::is_same_v<T, int32_t>) return "System.Int32";
  if constexpr (std::is_same_v<T, int64_t>) return "System.Int64";
  if constexpr (std::is_same_v<T, float>) return "System.Single";
  if constexpr (std::is_same_v<T, bool>) return "System.Boolean";
}

enum class Lookup { Found, Missing, WrongType };

template <typename T>
Lookup Find(const std::string& key, T& out) {
  State& state = Loaded();
  auto found = state.playerPrefsHashtable.find(key);
  if (found == state.playerPrefsHashtable.end()) return Lookup::Missing;
  if (std::holds_alternative<UnsupportedValue>(found->second)) return Lookup::Missing;
  if (auto* value = std::get_if<T>(&found->second)) {
    out = *value;
    return Lookup::Found;
  }
  Log::Error("PlayerPrefs: \"" + key + "\" holds a " + TypeTag(found->second) + ", not a " +
             TagOf<T>() + "; the default is used");
  return Lookup::WrongType;
}

template <typename T>
void Store(const std::string& key, T value) {
  State& state = Loaded();
  state.playerPrefsHashtable[key] = PrefValue(std::move(value));
  state.hashTableChanged = true;
  ++g_revision;
}

// The engine's store has no typed lookup: a value of the type answers the same for two different
// defaults.
template <typename T>
std::optional<T> EngineValue(const std::string& key) {
  if (!EnginePrefs::HasKey(key)) return std::nullopt;
  if constexpr (std::is_same_v<T, int32_t>) {
    int a = EnginePrefs::GetInt(key, INT_MIN), b = EnginePrefs::GetInt(key, INT_MAX);
    if (a == INT_MIN && b == INT_MAX) return std::nullopt;
    return a;
  } else if constexpr (std::is_same_v<T, float>) {
    float a = EnginePrefs::GetFloat(key, 1.0f), b = EnginePrefs::GetFloat(key, 2.0f);
    if (a == 1.0f && b == 2.0f) return std::nullopt;
    return a;
  } else {
    std::string a = EnginePrefs::GetString(key, "\x01"), b = EnginePrefs::GetString(key, "\x02");
    if (a == "\x01" && b == "\x02") return std::nullopt;
    return a;
  }
}

// Takes a value over from the engine's store and writes it to this store's file at once, so the
// value is never only in memory while the engine's copy is already gone.
template <typename T>
std::optional<T> Migrate(const std::string& key) {
  std::optional<T> value = EngineValue<T>(key);
  if (!value) return std::nullopt;
  Store<T>(key, *value);
  Loaded().migratedFromEngine.insert(key);
  PlayerPrefs::Flush();
  return value;
}

template <typename T>
T GetMigrating(const std::string& key, std::optional<T> defaultValue) {
  T value{};
  switch (Find<T>(key, value)) {
    case Lookup::Found:
      return value;
    case Lookup::WrongType:
      return defaultValue.value_or(T{});
    case Lookup::Missing:
      break;
  }
  if (auto migrated = Migrate<T>(key)) return *migrated;
  if (!defaultValue) return T{};
  Store<T>(key, *defaultValue);
  return *defaultValue;
}

template <typename T>
T GetPlain(const std::string& key, std::optional<T> defaultValue) {
  T value{};
  switch (Find<T>(key, value)) {
    case Lookup::Found:
      return value;
    case Lookup::WrongType:
      return defaultValue.value_or(T{});
    case Lookup::Missing:
      break;
  }
  if (!defaultValue) return T{};
  Store<T>(key, *defaultValue);
  return *defaultValue;
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) {
  return Loaded().playerPrefsHashtable.count(key) > 0;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Store<std::string>(key, value);
}
void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
  Store<int32_t>(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Store<float>(key, value);
}
void PlayerPrefs::SetBool(const std::string& key, bool value) {
  Store<bool>(key, value);
}
void PlayerPrefs::SetLong(const std::string& key, int64_t value) {
  Store<int64_t>(key, value);
}

std::optional<std::string> PlayerPrefs::GetString(const std::string& key) {
  State& state = Loaded();
  auto found = state.playerPrefsHashtable.find(key);
  if (found != state.playerPrefsHashtable.end() &&
      !std::holds_alternative<UnsupportedValue>(found->second)) {
    return ValueText(found->second);
  }
  return Migrate<std::string>(key);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  if (auto value = GetString(key)) return *value;
  Store<std::string>(key, defaultValue);
  return defaultValue;
}

int32_t PlayerPrefs::GetInt(const std::string& key) {
  return GetMigrating<int32_t>(key, std::nullopt);
}
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
  return GetMigrating<int32_t>(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key) {
  return GetMigrating<float>(key, std::nullopt);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return GetMigrating<float>(key, defaultValue);
}
int64_t PlayerPrefs::GetLong(const std::string& key) {
  return GetPlain<int64_t>(key, std::nullopt);
}
int64_t PlayerPrefs::GetLong(const std::string& key, int64_t defaultValue) {
  return GetPlain<int64_t>(key, defaultValue);
}
bool PlayerPrefs::GetBool(const std::string& key) {
  return GetPlain<bool>(key, std::nullopt);
}
bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
  return GetPlain<bool>(key, defaultValue);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  State& state = Loaded();
  state.playerPrefsHashtable.erase(key);
  state.hashTableChanged = true;
  ++g_revision;
}

void PlayerPrefs::DeleteAll() {
  State& state = Loaded();
  state.playerPrefsHashtable.clear();
  state.hashTableChanged = true;
  ++g_revision;
}

void PlayerPrefs::Flush() {
  State& state = Loaded();
  const auto& target = state.securityModeEnabled ? state.secureFileName : state.fileName;
  const auto& other = state.securityModeEnabled ? state.fileName : state.secureFileName;
  if (!state.hashTableChanged) return;
  if (state.fileUnreadable) {
    Log::Error(
        "PlayerPrefs::Flush() writes nothing: a preferences file could not be read at start");
    return;
  }
  if (!state.haveKey && state.securityModeEnabled) {
    Log::Error("PlayerPrefs::Flush() has no cipher key prefix; nothing written to " +
               target.string());
    return;
  }
  if (!WriteTable(state, target, state.securityModeEnabled)) return;
  // Only now that the new file is on disk may the other one go: a mode change migrates the data.
  // Without a key the enciphered file cannot have been read, so it is never deleted.
  if (state.haveKey) {
    if (std::string error; !platform::FileStoreFor(other).Remove(other, error)) {
      Log::Warning("PlayerPrefs::Flush() cannot delete " + other.string() + ": " + error);
    }
  }
  AfterSuccessfulWrite(state);
}

bool PlayerPrefs::WasReadPlayerPrefsFileEncrypted() {
  return Loaded().wasEncrypted;
}

void PlayerPrefs::EnableEncryption(bool enabled) {
  Loaded().securityModeEnabled = enabled;
}

std::filesystem::path PlayerPrefs::fileName() {
  return Loaded().fileName;
}
std::filesystem::path PlayerPrefs::secureFileName() {
  return Loaded().secureFileName;
}

uint64_t PlayerPrefs::Revision() {
  Loaded();  // another data folder is another table
  return g_revision;
}

void PlayerPrefs::Reload() {
  ++g_revision;
  TheState() = State{};
}

}  // namespace Pellow
