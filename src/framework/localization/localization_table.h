#pragma once
// The game's texts in every shipped language, read from one multi-language file:
//   {
//     "base_language": "en",
//     "items": [
//       {"key": "map.play", "base_value": "Play",
//        "localized_values": [{"language": "es", "value": "Jugar"}]}
//     ]
//   }
// Languages are the codes the device reports ("es"); the base text serves every language an item
// does not list.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

struct LocalizationTable {
  std::string baseLanguage;
  // Every language some item translates, in the order first seen; the base language first.
  std::vector<std::string> languages;
  // For each key, in file order of first appearance: the base text and the translations.
  struct Item {
    std::string key;
    std::string baseValue;
    std::map<std::string, std::string> values;  // language -> text
  };
  std::vector<Item> items;
  // What was wrong but did not stop the load (a repeated key keeps its first value).
  std::vector<std::string> warnings;

  // A damaged table gives nothing and error "<source>: <what>" naming the item and member.
  static std::optional<LocalizationTable> Parse(const std::string& text, const std::string& source,
                                                std::string& error);

  bool HasLanguage(const std::string& language) const;
  // key -> text in that language, the base text where an item has no translation. "base" or the
  // base language's code gives the base texts.
  std::map<std::string, std::string, std::less<>> TextsFor(const std::string& language) const;
};

}  // namespace Orvex
