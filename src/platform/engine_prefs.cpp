#include "platform/engine_prefs.h"

#include <map>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace platform {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  std::optional<std::map<std::string, Value>> values;  // empty until first access
};

Store& TheStore() {
  static Store store;
  return store;
}

std::filesystem::path StorePath() {
  return Paths::PersistentDataPath() / "engine_prefs.json";
}

// File layout: {"key": {"int": 3}, "other": {"string": "x"}} so the type survives a round trip.
// Throws what is wrong with a text that is not such a store.
std::map<std::string, Value> Parse(const std::string& bytes) {
  std::map<std::string, Value> values;
  auto root = nlohmann::json::parse(bytes);
  if (!root.is_object()) throw std::runtime_error("top level is not an object");
  for (auto& [key, entry] : root.items()) {
    if (!entry.is_object() || entry.size() != 1) throw std::runtime_error("bad entry " + key);
    if (entry.contains("int") && entry["int"].is_number_integer()) {
      values[key] = entry["int"].get<int>();
    } else if (entry.contains("float") && entry["float"].is_number()) {
      values[key] = entry["float"].get<float>();
    } else if (entry.contains("string") && entry["string"].is_string()) {
      values[key] = entry["string"].get<std::string>();
    } else {
      throw std::runtime_error("bad entry " + key);
    }
  }
  return values;
}

std::map<std::string, Value> Load() {
  const auto path = StorePath();
  auto bytes = ReadFile(path);
  if (!bytes) return {};
  try {
    return Parse(*bytes);
  } catch (const std::exception& error) {
    auto aside = KeepAside(path);
    Log::Warning("engine preferences " + path.string() + " are damaged (" + error.what() +
                 "); starting empty, damaged file kept as " + aside.string());
  }
  return {};
}

std::map<std::string, Value>& Values() {
  auto& store = TheStore();
  if (!store.values) store.values = Load();
  return *store.values;
}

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
void EnginePrefs::SetInt(const std::string& key, int value) {
  Values()[key] = value;
}
void EnginePrefs::SetFloat(const std::string& key, float value) {
  Values()[key] = value;
}
void EnginePrefs::SetString(const std::string& key, const std::string& value) {
  Values()[key] = value;
}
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
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : Values()) {
    if (auto* i = std::get_if<int>(&value)) root[key] = {{"int", *i}};
    if (auto* f = std::get_if<float>(&value)) root[key] = {{"float", *f}};
    if (auto* s = std::get_if<std::string>(&value)) root[key] = {{"string", *s}};
  }
  return WriteFileAtomically(StorePath(),
                             root.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::optional<std::string> EnginePrefs::FileProblem() {
  const auto path = StorePath();
  auto bytes = ReadFile(path);
  if (!bytes) return std::nullopt;
  try {
    Parse(*bytes);
  } catch (const std::exception& error) {
    return path.string() + ": " + error.what();
  }
  return std::nullopt;
}

void EnginePrefs::Reload() {
  TheStore().values.reset();
}

}  // namespace platform
