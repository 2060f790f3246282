/*
 * Builds the version text, so a game version of 1.2 reads "v1.2 ", and puts it in a label once at
 * start.
 */
#include "framework/core/version.h"

#include "platform/ui.h"
#include "platform/version.h"

namespace Orvex {

std::string Version::Text() {
  return std::string("v") + platform::GameVersion() + " ";
}

void Version::Start() {
  if (auto* label = GetComponent<platform::Text>()) label->text = Text();
}

}  // namespace Orvex
