#pragma once
// The events of an analytics log (one JSON object a line), optionally only those of one name.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace analytics_test {

inline std::vector<nlohmann::json> LoggedEvents(const std::filesystem::path& file,
                                                const std::string& name = {}) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json event = nlohmann::json::parse(line);
    if (name.empty() || event["event"] == name) events.push_back(std::move(event));
  }
  return events;
}

}  // namespace analytics_test
