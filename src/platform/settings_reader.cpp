/*
 * Copies members of a JSON object into the caller's typed fields and throws SettingsError at the
 * first one that does not fit. The single-value reads take their value from Member, which notes
 * the name in known_ and settles absence, then check type and range before they write, so a
 * refused member leaves its field as it was. RefuseOthers compares the object's names with known_,
 * so it has to run after the last read or Known call.
 */
#include "platform/settings_reader.h"

#include <cmath>
#include <cstdio>

#include "platform/json_reader.h"

namespace platform {
namespace {

// 5 as "5", 0.01 as "0.01": bounds as a designer would write them.
std::string Bound(double value) {
  // %g keeps six significant digits, so 86400000 would come out as 8.64e+07; whole numbers are
  // printed through long long instead. The 1e15 limit keeps that cast in range and sends
  // infinities to %g.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The trailing space lets the result sit directly before "integers": 3 and 3 give "a list of 3
// integers", 1 and 5 give "1 to 5 integers", and an open maximum leaves the count out.
std::string Count(ListSize size) {
  if (size.minimum == size.maximum) return std::to_string(size.minimum) + " ";
  if (size.maximum == static_cast<size_t>(-1)) return "";
  return std::to_string(size.minimum) + " to " + std::to_string(size.maximum) + " ";
}

}  // namespace

nlohmann::json SettingsReader::ParseObject(const std::string& text, const std::string& source) {
  std::string error;
  auto parsed = ParseJson(text, error);
  if (!parsed) throw SettingsError{source + ": " + error};
  if (!parsed->is_object()) {
    throw SettingsError{source + ": the top level is not an object"};
  }
  // Without the move the whole tree would be copied, since *parsed is not a plain local variable.
  return std::move(*parsed);
}

SettingsReader::SettingsReader(const nlohmann::json& object, std::string source,
                               std::string section)
    : object_(object), source_(std::move(source)), section_(std::move(section)) {}

// A member written as null counts as present: its value is returned, and the typed reads then
// refuse it by type. The pointer leads into object_ and owns nothing.
const nlohmann::json* SettingsReader::Member(const char* name, Presence presence) {
  known_.insert(name);
  auto it = object_.find(name);
  if (it != object_.end()) return &*it;
  if (presence == Presence::Required) Fail(name, "is missing");
  return nullptr;
}

void SettingsReader::Known(std::initializer_list<const char*> names) {
  for (const char* name : names) known_.insert(name);
}

void SettingsReader::Bool(const char* name, bool& out, Presence presence) {
  const nlohmann::json* value = Member(name, presence);
  if (!value) return;
  // Fail never returns, so the lines after a check can rely on it.
  if (!value->is_boolean()) Fail(name, "must be true or false");
  out = value->get<bool>();
}

void SettingsReader::Text(const char* name, std::string& out, Presence presence) {
  const nlohmann::json* value = Member(name, presence);
  if (!value) return;
  if (!value->is_string()) Fail(name, "must be a text");
  out = value->get<std::string>();
}

void SettingsReader::Int(const char* name, int& out, long long minimum, long long maximum,
                         Presence presence) {
  const nlohmann::json* value = Member(name, presence);
  if (!value) return;
  // The JSON library stores 5.0 as a floating-point value, so it is refused here even though it is
  // whole.
  if (!value->is_number_integer()) Fail(name, "must be an integer");
  // Compared as a double so that a huge unsigned value is out of range, not wrapped.
  const double v = value->get<double>();
  if (v < static_cast<double>(minimum) || v > static_cast<double>(maximum)) {
    Fail(name, "must be between " + std::to_string(minimum) + " and " + std::to_string(maximum));
  }
  // The bounds passed in must themselves fit in an int, as this cast relies on the range check
  // alone.
  out = static_cast<int>(value->get<long long>());
}

void SettingsReader::Number(const char* name, float& out, double minimum, double maximum,
                            Presence presence, const char* unit) {
  // Starting from the current value means an absent, defaulted member writes the same value back.
  double read = out;
  Number(name, read, minimum, maximum, presence, unit);
  out = static_cast<float>(read);
}

void SettingsReader::Number(const char* name, double& out, double minimum, double maximum,
                            Presence presence, const char* unit) {
  const nlohmann::json* value = Member(name, presence);
  if (!value) return;
  // unit may be empty but not null, as its first character is read.
  const std::string suffix = *unit ? std::string(" ") + unit : std::string();
  if (!value->is_number()) Fail(name, "must be a number" + (*unit ? " of" + suffix : ""));
  const double v = value->get<double>();
  // NaN would pass both comparisons, so it needs the finite test.
  if (!std::isfinite(v) || v < minimum || v > maximum) {
    Fail(name, "must be between " + Bound(minimum) + " and " + Bound(maximum) + suffix);
  }
  out = v;
}

// present tells an absent member from an empty list, which both return no values; IntList keeps
// the caller's field only for the former.
std::vector<int> SettingsReader::ReadIntList(const char* name, long long minimum, long long maximum,
                                             ListSize size, Presence presence, bool& present) {
  const nlohmann::json* value = Member(name, presence);
  present = value != nullptr;
  if (!value) return {};
  if (!value->is_array() || value->size() < size.minimum || value->size() > size.maximum) {
    Fail(name, "must be a list of " + Count(size) + "integers");
  }
  std::vector<int> values;
  for (size_t k = 0; k < value->size(); ++k) {
    const nlohmann::json& entry = (*value)[k];
    // Entries are counted from zero: in [4, "x"] the fault is reported for entry 1.
    const std::string which = "entry " + std::to_string(k) + " ";
    if (!entry.is_number_integer()) Fail(name, which + "must be an integer");
    const double v = entry.get<double>();
    if (v < static_cast<double>(minimum) || v > static_cast<double>(maximum)) {
      Fail(name, which + "must be between " + std::to_string(minimum) + " and " +
                     std::to_string(maximum));
    }
    values.push_back(static_cast<int>(entry.get<long long>()));
  }
  return values;
}

void SettingsReader::Bools(std::initializer_list<std::pair<const char*, bool*>> members,
                           Presence presence) {
  for (const auto& [name, field] : members) Bool(name, *field, presence);
}

void SettingsReader::Texts(std::initializer_list<std::pair<const char*, std::string*>> members,
                           Presence presence) {
  for (const auto& [name, field] : members) Text(name, *field, presence);
}

std::optional<SettingsReader> SettingsReader::Object(const char* name, Presence presence) {
  const nlohmann::json* value = Member(name, presence);
  if (!value) return std::nullopt;
  if (!value->is_object()) Fail(name, "must be an object");
  // Sections nest by appending: "lives." and "regen" give "lives.regen.". The new reader has its
  // own known_, so it needs its own RefuseOthers call.
  return SettingsReader(*value, source_, section_ + name + ".");
}

void SettingsReader::RefuseOthers() const {
  // Names come in sorted order, not file order, so the first one refused is the alphabetically
  // first.
  for (const auto& [name, unused] : object_.items()) {
    if (!known_.count(name)) {
      throw SettingsError{source_ + ": \"" + section_ + Excerpt(name) + "\" is not a setting"};
    }
  }
}

void SettingsReader::Fail(const char* name, const std::string& problem) const {
  throw SettingsError{source_ + ": \"" + section_ + name + "\" " + problem};
}

void SettingsReader::FailFile(const std::string& problem) const {
  throw SettingsError{source_ + ": " + problem};
}

}  // namespace platform
