// sugarfall-cli texts [--lang CODE]: every text of the shipped table in one language, as one JSON
// object of key -> text. CODE is a language code as the device reports it ("en", the base
// language, or "es"). Exit status: 0 printed, 1 bad arguments, 2 a broken or missing table.

#include <cstdio>
#include <nlohmann/json.hpp>

#include "command.h"
#include "framework/localization/localization_table.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace {

constexpr const char* kUsage = "[--lang CODE]  print every text of the shipped table as JSON";
constexpr const char* kTableFile = "localization/texts.json";

int RunTexts(const cli::Arguments& arguments) {
  std::string language = arguments.Value("--lang");
  const auto path = platform::Paths::ReadOnlyDataPath() / kTableFile;
  const auto text = platform::ReadFile(path);
  if (!text) {
    std::fprintf(stderr, "texts: %s cannot be read\n", path.c_str());
    return 2;
  }
  std::string error;
  const auto table = Orvex::LocalizationTable::Parse(*text, path.string(), error);
  if (!table) {
    std::fprintf(stderr, "texts: %s\n", error.c_str());
    return 2;
  }
  for (const std::string& warning : table->warnings) {
    std::fprintf(stderr, "texts: %s\n", warning.c_str());
  }
  if (language.empty()) language = table->baseLanguage;
  if (!table->HasLanguage(language)) {
    return cli::UsageError("texts", "the table has no language \"" + language + "\"");
  }
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] :
       table->TextsFor(language == table->baseLanguage ? "base" : language)) {
    out[key] = value;
  }
  std::printf("%s\n", out.dump(2).c_str());
  return 0;
}

cli::CommandRegistration registration("texts", kUsage, {{"--lang", cli::Takes::Value}}, RunTexts);

}  // namespace
