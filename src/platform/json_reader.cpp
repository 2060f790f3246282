#include "platform/json_reader.h"

namespace platform {

std::string Excerpt(std::string_view text, size_t max) {
  if (text.size() <= max) return std::string(text);
  size_t cut = max;
  // Back off continuation bytes so the excerpt stays valid UTF-8.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

}  // namespace platform

namespace platform {
namespace {

using Ordered = nlohmann::ordered_json;

// Member names longer than this are not looked for; no file of the game has one.
constexpr size_t kMaxSalvagedKey = 256;

bool Space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

size_t SkipSpace(std::string_view text, size_t at) {
  while (at < text.size() && Space(text[at])) ++at;
  return at;
}

// The end (one past the closing quote) of the string literal opening at `at`, or npos.
size_t StringEnd(std::string_view text, size_t at, size_t limit) {
  for (size_t i = at + 1; i < text.size() && i - at <= limit; ++i) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
    } else if (c == '"') {
      return i + 1;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      return std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

std::optional<Ordered> ParsePiece(std::string_view piece) {
  std::string ignored;
  return ParseJson<Ordered>(piece, ignored);
}

// The scalar value starting at `at`: its end, or npos.
size_t ScalarEnd(std::string_view text, size_t at) {
  if (at >= text.size()) return std::string_view::npos;
  if (text[at] == '"') return StringEnd(text, at, text.size());
  size_t end = at;
  while (end < text.size() && !Space(text[end]) && text[end] != ',' && text[end] != '}' &&
         text[end] != ']') {
    ++end;
  }
  return end > at ? end : std::string_view::npos;
}

// The member name written just before position `at` ("name" :), if any.
std::optional<std::string> KeyBefore(std::string_view text, size_t at) {
  size_t i = at;
  while (i > 0 && Space(text[i - 1])) --i;
  if (i == 0 || text[i - 1] != ':') return std::nullopt;
  --i;
  while (i > 0 && Space(text[i - 1])) --i;
  if (i == 0 || text[i - 1] != '"') return std::nullopt;
  const size_t close = i - 1;
  for (size_t open = close; open > 0 && close - open <= kMaxSalvagedKey;) {
    --open;
    if (text[open] != '"') continue;
    size_t backslashes = 0;
    while (open > backslashes && text[open - 1 - backslashes] == '\\') ++backslashes;
    if (backslashes % 2 == 1) continue;
    auto key = ParsePiece(text.substr(open, close + 1 - open));
    if (key && key->is_string()) return key->get<std::string>();
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::vector<SalvagedValue> SalvageJson(std::string_view text) {
  std::vector<SalvagedValue> pieces;
  // The outermost object's own brace is stepped over, so its members are found one by one.
  size_t i = SkipSpace(text, 0);
  if (i < text.size() && text[i] == '{') ++i;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '{') {
      const size_t close = text.find_first_of("{}[]", i + 1);
      if (close != std::string_view::npos && text[close] == '}') {
        auto object = ParsePiece(text.substr(i, close + 1 - i));
        if (object && object->is_object()) {
          pieces.push_back({KeyBefore(text, i), std::move(*object)});
          i = close + 1;
          continue;
        }
      }
    } else if (c == '"') {
      const size_t keyEnd = StringEnd(text, i, kMaxSalvagedKey);
      if (keyEnd != std::string_view::npos) {
        const size_t colon = SkipSpace(text, keyEnd);
        if (colon < text.size() && text[colon] == ':') {
          const size_t start = SkipSpace(text, colon + 1);
          const size_t end = ScalarEnd(text, start);
          if (end != std::string_view::npos) {
            auto key = ParsePiece(text.substr(i, keyEnd - i));
            auto value = ParsePiece(text.substr(start, end - start));
            if (key && key->is_string() && value && !value->is_structured()) {
              pieces.push_back({key->get<std::string>(), std::move(*value)});
              i = end;
              continue;
            }
          }
        }
        // No member name here. A broken quote may have paired this one with the wrong partner,
        // so the scan goes on inside rather than stepping over the whole literal.
      }
    }
    ++i;
  }
  return pieces;
}

}  // namespace platform
