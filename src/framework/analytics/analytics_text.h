#pragma once
// Event texts are single tokens: every blank of a name given by the game becomes an underscore
// ("Main Menu" -> "Main_Menu").

#include <algorithm>
#include <string>

namespace Orvex {

inline std::string Underscored(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

}  // namespace Orvex
