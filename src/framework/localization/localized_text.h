#pragma once
// Orvex::LocalizedText: keeps a label showing the text of its key, with arguments filled in. It
// shows the text when it starts, again when the table becomes ready (a label built before the
// table was loaded is not left blank), and on every language switch.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"

namespace Orvex {

class LocalizedText : public platform::Component {
 public:
  std::string key;
  std::vector<std::string> arguments;  // fill "{0}", "{1}", ...

  // Puts the key (and arguments) on the label's object and shows its text now.
  static LocalizedText& Set(platform::Text& label, std::string key,
                            std::vector<std::string> arguments = {});
  // key + ".one" for a count of 1, else key + ".other"; the count is argument {0}.
  static LocalizedText& SetCount(platform::Text& label, const std::string& key, long long count);

  // Shows text that is not from the table (a name, a number); the label stops following a key.
  static void SetPlain(platform::Text& label, std::string text);

  void Refresh();
  // Every live label shows its text again (the table became ready, or the language changed).
  static void RefreshAll();

 protected:
  void Awake() override;
  void Start() override { Refresh(); }
  void OnDestroy() override;
};

}  // namespace Orvex
