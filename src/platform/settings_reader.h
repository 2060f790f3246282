#pragma once
// SettingsReader: the one way the members of a settings file are read. One policy for every file:
// - a member is required unless the caller gives it a default (Presence::Defaulted keeps the
//   field as it is when the member is absent);
// - a member of the wrong type or out of range is refused;
// - a member nobody asked for (a misspelt one) is refused by RefuseOthers(), so a typo never
//   silently leaves a setting at its default;
// - every error names the file and the member: <file>: "<section>.<member>" <what is wrong>.
// Errors are thrown as SettingsError; Parse functions catch it at their boundary and hand the
// message on.
//
//   const nlohmann::json root = platform::SettingsReader::ParseObject(text, source);
//   platform::SettingsReader reader(root, source);
//   reader.Int("maxLife", s.maxLife, 1, 1000, platform::Presence::Defaulted);
//   reader.RefuseOthers();

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct SettingsError {
  std::string message;
};

enum class Presence { Required, Defaulted };

// How many entries a list may have.
struct ListSize {
  size_t minimum = 0;
  size_t maximum = static_cast<size_t>(-1);
};

class SettingsReader {
 public:
  // The text parsed as a JSON object; throws "<source>: not valid JSON ..." or "<source>: the top
  // level must be an object of settings".
  [[nodiscard]] static nlohmann::json ParseObject(const std::string& text,
                                                  const std::string& source);

  // Reads the members of object (which must outlive the reader); section is the member path in
  // front of its names ("lives." for the members of "lives"), empty at the top level.
  SettingsReader(const nlohmann::json& object, std::string source, std::string section = {});

  // The member's value, marked as read; null when it is absent and Defaulted.
  const nlohmann::json* Member(const char* name, Presence presence);
  // Marks members read elsewhere (by a parser of their own) as known.
  void Known(std::initializer_list<const char*> names);

  void Bool(const char* name, bool& out, Presence presence);
  void Text(const char* name, std::string& out, Presence presence);
  void Int(const char* name, int& out, long long minimum, long long maximum, Presence presence);
  // A number of seconds (or any fraction when unit is empty) from minimum to maximum.
  void Number(const char* name, float& out, double minimum, double maximum, Presence presence,
              const char* unit = "seconds");
  void Number(const char* name, double& out, double minimum, double maximum, Presence presence,
              const char* unit = "seconds");
  // A list of integers, each from minimum to maximum; size bounds the number of entries.
  template <typename Container>
  void IntList(const char* name, Container& out, long long minimum, long long maximum,
               ListSize size, Presence presence);
  // Tables of members of one type, for files with many of them.
  void Bools(std::initializer_list<std::pair<const char*, bool*>> members, Presence presence);
  void Texts(std::initializer_list<std::pair<const char*, std::string*>> members,
             Presence presence);

  // A member that is an object, with a reader of its own (section "<name>."); nothing when it is
  // absent and Defaulted.
  std::optional<SettingsReader> Object(const char* name, Presence presence);

  // Refuses the first member that no read asked for.
  void RefuseOthers() const;

  // Throws "<source>: "<section><name>" <problem>".
  [[noreturn]] void Fail(const char* name, const std::string& problem) const;
  // Throws "<source>: <problem>" for faults that concern several members.
  [[noreturn]] void FailFile(const std::string& problem) const;

  const std::string& source() const { return source_; }
  // The member path in front of this reader's names ("lives."), for readers of list entries.
  const std::string& section() const { return section_; }

 private:
  std::vector<int> ReadIntList(const char* name, long long minimum, long long maximum,
                               ListSize size, Presence presence, bool& present);

  const nlohmann::json& object_;
  std::string source_;
  std::string section_;
  std::set<std::string> known_;
};

template <typename Container>
void SettingsReader::IntList(const char* name, Container& out, long long minimum, long long maximum,
                             ListSize size, Presence presence) {
  bool present = false;
  std::vector<int> values = ReadIntList(name, minimum, maximum, size, presence, present);
  if (!present) return;
  Container read{};
  if constexpr (requires { read.resize(size_t{}); }) read.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) read[i] = values[i];
  out = read;
}

}  // namespace platform
