#pragma once
// The scores server's reply records. Each reader accepts exactly the record's shape: an object
// whose "result" is an array of entries with the named members of the right types (members not
// named are passed over). Anything else is refused with the reason, and nothing is used.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct BEMScore {
  int l = 0;      // level
  int64_t s = 0;  // score
  int x = 0;      // stars
};

struct BEMScoresResponse {
  std::vector<BEMScore> result;
  static std::optional<BEMScoresResponse> FromJson(const nlohmann::json& reply, std::string& error);
};

struct BEMBestScore {
  std::string p;  // player id
  std::string f;  // Facebook id
  std::string n;  // name
  int64_t s = 0;  // score
  int64_t Score() const { return s; }
};

struct BEMBestScoreResponse {
  std::vector<BEMBestScore> result;
  static std::optional<BEMBestScoreResponse> FromJson(const nlohmann::json& reply,
                                                      std::string& error);
};
