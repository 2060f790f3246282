/*
 * Works out folders and device facts from environment variables, with one static PathState behind
 * all of it. The two folders are looked up once and kept until Refresh. The development flag is
 * also kept after its first lookup, but Refresh leaves it alone. Language and code are stored only
 * by their setters; otherwise each call reads the environment again.
 */
#include "platform/paths.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/file_store.h"

namespace platform {
namespace {

struct PathState {
  std::optional<std::filesystem::path> persistent;
  std::optional<std::filesystem::path> readOnly;
  std::optional<bool> development;
  std::optional<std::string> language;
  std::optional<std::string> languageCode;
  int refreshes = 0;
};

PathState& State() {
  static PathState state;
  return state;
}

// An unset variable and an empty one both come back as an empty string, so the callers treat them
// alike.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path Paths::PersistentDataPath() {
  auto& state = State();
  if (!state.persistent) {
    std::filesystem::path path;
    // The first variable with a value wins. This one is used as it stands, while the other bases
    // get a sugarfall folder below them.
    if (!Env("SUGARFALL_DATA_DIR").empty()) {
      path = Env("SUGARFALL_DATA_DIR");
    } else if (!Env("XDG_DATA_HOME").empty()) {
      path = std::filesystem::path(Env("XDG_DATA_HOME")) / "sugarfall";
    } else if (!Env("HOME").empty()) {
      path = std::filesystem::path(Env("HOME")) / ".local" / "share" / "sugarfall";
    } else {
      path = std::filesystem::temp_directory_path() / "sugarfall";
    }
    FileStoreFor(path).MakeFolders(path);
    // Stored last, so an exception on the way leaves nothing cached and the next call tries again.
    state.persistent = path;
  }
  return *state.persistent;
}

std::filesystem::path Paths::ReadOnlyDataPath() {
  auto& state = State();
  if (!state.readOnly) {
    // The quoted name is the variable read at run time; the bare one is a macro fixed when the
    // code is built.
    state.readOnly = Env("SUGARFALL_ASSETS_DIR").empty()
                         ? std::filesystem::path(SUGARFALL_ASSETS_DIR)
                         : std::filesystem::path(Env("SUGARFALL_ASSETS_DIR"));
  }
  return *state.readOnly;
}

void Paths::Refresh() {
  State().persistent.reset();
  State().readOnly.reset();
  // Callers holding a folder compare this count with the one they saw before.
  ++State().refreshes;
}

int Paths::Refreshes() {
  return State().refreshes;
}

bool Device::IsDevelopmentBuild() {
  auto& state = State();
  // Just the exact text "1" turns it on; "true" does not.
  if (!state.development) state.development = Env("SUGARFALL_DEVELOPMENT") == "1";
  return *state.development;
}

void Device::SetDevelopmentBuild(bool development) {
  State().development = development;
}

std::string Device::PlatformName() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
  return "IPhonePlayer";
#else
  return "Linux";
#endif
}

std::string Device::Language() {
  auto& state = State();
  // The override is returned as given, even if the table lacks it, and does not affect
  // LanguageCode.
  if (state.language) return *state.language;
  static const std::map<std::string, std::string> names = {
      {"en", "English"}, {"fr", "French"},     {"de", "German"},  {"es", "Spanish"},
      {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"ja", "Japanese"},
      {"ko", "Korean"},  {"zh", "Chinese"},    {"tr", "Turkish"}, {"nl", "Dutch"},
      {"pl", "Polish"},  {"sv", "Swedish"},    {"ar", "Arabic"},  {"vi", "Vietnamese"},
      {"th", "Thai"},    {"id", "Indonesian"}};
  auto found = names.find(LanguageCode());
  // A code outside the table, such as "cs", reads as "English" here while LanguageCode still
  // returns "cs".
  return found == names.end() ? "English" : found->second;
}

std::string Device::LanguageCode() {
  auto& state = State();
  if (state.languageCode) return *state.languageCode;
  // "es_ES.UTF-8", or a list "es:en" in $LANGUAGE; "C" and "POSIX" say nothing.
  std::string lang = Env("LANGUAGE").empty() ? Env("LANG") : Env("LANGUAGE");
  std::string code = lang.substr(0, 2);
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // "es_ES.UTF-8" was cut to "es" and passes; "C" is too short and "C.UTF-8" leaves "c.", so both
  // give "en".
  if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
      !std::isalpha(static_cast<unsigned char>(code[1]))) {
    return "en";
  }
  return code;
}

void Device::SetLanguageCode(std::string code) {
  State().languageCode = std::move(code);
}

void Device::SetLanguage(std::string language) {
  State().language = std::move(language);
}

}  // namespace platform
