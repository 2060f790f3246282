/*
 * Converts a table of typed values to a single line of text and back. Serialize writes each entry
 * as key, value and type tag; ParsePlayerPrefsText splits the line again, undoes the escaping and
 * lets GetTypeValue rebuild the typed value from its tag. An entry that can't be read is reported
 * in the result and skipped, so the rest of the table still loads. Number text doesn't depend on
 * the locale, since it goes through charconv and std::to_string on integers.
 */
#include "framework/storage/player_prefs_format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Pellow {
namespace {

// The spaces belong to the separators: a bare ";" or ":" doesn't split anything.
constexpr std::string_view kEntrySeparator = " ; ";
constexpr std::string_view kFieldSeparator = " : ";

// Searches only the source text, so what was put in is not searched again. The text to find must
// not be empty, or the position would never advance.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t position = 0;
  while (true) {
    size_t found = text.find(from, position);
    if (found == std::string_view::npos) break;
    out.append(text.substr(position, found - position));
    out.append(to);
    position = found + from.size();
  }
  out.append(text.substr(position));
  return out;
}

// The pieces are views into the given text, which must outlive them. Without dropEmpty, n
// separators give n + 1 pieces, and an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator,
                                    bool dropEmpty) {
  std::vector<std::string_view> pieces;
  size_t position = 0;
  while (true) {
    size_t found = text.find(separator, position);
    std::string_view piece = text.substr(
        position, found == std::string_view::npos ? std::string_view::npos : found - position);
    if (!dropEmpty || !piece.empty()) pieces.push_back(piece);
    if (found == std::string_view::npos) break;
    position = found + separator.size();
  }
  return pieces;
}

std::string_view Trim(std::string_view text) {
  auto isSpace = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
  };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The whole trimmed text must be a number in range: "12x" fails, and so does "2147483648" for an
// int32_t. The plus sign is removed by hand because from_chars doesn't accept one.
template <typename Int>
bool ParseInteger(std::string_view text, Int& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Folds ASCII letters only, which is enough for the fixed words it is compared with and
// independent of the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

bool ParseFloat(std::string_view text, float& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  if (EqualsIgnoreCase(text, "NaN")) {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  if (EqualsIgnoreCase(text, "Infinity")) {
    out = std::numeric_limits<float>::infinity();
    return true;
  }
  if (EqualsIgnoreCase(text, "-Infinity")) {
    out = -std::numeric_limits<float>::infinity();
    return true;
  }
  // A file from a build that wrote the device's number format may hold "0,5".
  std::string normalised(text);
  // Only a lone comma in a text without a point is taken as the decimal sign: "0,5" becomes "0.5",
  // while "1,234.5" and "1,2,3" stay as they are and fail below.
  if (normalised.find('.') == std::string::npos) {
    size_t comma = normalised.find(',');
    if (comma != std::string::npos && normalised.find(',', comma + 1) == std::string::npos) {
      normalised[comma] = '.';
    }
  }
  const char* begin = normalised.data();
  const char* end = begin + normalised.size();
  auto [stop, error] = std::from_chars(begin, end, out, std::chars_format::general);
  // from_chars also accepts spellings such as "inf"; the finite test refuses them, leaving the
  // exact words above as the only way to a non-finite value.
  return error == std::errc() && stop == end && std::isfinite(out);
}

std::string FloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

// Printable ASCII without spaces or separators: a tag that is written back unchanged can always be
// read back the same, even as the file's last field.
bool IsTypeName(std::string_view tag) {
  if (tag.empty()) return false;
  for (char c : tag) {
    if (c <= ' ' || c > '~' || c == ';' || c == ':') return false;
  }
  return true;
}

}  // namespace

std::string EscapeNonSeperators(std::string_view inputToEscape) {
  // Backslashes are doubled first; done later, this would also double the ones that the next two
  // steps add.
  std::string escaped = ReplaceAll(inputToEscape, "\\", "\\\\");
  escaped = ReplaceAll(escaped, PARAMETERS_SEPERATOR, "\\;");
  return ReplaceAll(escaped, KEY_VALUE_SEPERATOR, "\\:");
}

// Undoes the steps of EscapeNonSeperators, with the doubled backslashes last.
std::string DeEscapeNonSeperators(std::string_view inputToDeEscape) {
  std::string text = ReplaceAll(inputToDeEscape, "\\;", PARAMETERS_SEPERATOR);
  text = ReplaceAll(text, "\\:", KEY_VALUE_SEPERATOR);
  return ReplaceAll(text, "\\\\", "\\");
}

// These names must match the ones GetTypeValue compares with, or a saved value would come back as
// unsupported. An unsupported value returns the tag it was read with, so it survives a load and
// save.
std::string TypeTag(const PrefValue& value) {
  struct Visitor {
    std::string operator()(const std::string&) const { return "System.String"; }
    std::string operator()(int32_t) const { return "System.Int32"; }
    std::string operator()(int64_t) const { return "System.Int64"; }
    std::string operator()(float) const { return "System.Single"; }
    std::string operator()(bool) const { return "System.Boolean"; }
    std::string operator()(const UnsupportedValue& v) const { return v.tag; }
  };
  return std::visit(Visitor{}, value);
}

std::string ValueText(const PrefValue& value) {
  struct Visitor {
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return FloatText(v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const UnsupportedValue& v) const { return v.text; }
  };
  return std::visit(Visitor{}, value);
}

// An int 3 under "lives" becomes "lives : 3 : System.Int32". Separators stand only between
// entries, and an empty table gives an empty text, which parses back to an empty table.
std::string Serialize(const PrefTable& table) {
  std::string out;
  bool first = true;
  for (const auto& [key, value] : table) {
    if (!first) out += kEntrySeparator;
    first = false;
    out += EscapeNonSeperators(key);
    out += kFieldSeparator;
    out += EscapeNonSeperators(ValueText(value));
    out += kFieldSeparator;
    // A tag is never escaped: one read from a file cannot hold a separator with spaces around it.
    out += TypeTag(value);
  }
  return out;
}

// Returns false only when the text doesn't fit a known type, and then leaves out untouched. An
// unknown type name is not a failure: text and tag are kept together as an UnsupportedValue.
bool GetTypeValue(std::string_view typeName, std::string_view value, PrefValue& out) {
  if (typeName == "System.String") {
    // Not trimmed, unlike the other known types: spaces at either end are part of a string.
    out = std::string(value);
    return true;
  }
  if (typeName == "System.Int32") {
    int32_t parsed = 0;
    if (!ParseInteger(value, parsed)) return false;
    out = parsed;
    return true;
  }
  if (typeName == "System.Int64") {
    int64_t parsed = 0;
    if (!ParseInteger(value, parsed)) return false;
    out = parsed;
    return true;
  }
  if (typeName == "System.Single") {
    float parsed = 0;
    if (!ParseFloat(value, parsed)) return false;
    out = parsed;
    return true;
  }
  if (typeName == "System.Boolean") {
    std::string_view trimmed = Trim(value);
    if (EqualsIgnoreCase(trimmed, "true")) {
      out = true;
    } else if (EqualsIgnoreCase(trimmed, "false")) {
      out = false;
    } else {
      return false;
    }
    return true;
  }
  out = UnsupportedValue{std::string(value), std::string(typeName)};
  return true;
}

ParseResult ParsePlayerPrefsText(std::string_view text) {
  ParseResult result;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Drops one final line break, such as an editor adds; it would otherwise become part of the last
  // entry's type tag and make it fail IsTypeName.
  if (!text.empty() && text.back() == '\n') {
    text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  }
  if (text.empty()) return result;

  for (std::string_view piece : Split(text, kEntrySeparator, /*dropEmpty=*/true)) {
    // Empty fields must stay, because an empty string value is legal: "k :  : System.String" gives
    // "k", "" and the tag.
    std::vector<std::string_view> fields = Split(piece, kFieldSeparator, /*dropEmpty=*/false);
    if (fields.size() < 3) {
      result.damage.push_back("an entry has " + std::to_string(fields.size()) +
                              " fields instead of 3: \"" + std::string(piece.substr(0, 80)) + "\"");
      continue;
    }
    // Only a warning: the first three fields are used and the rest are ignored.
    if (fields.size() > 3) {
      result.warnings.push_back("PlayerPrefs::Deserialize() parameterContent has " +
                                std::to_string(fields.size()) + " elements");
    }
    // Unescaping waits until both splits are done, so separators restored in a key or value can't
    // cut it apart.
    std::string key = DeEscapeNonSeperators(fields[0]);
    if (key.rfind("\xEF\xBB\xBF", 0) == 0) {
      // Written back as the first entry, it would be taken for the file's byte-order mark.
      result.damage.push_back("a key starts with a byte-order mark");
      continue;
    }
    // Checked before the value, since GetTypeValue accepts unknown names and Serialize would write
    // such a tag back unescaped.
    if (!IsTypeName(fields[2])) {
      result.damage.push_back("the type of \"" + key + "\" is not a type name: \"" +
                              std::string(fields[2].substr(0, 80)) + "\"");
      continue;
    }
    std::string valueText = DeEscapeNonSeperators(fields[1]);
    PrefValue value;
    if (!GetTypeValue(fields[2], valueText, value)) {
      result.damage.push_back("the value of \"" + key + "\" is not a " + std::string(fields[2]) +
                              ": \"" + valueText.substr(0, 80) + "\"");
      continue;
    }
    // Reported as an error, yet the entry still goes into the table and is written back on the
    // next save.
    if (std::holds_alternative<UnsupportedValue>(value)) {
      result.errors.push_back("Unsupported type: " + std::string(fields[2]));
    }
    // Compares unescaped keys. Unlike the other kinds of damage, this one doesn't skip the entry:
    // the assignment below replaces the earlier value.
    if (result.table.count(key)) {
      result.damage.push_back("the key \"" + key + "\" is given twice; the later value is kept");
    }
    result.table[key] = std::move(value);
  }
  return result;
}

}  // namespace Pellow
