/*
 * Turns a picture of tokens into the JSON text of a level and keeps that text in a temporary file
 * for as long as an object lives. LevelJson reads the rows cell by cell, gives each distinct tile
 * name an id at its first use, and fills three layers in step, so one index means the same cell in
 * each. TempLevel writes that text when it is built, hands out the path and removes the file when
 * it is destroyed, so it has to outlive every reader of the path.
 */
#pragma once
// Small level files for the auto-player's tests, drawn as pictures of their cells and written to
// a temporary folder. Tokens, separated by spaces (row 0 first):
//   #  no cell   ?  random cookie   b g o p r y  plain cookie   m  marshmallow   $N  collectible
// A trailing * cages the cell's piece.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools_test {

struct LevelPicture {
  std::vector<std::string> rows;
  int moves = 20;
  // Entries past the fourth are not written, and missing ones are written as "0,0".
  std::vector<std::string> targets;  // up to four "kind,amount[,colour]"
  std::string cookies = "1,1,1,1,0,0";
  int star1 = 500, star2 = 1000, star3 = 2000;
  std::map<std::string, std::string> extra = {};  // more properties
};

// "$12" gives "collectible_12"; other tokens are looked up by their first letter alone. An unknown
// letter, or "#", makes at() throw std::out_of_range, so callers handle "#" first.
inline std::string TileName(const std::string& token) {
  static const std::map<char, std::string> colours = {{'b', "blue"},   {'g', "green"},
                                                      {'o', "orange"}, {'p', "purple"},
                                                      {'r', "red"},    {'y', "yellow"}};
  if (token == "?") return "random_item";
  if (token == "m") return "marshmallow";
  if (token[0] == '$') return "collectible_" + token.substr(1);
  return colours.at(token[0]);
}

inline std::string LevelJson(const LevelPicture& level) {
  nlohmann::json tiles = nlohmann::json::object();
  std::map<std::string, int> ids;
  // Ids count from 0 but the layers hold id + 1, because 0 there means nothing. For the row "r #",
  // light_tile gets 0, red 1 and none_tile 2: the tile layer is 1, 3 and the item layer 2, 0.
  auto id = [&](const std::string& name) {
    if (!ids.count(name)) {
      const int next = static_cast<int>(ids.size());
      ids[name] = next;
      tiles[std::to_string(next)] = {{"image", "tiles/" + name + ".svg"}};
    }
    return ids[name] + 1;
  };
  std::vector<int> tileLayer, itemLayer, cageLayer;
  int columns = 0;
  for (const std::string& row : level.rows) {
    std::istringstream in(row);
    std::string token;
    // The count starts again at each row and the last row's count becomes the width, so rows must
    // have equally many tokens.
    columns = 0;
    while (in >> token) {
      ++columns;
      const bool caged = token.size() > 1 && token.back() == '*';
      // The star has to go before the token is compared or named: "r*" is a caged "r".
      if (caged) token.pop_back();
      tileLayer.push_back(id(token == "#" ? "none_tile" : "light_tile"));
      itemLayer.push_back(token == "#" ? 0 : id(TileName(token)));
      cageLayer.push_back(caged ? id("cage_1") : 0);
    }
  }
  nlohmann::json properties = {{"cookies", level.cookies},
                               {"cookies_weight", "10,10,10,10,10,10"},
                               {"moves", level.moves},
                               {"score_1_star", level.star1},
                               {"score_2_star", level.star2},
                               {"score_3_star", level.star3},
                               {"cake", 1},
                               {"target_text", "Test level"}};
  for (int k = 0; k < 4; ++k) {
    properties["target_" + std::to_string(k + 1)] =
        k < static_cast<int>(level.targets.size()) ? level.targets[static_cast<size_t>(k)] : "0,0";
  }
  // These come last, so an entry with the name of a property above replaces it.
  for (const auto& [name, value] : level.extra) properties[name] = value;
  // In the nested lists, name and value pairs become an object; one more pair of braces makes an
  // array around it.
  const nlohmann::json file = {{"width", columns},
                               {"height", level.rows.size()},
                               {"tilesets", {{{"tiles", tiles}}}},
                               {"layers",
                                {{{"name", "tile_layer"}, {"data", tileLayer}},
                                 {{"name", "item_layer"}, {"data", itemLayer}},
                                 {{"name", "cage_layer"}, {"data", cageLayer}}}},
                               {"properties", properties}};
  return file.dump();
}

// The level written to a file of its own in the temporary folder, removed again at the end.
class TempLevel {
 public:
  // The process id keeps test programs running side by side apart. Within one process the name
  // must be unique, or two levels share a file and the first destroyed removes it for both.
  TempLevel(const std::string& name, const LevelPicture& level)
      : path_(std::filesystem::temp_directory_path() /
              ("sugarfall-tools-" + std::to_string(::getpid()) + "-" + name + ".json")) {
    // The unnamed stream is closed at the end of this statement, so the file is complete once the
    // constructor returns.
    std::ofstream(path_) << LevelJson(level);
  }
  ~TempLevel() {
    std::error_code ignored;
    // With the error code a failed removal does not throw, which in a destructor would end the
    // program.
    std::filesystem::remove(path_, ignored);
  }
  // A copy would remove the same file a second time, while the other object still hands out its
  // path.
  TempLevel(const TempLevel&) = delete;
  TempLevel& operator=(const TempLevel&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace tools_test
