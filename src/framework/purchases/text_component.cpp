/*
 * Mirrors one string to both labels, and falls back to its own object's label when neither was
 * assigned.
 */
#include "framework/purchases/text_component.h"

#include "platform/ui.h"

namespace Orvex {

void TextComponent::Awake() {
  if (!uiText && !tmpText) uiText = GetComponent<platform::Text>();
}

void TextComponent::SetText(const std::string& value) {
  _text = value;
  if (auto* label = uiText.get()) label->text = value;
  if (auto* label = tmpText.get()) label->text = value;
}

}  // namespace Orvex
