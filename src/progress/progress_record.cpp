/*
 * Turns the progress record into file bytes and back, giving up as little as possible when the
 * bytes are damaged. Writing goes from ToJson to FileBytesOf. Reading starts from a copy of the
 * fallback, unwraps the string or accepts plain JSON, and then overwrites what it can: ReadMembers
 * for a JSON object, SalvageMembers for text that no longer parses. Each step that loses something
 * adds a line to problems instead of stopping. Reading only raises the opened level to 1; the
 * other ranges are enforced by Clamp, which the caller runs separately.
 */
#include "progress/progress_record.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/json_reader.h"
#include "progress/nrbf_string.h"
#include "progress/progress_keys.h"
#include "progress/progress_settings.h"

namespace {

using Json = nlohmann::ordered_json;

// Ties a JSON name to the record field it fills, so reading, salvaging, clamping and writing all
// loop over one table.
struct Member {
  const char* key;
  int32_t ProgressRecord::*field;
};

// ToJson writes the members in this order. A member added here is read, salvaged, clamped and
// written without further code, but Initial sets its fields one by one and needs its own line.
constexpr Member kMembers[] = {
    {ProgressKeys::player_coin, &ProgressRecord::playerCoin},
    {ProgressKeys::opened_level, &ProgressRecord::openedLevel},
    {ProgressKeys::single_breaker, &ProgressRecord::singleBreaker},
    {ProgressKeys::row_breaker, &ProgressRecord::rowBreaker},
    {ProgressKeys::column_breaker, &ProgressRecord::columnBreaker},
    {ProgressKeys::rainbow_breaker, &ProgressRecord::rainbowBreaker},
    {ProgressKeys::oven_breaker, &ProgressRecord::ovenBreaker},
    {ProgressKeys::begin_five_moves, &ProgressRecord::beginFiveMoves},
    {ProgressKeys::begin_rainbow, &ProgressRecord::beginRainbow},
    {ProgressKeys::begin_bomb_breaker, &ProgressRecord::beginBombBreaker},
};

// The member's text form parsed as a 32-bit integer: 12 and "12" read, 12.0, true and "x" do not.
bool ReadInt32(const Json& value, int32_t& out) {
  std::string text;
  if (value.is_number_integer()) {
    // Going through text lets from_chars do the range check: 3000000000 is refused instead of
    // wrapping to a negative number.
    text = value.dump();
  } else if (value.is_string()) {
    text = value.get<std::string>();
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    text = begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
    // from_chars accepts a minus sign but no plus sign, so "+5" is read as 5 only because the plus
    // is removed.
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
  } else {
    return false;
  }
  if (text.empty()) return false;
  auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up: "12x" stops at the x and fails, though out already holds 12.
  // Callers must therefore ignore out when the answer is false.
  return error == std::errc() && stop == text.data() + text.size();
}

// A wrong value in a message: short scalars as written, anything else by its kind.
std::string Shown(const Json& value) {
  if (value.is_structured()) return platform::KindOf(value);
  // By default dump throws on invalid UTF-8; replacing the bad bytes keeps a damaged string from
  // turning a message into an exception.
  return platform::Excerpt(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// A level entry's members; false when it has no readable "level_number" (the entry is dropped).
bool ReadLevelEntry(const Json& element, const std::string& where, LevelStatistic& entry,
                    std::vector<std::string>& problems) {
  auto number = element.find(ProgressKeys::level_number);
  if (number == element.end() || !ReadInt32(*number, entry.level_number)) {
    problems.push_back(where + " has no readable \"level_number\"; dropped");
    return false;
  }
  for (auto [key, field] : {std::pair{ProgressKeys::level_score, &LevelStatistic::level_score},
                            std::pair{ProgressKeys::level_star, &LevelStatistic::level_star}}) {
    auto it = element.find(key);
    if (it == element.end() || !ReadInt32(*it, entry.*field)) {
      // A failed read can leave a partial number behind, such as 12 from "12x", so the field is
      // set back to 0.
      entry.*field = 0;
      problems.push_back(where + " has no readable \"" + key + "\"; read as 0");
    }
  }
  return true;
}

// A text that is no longer JSON (a flipped byte, a cut-off end) still gives every member and
// level entry that reads on its own; the rest keeps the fallback.
void SalvageMembers(std::string_view text, ProgressReadResult& result) {
  const auto pieces = platform::SalvageJson(text);
  int members = 0;
  for (const auto& member : kMembers) {
    for (const auto& piece : pieces) {
      int32_t value = 0;
      // The first readable piece with the key wins. A piece with an unreadable value is passed
      // over, so a later one with the same key can still fill the member.
      if (piece.key != member.key || !ReadInt32(piece.value, value)) continue;
      result.record.*member.field = value;
      ++members;
      break;
    }
  }
  std::vector<std::string> ignored;
  for (const auto& piece : pieces) {
    LevelStatistic entry;
    // Level entries are array elements and so have no key of their own; a keyed object is skipped.
    // Their single faults go to a list that is thrown away, because the summary below already
    // reports the damage.
    if (piece.key || !piece.value.is_object() || !ReadLevelEntry(piece.value, "", entry, ignored)) {
      continue;
    }
    result.record.levelStatistics.push_back(entry);
  }
  result.problems.push_back("recovered " + std::to_string(members) + " of " +
                            std::to_string(std::size(kMembers)) + " members and " +
                            std::to_string(result.record.levelStatistics.size()) +
                            " level entries from the damaged text");
}

void ReadMembers(const Json& root, ProgressReadResult& result) {
  ProgressRecord& record = result.record;
  for (const auto& member : kMembers) {
    auto it = root.find(member.key);
    if (it == root.end()) {
      result.problems.push_back(std::string("\"") + member.key + "\" is missing");
      continue;
    }
    int32_t value = 0;
    if (!ReadInt32(*it, value)) {
      result.problems.push_back(std::string("\"") + member.key +
                                "\" is not a 32-bit integer: " + Shown(*it));
      // The field is left alone, so it keeps the fallback's value that the record started with.
      continue;
    }
    record.*member.field = value;
  }

  auto list = root.find(ProgressKeys::level_statistics);
  if (list == root.end()) {
    result.problems.push_back("\"level_statistics\" is missing");
    return;
  }
  if (!list->is_array()) {
    result.problems.push_back("\"level_statistics\" is not an array: " + Shown(*list));
    return;
  }
  // Cleared only once the file is known to hold an array, so a missing or mistyped list leaves the
  // fallback's entries in place. From here on the file's list replaces them, even when it is
  // empty.
  record.levelStatistics.clear();
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& element = (*list)[i];
    const std::string where = "\"level_statistics\"[" + std::to_string(i) + "]";
    if (!element.is_object()) {
      result.problems.push_back(where + " is not an object; dropped");
      continue;
    }
    LevelStatistic entry;
    if (!ReadLevelEntry(element, where, entry, result.problems)) continue;
    record.levelStatistics.push_back(entry);
  }
}

}  // namespace

ProgressRecord ProgressRecord::Initial() {
  const ProgressSettings& settings = ProgressSettings::Instance();
  ProgressRecord record;
  record.playerCoin = settings.initialCoins;
  record.openedLevel = 1;
  record.singleBreaker = settings.initialSingleBreaker;
  record.rowBreaker = settings.initialRowBreaker;
  record.columnBreaker = settings.initialColumnBreaker;
  record.rainbowBreaker = settings.initialRainbowBreaker;
  record.ovenBreaker = settings.initialOvenBreaker;
  record.beginFiveMoves = settings.initialBeginFiveMoves;
  record.beginRainbow = settings.initialBeginRainbow;
  record.beginBombBreaker = settings.initialBeginBombBreaker;
  return record;
}

// Returns one line for each changed value: with lastLevel 40, an opened level of 50 gives
// "opened_level" 50 -> 40. Level numbers are not checked, and an empty result means the record was
// already in range.
std::vector<std::string> ProgressRecord::Clamp(int32_t lastLevel) {
  std::vector<std::string> changed;
  const auto into = [&](const char* what, int32_t& value, int32_t low, int32_t high) {
    // std::clamp is undefined when the upper bound lies below the lower one, so a lastLevel of 0
    // is treated as the range 1 to 1.
    const int32_t clamped = std::clamp(value, low, std::max(low, high));
    if (clamped == value) return;
    changed.push_back(std::string("\"") + what + "\" " + std::to_string(value) + " -> " +
                      std::to_string(clamped));
    value = clamped;
  };
  for (const auto& member : kMembers) {
    const bool opened = member.field == &ProgressRecord::openedLevel;
    const bool coins = member.field == &ProgressRecord::playerCoin;
    into(member.key, this->*member.field, opened ? 1 : 0,
         opened ? lastLevel : (coins ? kMaxCoins : kMaxStock));
  }
  for (auto& entry : levelStatistics) {
    into(ProgressKeys::level_score, entry.level_score, 0, std::numeric_limits<int32_t>::max());
    into(ProgressKeys::level_star, entry.level_star, 0, 3);
  }
  return changed;
}

std::string ProgressRecord::ToJson(int indent) const {
  Json root = Json::object();
  // ordered_json keeps members in the order they are inserted, which makes the file follow the
  // table.
  for (const auto& member : kMembers) root[member.key] = this->*member.field;
  Json list = Json::array();
  for (const auto& entry : levelStatistics) {
    Json item = Json::object();
    item[ProgressKeys::level_number] = entry.level_number;
    item[ProgressKeys::level_score] = entry.level_score;
    item[ProgressKeys::level_star] = entry.level_star;
    list.push_back(std::move(item));
  }
  root[ProgressKeys::level_statistics] = std::move(list);
  return root.dump(indent);
}

std::string ProgressRecord::FileBytesOf(std::string_view json) {
  return EncodeNrbfString(json);
}

ProgressReadResult ReadProgressRecord(std::string_view fileBytes, const ProgressRecord& fallback) {
  ProgressReadResult result;
  // Whatever the steps below cannot read stays as the fallback has it; bytes that yield no text at
  // all return the fallback whole, with the reason in problems.
  result.record = fallback;

  NrbfDecodeResult decoded = DecodeNrbfString(fileBytes);
  if (decoded.ok) {
    result.text = std::move(decoded.text);
    // The decoder can find a string and still report an error, for example a missing end record.
    // The text is used either way, but the result counts as damaged.
    if (!decoded.error.empty()) result.problems.push_back("the file is damaged: " + decoded.error);
  } else {
    // A record edited by hand into plain JSON is still worth reading.
    size_t first = fileBytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    // The search has skipped whitespace and the bytes of a UTF-8 byte order mark, so only an
    // opening brace marks the file as plain JSON.
    if (first != std::string_view::npos && fileBytes[first] == '{') {
      result.text = std::string(fileBytes);
      result.problems.push_back("the file is plain text, not a serialized string");
    } else {
      result.problems.push_back("the file is not a serialized string: " + decoded.error);
    }
  }

  // A decoded but empty string also goes to the parser, so that it is reported as a problem rather
  // than passing for a sound record.
  if (!result.text.empty() || decoded.ok) {
    std::string parseError;
    const auto root = platform::ParseJson<Json>(result.text, parseError);
    if (!root) {
      result.problems.push_back("the text is not JSON (" + parseError + ")");
      // Salvaged entries are appended, so the fallback's list has to go first or the two would
      // mix. The other members keep their fallback values until a piece replaces them.
      result.record.levelStatistics.clear();
      SalvageMembers(result.text, result);
    } else if (!root->is_object()) {
      result.problems.push_back("the JSON text is not an object");
    } else {
      ReadMembers(*root, result);
    }
  }
  // Runs after every path, so a 0 or negative level from the file or from the fallback comes out
  // as 1.
  if (result.record.openedLevel < 1) result.record.openedLevel = 1;
  return result;
}
