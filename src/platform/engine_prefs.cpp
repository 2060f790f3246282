/*
 * Keeps typed preferences in one in-memory map that is filled from the JSON file on first access
 * and written back only by Save(). Every getter and setter goes through Values(), which triggers
 * Load(); Load() in turn decides whether the file may be written later and records that in the
 * shared Store. ReadStore does the parsing for both Load() and FileProblem(), so the two agree on
 * what counts as damage.
 */
#include "platform/engine_prefs.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace platform {
namespace {

using Value = std::variant<int, float, std::string>;

// An unset map means "not loaded yet", which differs from a loaded but empty one: after
// DeleteAll() the map is still set, so the old entries are not read back from the file.
struct Store {
  std::optional<std::map<std::string, Value>> values;  // empty until first access
  // The file exists but could not be read: it is left as it is and never written in this run.
  bool fileUnreadable = false;
  SavedFile file;  // what the last save wrote: the same text again is not rewritten
};

Store& TheStore() {
  static Store store;
  return store;
}

std::filesystem::path StorePath() {
  return Paths::PersistentDataPath() / "engine_prefs.json";
}

// One entry of the file, {"int": 3}, {"float": 0.5} or {"string": "x"}; false when it is none.
template <typename Json>
bool ReadEntry(const Json& entry, Value& out) {
  // The size check comes first because begin() is only usable on an object that has a member.
  if (!entry.is_object() || entry.size() != 1) return false;
  const std::string& type = entry.begin().key();
  const auto& value = entry.begin().value();
  // The range is checked as a double, which holds each 32-bit int exactly, so 3000000000 is
  // refused instead of being wrapped into some other int.
  if (type == "int" && value.is_number_integer() &&
      value.template get<double>() >= std::numeric_limits<int>::min() &&
      value.template get<double>() <= std::numeric_limits<int>::max()) {
    out = value.template get<int>();
  } else if (type == "float" && value.is_number()) {
    // Whole numbers are accepted too, so {"float": 2} reads as 2.0.
    out = value.template get<float>();
  } else if (type == "string" && value.is_string()) {
    out = value.template get<std::string>();
  } else {
    return false;
  }
  return true;
}

// File layout: {"key": {"int": 3}, "other": {"string": "x"}} so the type survives a round trip.
// Fills values with every entry that still reads, from a damaged text too; returns what is wrong.
std::vector<std::string> ReadStore(const std::string& bytes, std::map<std::string, Value>& values) {
  std::vector<std::string> problems;
  std::string parseError;
  if (auto root = ParseJson(bytes, parseError)) {
    if (root->is_object()) {
      for (const auto& [key, entry] : root->items()) {
        Value value;
        if (ReadEntry(entry, value)) {
          values[key] = std::move(value);
        } else {
          problems.push_back("bad entry \"" + Excerpt(key) + "\"");
        }
      }
    } else {
      problems.push_back("the top level is not an object");
    }
  } else {
    problems.push_back(parseError);
    // The parse error already marks the file as damaged, so pieces that have no key or do not read
    // are skipped without a further problem. If a key turns up twice, the later piece wins.
    for (const auto& piece : SalvageJson(bytes)) {
      Value value;
      if (piece.key && ReadEntry(piece.value, value)) values[*piece.key] = std::move(value);
    }
  }
  return problems;
}

std::string Summary(const std::vector<std::string>& problems) {
  std::string what;
  // At most five problems are spelled out; seven give five and then "2 more".
  for (size_t k = 0; k < problems.size() && k < 5; ++k) what += (k ? "; " : "") + problems[k];
  if (problems.size() > 5) what += "; " + std::to_string(problems.size() - 5) + " more";
  return what;
}

std::map<std::string, Value> Load(Store& store) {
  std::map<std::string, Value> values;
  const auto path = StorePath();
  FileRead file = ReadDataFile(path);
  if (file.missing()) return values;
  if (file.unreadable()) {
    store.fileUnreadable = true;
    Log::Error("engine preferences " + path.string() + " cannot be read (" + file.error +
               "); left as it is and not saved in this run");
    return values;
  }
  const std::vector<std::string> problems = ReadStore(file.bytes, values);
  if (problems.empty()) return values;
  // The entries are already in memory when the damaged file is moved away; from then on they reach
  // the store's own path again only through Save().
  auto aside = KeepAside(path);
  Log::Warning("engine preferences " + path.string() + " are damaged (" + Summary(problems) +
               "); kept the " + std::to_string(values.size()) +
               " entries that could be read, damaged file kept as " +
               (aside.empty() ? std::string("<could not move it>") : aside.string()));
  // A file that could not be moved aside is not overwritten either.
  if (aside.empty()) store.fileUnreadable = true;
  return values;
}

// The reference stays valid until Reload() drops the map.
std::map<std::string, Value>& Values() {
  auto& store = TheStore();
  if (!store.values) store.values = Load(store);
  return *store.values;
}

// There is no conversion between types: after SetInt("volume", 1), a GetFloat("volume", 0.5f)
// returns 0.5, just as for a missing key.
template <typename T>
std::optional<T> Get(const std::string& key) {
  auto& values = Values();
  auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  if (auto* value = std::get_if<T>(&found->second)) return *value;
  return std::nullopt;
}

}  // namespace

int EnginePrefs::GetInt(const std::string& key, int defaultValue) {
  return Get<int>(key).value_or(defaultValue);
}
float EnginePrefs::GetFloat(const std::string& key, float defaultValue) {
  return Get<float>(key).value_or(defaultValue);
}
std::string EnginePrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key).value_or(defaultValue);
}
// Setting a key replaces its type along with its value, so a key that held a float answers only
// GetInt afterwards.
void EnginePrefs::SetInt(const std::string& key, int value) {
  Values()[key] = value;
}
void EnginePrefs::SetFloat(const std::string& key, float value) {
  Values()[key] = value;
}
void EnginePrefs::SetString(const std::string& key, const std::string& value) {
  Values()[key] = value;
}
// True for a value of any type, so a getter of another type may still return its default.
bool EnginePrefs::HasKey(const std::string& key) {
  return Values().count(key) > 0;
}
void EnginePrefs::DeleteKey(const std::string& key) {
  Values().erase(key);
}
void EnginePrefs::DeleteAll() {
  Values().clear();
}

bool EnginePrefs::Save() {
  // Loads the file if nothing has been accessed yet. Without this the check below would see
  // fileUnreadable still false, and the loop would then load and go on to overwrite a file that
  // must be left alone.
  Values();
  if (TheStore().fileUnreadable) {
    Log::Error("engine preferences not saved: " + StorePath().string() +
               " could not be read at start and is left as it is");
    return false;
  }
  // Made an object explicitly, since an empty store would otherwise be written as null, which
  // ReadStore reports as damage.
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : Values()) {
    if (auto* i = std::get_if<int>(&value)) root[key] = {{"int", *i}};
    if (auto* f = std::get_if<float>(&value)) root[key] = {{"float", *f}};
    if (auto* s = std::get_if<std::string>(&value)) root[key] = {{"string", *s}};
  }
  // The replace handler turns invalid UTF-8 into a replacement character where dump would
  // otherwise throw. Keys come out sorted, so an unchanged store yields the same text.
  return TheStore().file.Write(StorePath(),
                               root.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Judges the file on disk, not the map in memory, so unsaved changes have no influence and the
// Store is left untouched.
std::optional<std::string> EnginePrefs::FileProblem() {
  const auto path = StorePath();
  FileRead file = ReadDataFile(path);
  if (file.missing()) return std::nullopt;
  if (file.unreadable()) return path.string() + ": cannot be read (" + file.error + ")";
  std::map<std::string, Value> values;
  const std::vector<std::string> problems = ReadStore(file.bytes, values);
  if (problems.empty()) return std::nullopt;
  return path.string() + ": " + Summary(problems);
}

// Unsaved changes are lost. The flag is cleared together with the map, since it belongs to the
// earlier load and would keep Save() refusing even once the file can be read again.
void EnginePrefs::Reload() {
  TheStore().values.reset();
  TheStore().fileUnreadable = false;
  TheStore().file.Forget();
}

}  // namespace platform
