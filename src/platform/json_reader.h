#pragma once
// The one way the game reads JSON text (levels, settings, preferences, the progress record). A
// value nested deeper than kMaxJsonNesting is refused while parsing: deeper files are never
// written by the game or its tools, and any recursive walk of such a value (copying, printing,
// comparing) would exhaust the stack. Messages never echo more than a short excerpt of the text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

inline constexpr int kMaxJsonNesting = 64;

// The text cut to at most max bytes (on a UTF-8 character boundary), "..." marking a cut.
std::string Excerpt(std::string_view text, size_t max = 40);

// What kind of value this is, for messages that must not print the value itself.
template <typename Json>
const char* KindOf(const Json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "a list";
  if (value.is_string()) return "text";
  if (value.is_boolean()) return "true or false";
  if (value.is_number_integer()) return "a whole number";
  if (value.is_number()) return "a fractional number";
  return "null";
}

namespace detail {
struct NestedTooDeep {};
}  // namespace detail

// The parsed value, or nothing and error = "not valid JSON" (a syntax error) or "nested deeper
// than 64 levels". The caller puts the file's name in front.
template <typename Json = nlohmann::json>
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text, std::string& error) {
  // The callback's depth counts the containers around the one starting: 0 for the top level.
  typename Json::parser_callback_t limit = [](int depth, typename Json::parse_event_t event,
                                              Json&) {
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaxJsonNesting) throw detail::NestedTooDeep{};
    return true;
  };
  try {
    Json value = Json::parse(text, limit, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
      error = "not valid JSON";
      return std::nullopt;
    }
    return value;
  } catch (const detail::NestedTooDeep&) {
    error = "not valid JSON: nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    return std::nullopt;
  }
}

}  // namespace platform

namespace platform {

// A piece of a damaged JSON text that still reads on its own.
struct SalvagedValue {
  std::optional<std::string> key;  // the member name in front of it, when there is one
  nlohmann::ordered_json value;    // a number, text, true/false/null, or a flat object of those
};

// For a text that no longer parses as a whole (a flipped byte, a cut-off end): every
// "name": value member whose value is a scalar or an object of scalars, and every object of
// scalars in a list, in the order they appear. Members inside a salvaged object come with it,
// not on their own. Linear in the text's length; never throws.
std::vector<SalvagedValue> SalvageJson(std::string_view text);

}  // namespace platform
