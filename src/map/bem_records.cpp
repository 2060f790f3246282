/*
 * Turns parsed JSON replies into typed records, all or nothing. Both readers fetch the list
 * through ResultArray, then check and copy the entries in order. The first bad entry sets error
 * and drops the records gathered so far. An empty list is a valid reply and gives an empty result.
 */
#include "map/bem_records.h"

namespace {

using nlohmann::json;

// The "result" array of a reply, or nothing with the reason.
const json* ResultArray(const json& reply, std::string& error) {
  // The order matters: operator[] on a const object must not be given a missing key, so contains
  // runs first.
  if (!reply.is_object() || !reply.contains("result") || !reply["result"].is_array()) {
    error = "the reply has no \"result\" list";
    return nullptr;
  }
  // Points into reply, so it must not outlive it.
  return &reply["result"];
}

bool Integer(const json& entry, const char* name, int64_t& value, std::string& error) {
  auto found = entry.find(name);
  // A number written as 3.0 is parsed as a float and is refused here.
  if (found == entry.end() || !found->is_number_integer()) {
    error = std::string("a result entry has no whole number \"") + name + "\"";
    return false;
  }
  value = found->get<int64_t>();
  return true;
}

bool Text(const json& entry, const char* name, std::string& value, std::string& error) {
  auto found = entry.find(name);
  if (found == entry.end() || !found->is_string()) {
    error = std::string("a result entry has no text \"") + name + "\"";
    return false;
  }
  value = found->get<std::string>();
  return true;
}

// Guards the narrowing to int: 2147483648 is refused instead of being changed by the cast. Scores
// stay 64-bit and skip this check.
bool InIntRange(int64_t value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}

}  // namespace

std::optional<BEMScoresResponse> BEMScoresResponse::FromJson(const json& reply,
                                                             std::string& error) {
  const json* entries = ResultArray(reply, error);
  if (!entries) return std::nullopt;
  BEMScoresResponse response;
  for (const json& entry : *entries) {
    int64_t level = 0, score = 0, stars = 0;
    // Checked before the members are looked up, so that the reason names the real problem, not a
    // missing member.
    if (!entry.is_object()) {
      error = "a result entry is not an object";
      return std::nullopt;
    }
    if (!Integer(entry, "l", level, error) || !Integer(entry, "s", score, error) ||
        !Integer(entry, "x", stars, error)) {
      return std::nullopt;
    }
    if (!InIntRange(level) || !InIntRange(stars)) {
      error = "a result entry's level or stars is out of range";
      return std::nullopt;
    }
    response.result.push_back({static_cast<int>(level), score, static_cast<int>(stars)});
  }
  return response;
}

std::optional<BEMBestScoreResponse> BEMBestScoreResponse::FromJson(const json& reply,
                                                                   std::string& error) {
  const json* entries = ResultArray(reply, error);
  if (!entries) return std::nullopt;
  BEMBestScoreResponse response;
  for (const json& entry : *entries) {
    BEMBestScore best;
    if (!entry.is_object()) {
      error = "a result entry is not an object";
      return std::nullopt;
    }
    // Stops at the first failure, so error names that member. Empty text passes: an entry without
    // a name must still carry "n" as "".
    if (!Text(entry, "p", best.p, error) || !Text(entry, "f", best.f, error) ||
        !Text(entry, "n", best.n, error) || !Integer(entry, "s", best.s, error)) {
      return std::nullopt;
    }
    response.result.push_back(std::move(best));
  }
  return response;
}
