#pragma once
// The text form of the framework's preferences file, as pure functions on strings so the parser can
// be tested and fuzzed on a byte buffer.
//
// The file is the entries joined by " ; "; an entry is "<key> : <value> : <tag>" where key and
// value are escaped (backslashes doubled, then "\" put before every ";" and ":"), so neither
// separator can occur inside a field. Tags: "System.String", "System.Int32", "System.Int64",
// "System.Single", "System.Boolean". Numbers are written culture-independently ("0.5", never
// "0,5").

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Pellow {

// An entry whose tag this build does not know: it holds no value, but its text and tag are kept so
// that writing the table back does not lose what a newer build stored.
struct UnsupportedValue {
  std::string text;  // un-escaped value text as read
  std::string tag;
  bool operator==(const UnsupportedValue&) const = default;
};

using PrefValue = std::variant<std::string, int32_t, int64_t, float, bool, UnsupportedValue>;
// Ordered by key so a file is written the same way every time.
using PrefTable = std::map<std::string, PrefValue>;

inline constexpr std::string_view PARAMETERS_SEPERATOR = ";";
inline constexpr std::string_view KEY_VALUE_SEPERATOR = ":";

std::string EscapeNonSeperators(std::string_view inputToEscape);
std::string DeEscapeNonSeperators(std::string_view inputToDeEscape);

// "System.Int32" and so on; the stored tag for an unsupported value.
std::string TypeTag(const PrefValue& value);
// The value's text as written in the file ("True", "42", "0.5", ...).
std::string ValueText(const PrefValue& value);

// The whole file text for a table (empty for an empty table).
std::string Serialize(const PrefTable& table);

struct ParseResult {
  PrefTable table;
  std::vector<std::string> warnings;  // tolerated oddities (more than three fields in an entry)
  std::vector<std::string> errors;    // entries kept without a value (unsupported tags)
  // Why the text cannot have been written by the store (a value that does not parse as its tag, an
  // entry with fewer than three fields, a key given twice): the file is damaged.
  std::vector<std::string> damage;
};

// Reads a whole file text: drops a leading byte-order mark, one trailing line feed (and then a
// carriage return before it), and parses the entries. Never throws; any input gives a result.
ParseResult ParsePlayerPrefsText(std::string_view text);

// Converts a value text by its tag; false when the text is not a value of that type. An unknown tag
// gives an UnsupportedValue and true.
bool GetTypeValue(std::string_view typeName, std::string_view value, PrefValue& out);

}  // namespace Pellow
