#pragma once
// Orvex::LocalizedText: keeps a label showing the text of its key, with arguments filled in. It
// shows the text when it starts, again when the table becomes ready (a label built before the
// table was loaded is not left blank), and on every language switch.

#include <optional>
#include <string>
#include <vector>

#include "framework/localization/localized_component.h"
#include "platform/fwd.h"

namespace Orvex {

class LocalizedText : public LocalizedComponent {
 public:
  std::string key;
  std::vector<std::string> arguments;  // fill "{0}", "{1}", ...
  // Shown (with the arguments filled in) when the table has no text for key: for words from data
  // that the table may translate, such as a store's product names. Without one a missing key is
  // reported as missing.
  std::optional<std::string> fallback;

  // Puts the key (and arguments) on the label's object and shows its text now.
  static LocalizedText& Set(platform::Text& label, std::string key,
                            std::vector<std::string> arguments = {});
  // The table's text of key when it has one, else fallback; follows switches like Set.
  static LocalizedText& SetOr(platform::Text& label, std::string key, std::string fallback,
                              std::vector<std::string> arguments = {});
  // key + ".one" for a count of 1, else key + ".other"; the count is argument {0}.
  static LocalizedText& SetCount(platform::Text& label, const std::string& key, long long count);

  // Shows text that is not from the table (a name, a number); the label stops following a key.
  static void SetPlain(platform::Text& label, std::string text);

  void Refresh() override;

 private:
  static LocalizedText& Show(platform::Text& label, std::string key,
                             std::vector<std::string> arguments,
                             std::optional<std::string> fallback);
};

}  // namespace Orvex
