/*
 * Turns the text of a language file into a table, and a table into one key-to-text map per
 * language. Parse checks the shape of each item as it goes and gives up at the first damaged one,
 * so a caller gets a whole table or none. A repeated key is milder: it adds a warning and the load
 * goes on. TextsFor fills in base texts where a translation is missing, so every language's map
 * has the same keys.
 */
#include "framework/localization/localization_table.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace Orvex {
namespace {

// Tests presence and type together, so the get<std::string>() calls that follow cannot throw for a
// member of the wrong type.
bool IsString(const nlohmann::json& object, const char* member) {
  auto it = object.find(member);
  return it != object.end() && it->is_string();
}

}  // namespace

std::optional<LocalizationTable> LocalizationTable::Parse(const std::string& text,
                                                          const std::string& source,
                                                          std::string& error) {
  // With exceptions off, broken JSON comes back as a discarded value, which has to be tested
  // before the root is used.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = source + ": not valid JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = source + ": the top level is not an object";
    return std::nullopt;
  }
  LocalizationTable table;
  if (auto it = root.find("base_language"); it != root.end()) {
    if (!it->is_string()) {
      error = source + ": \"base_language\" must be a text";
      return std::nullopt;
    }
    table.baseLanguage = it->get<std::string>();
  }
  // Added before any item is read, which puts the base language first in the list. A file without
  // "base_language" adds nothing here.
  if (!table.baseLanguage.empty()) table.languages.push_back(table.baseLanguage);
  auto items = root.find("items");
  if (items == root.end() || !items->is_array()) {
    error = source + ": \"items\" must be a list";
    return std::nullopt;
  }
  std::set<std::string, std::less<>> seen;
  for (size_t i = 0; i < items->size(); ++i) {
    const nlohmann::json& entry = (*items)[i];
    const std::string where = source + ": item " + std::to_string(i);
    if (!entry.is_object() || !IsString(entry, "key") || !IsString(entry, "base_value")) {
      error = where + " needs the texts \"key\" and \"base_value\"";
      return std::nullopt;
    }
    Item item{entry["key"].get<std::string>(), entry["base_value"].get<std::string>(), {}};
    if (item.key.empty()) {
      error = where + " has an empty \"key\"";
      return std::nullopt;
    }
    if (auto values = entry.find("localized_values"); values != entry.end()) {
      if (!values->is_array()) {
        error = where + " (\"" + item.key + "\"): \"localized_values\" must be a list";
        return std::nullopt;
      }
      for (const nlohmann::json& value : *values) {
        if (!value.is_object() || !IsString(value, "language") || !IsString(value, "value")) {
          error = where + " (\"" + item.key +
                  "\"): each localized value needs the texts \"language\" and \"value\"";
          return std::nullopt;
        }
        const std::string language = value["language"].get<std::string>();
        // The first value of a language serves, as for keys.
        item.values.emplace(language, value["value"].get<std::string>());
        // A linear search keeps the order in which languages first appear, which a set would lose.
        if (std::find(table.languages.begin(), table.languages.end(), language) ==
            table.languages.end()) {
          table.languages.push_back(language);
        }
      }
    }
    // This comes after the item's own checks, so a damaged item fails the load even when its key
    // is a repeat.
    if (!seen.insert(item.key).second) {
      table.warnings.push_back(where + ": the key \"" + item.key +
                               "\" appears again; its first text is kept");
      continue;
    }
    table.items.push_back(std::move(item));
  }
  return table;
}

bool LocalizationTable::HasLanguage(const std::string& language) const {
  return std::find(languages.begin(), languages.end(), language) != languages.end();
}

std::map<std::string, std::string, std::less<>> LocalizationTable::TextsFor(
    const std::string& language) const {
  std::map<std::string, std::string, std::less<>> texts;
  for (const Item& item : items) {
    auto translated = item.values.find(language);
    // With base text "Play" and an "es" value of "Jugar", "es" gives "Jugar" and an unlisted "fr"
    // gives "Play". The base language's code reaches the base text the same way, as long as the
    // item lists no translation under it.
    texts.emplace(item.key, translated == item.values.end() ? item.baseValue : translated->second);
  }
  return texts;
}

}  // namespace Orvex
