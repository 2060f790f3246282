#pragma once
// LanguageSwitch: the settings popup's language buttons. A tap shows every text in that language
// at once and remembers the choice; the button of the language shown is lit, the others dimmed.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

class LanguageSwitch : public platform::Component {
 public:
  struct Choice {
    std::string language;  // as the device reports it: "en", "es"
    platform::Ref<platform::Image> button;
  };
  std::vector<Choice> choices;

  void Choose(const std::string& language);

 protected:
  void Start() override { Show(); }

 private:
  void Show();
};
