/*
 * Labels are filled by one shared localizer when it is set; without one, or with an empty key, the
 * given words are written here.
 */
#include "platform/ui_texts.h"

#include "platform/ui.h"

namespace platform {
namespace {

TextLocalizer& Localizer() {
  static TextLocalizer localizer;
  return localizer;
}

}  // namespace

std::string FillArguments(std::string text, const std::vector<std::string>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string slot = "{" + std::to_string(i) + "}";
    // The search resumes after the inserted words, so an argument 0 containing "{0}" cannot loop
    // forever; one containing "{1}" is still filled by argument 1.
    for (size_t at = text.find(slot); at != std::string::npos;
         at = text.find(slot, at + arguments[i].size())) {
      text.replace(at, slot.size(), arguments[i]);
    }
  }
  return text;
}

void SetTextLocalizer(TextLocalizer localizer) {
  Localizer() = std::move(localizer);
}

void ShowText(Text& label, const std::string& key, std::string_view english,
              const std::vector<std::string>& arguments) {
  if (Localizer()) Localizer()(label, key, arguments, nullptr);
  // With an empty key the localizer has already run, so this later assignment decides the text.
  if (!Localizer() || key.empty()) label.text = FillArguments(std::string(english), arguments);
}

void ShowTextOr(Text& label, const std::string& key, const std::string& words) {
  if (Localizer()) Localizer()(label, key, {}, &words);
  if (!Localizer() || key.empty()) label.text = words;
}

}  // namespace platform
