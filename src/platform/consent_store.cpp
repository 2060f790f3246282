/*
 * Keeps the terms answer and named yes-or-no choices in one in-memory state backed by a JSON file.
 * Getters and setters go through Loaded, which reads the file on first use or when the data folder
 * has changed; setters change the state, then write all of it out.
 */
#include "platform/consent_store.h"

#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace platform {
namespace {

struct ConsentState {
  bool loaded = false;
  std::filesystem::path from;  // a new data folder reads its own file
  bool writable = true;
  bool termsAccepted = false;
  std::map<std::string, bool> choices;
};

ConsentState& State() {
  static ConsentState state;
  return state;
}

std::filesystem::path FilePath() {
  return Paths::PersistentDataPath() / ConsentStore::kFileName;
}

ConsentState& Loaded() {
  ConsentState& state = State();
  const auto path = FilePath();
  if (state.loaded && state.from == path) return state;
  state = ConsentState{};
  // Set before reading, so a missing or unreadable file is not tried again until Reload or a new
  // folder.
  state.loaded = true;
  state.from = path;
  const FileRead text = ReadDataFile(path);
  if (text.missing()) return state;
  if (!text.read()) {
    Log::Error("Consent: " + path.string() + " cannot be read; it is left as it is");
    // Turns saving off, so that a file that could not be read is not replaced by defaults; choices
    // made from now on last only in memory.
    state.writable = false;
    return state;
  }
  // Without exceptions a parse error yields a discarded value, which is no object and so fails the
  // shape test.
  const nlohmann::json root =
      nlohmann::json::parse(text.bytes, nullptr, /*allow_exceptions=*/false);
  const bool shaped = root.is_object() && root.contains("termsAccepted") &&
                      root["termsAccepted"].is_boolean() &&
                      (!root.contains("choices") || root["choices"].is_object());
  if (!shaped) {
    Log::Error("Consent: " + path.string() + " is damaged; the terms will be asked again");
    KeepAside(path);
    return state;
  }
  state.termsAccepted = root["termsAccepted"].get<bool>();
  if (root.contains("choices")) {
    for (const auto& [key, value] : root["choices"].items()) {
      // An entry of another type is dropped, and so is absent from the next save.
      if (value.is_boolean()) state.choices[key] = value.get<bool>();
    }
  }
  return state;
}

void Save(const ConsentState& state) {
  if (!state.writable) return;
  nlohmann::json root{{"termsAccepted", state.termsAccepted},
                      {"choices", nlohmann::json(state.choices)}};
  if (!WriteFileAtomically(FilePath(), root.dump(2))) {
    Log::Error("Consent: the choices could not be saved");
  }
}

}  // namespace

bool ConsentStore::TermsAccepted() {
  return Loaded().termsAccepted;
}

void ConsentStore::SetTermsAccepted(bool accepted) {
  ConsentState& state = Loaded();
  state.termsAccepted = accepted;
  Save(state);
}

std::optional<bool> ConsentStore::Choice(const std::string& key) {
  const ConsentState& state = Loaded();
  auto found = state.choices.find(key);
  if (found == state.choices.end()) return std::nullopt;
  return found->second;
}

void ConsentStore::SetChoice(const std::string& key, bool on) {
  ConsentState& state = Loaded();
  state.choices[key] = on;
  Save(state);
}

void ConsentStore::Reload() {
  // Only marks the state stale: the next access reads the file and discards what was in memory.
  State().loaded = false;
}

}  // namespace platform
