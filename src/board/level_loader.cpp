// Index of this file:
//   Reading the file's values       Quote, AsText, ParseInt, IntegerOf, IntegerList, MarkerList
//   Tile, waffle, cage, item names  TileName, TileKind ... ItemKind
//   The map editor's layouts        TilesetImages, Properties, PropertyReader
//   Grid and layers                 Dimension, ReadLayers
//   Colours and targets             CanRefill, ReadColours, ReadTargets
//   Boards that cannot start        RefuseUnplayableBoard, RefuseFixedLines
//   ParseLevel                      the whole file into a LevelDescription
//   [SECTION] LevelLoader           loading (last parse reused), Commit, the cell codes, random
//                                   draws by weight, stars, targets, files beyond the last level

#include "board/level_loader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "framework/localization/localization_manager.h"
#include "platform/app.h"
#include "platform/atomic_file.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/single_instance.h"

using Json = nlohmann::json;

namespace {

// A fault in the file being read; becomes "<source>: <what>".
struct Invalid {
  // The text says what is wrong but not in which file; ParseLevel and StarsForScore catch it and
  // put the source or path in front.
  std::string what;
};

// Highest weight one entry may have, itself allowed. Six colours at this weight total 6000000, far
// below the int limit that WeightedDraw checks before it draws.
constexpr int kMaxWeight = 1000000;
constexpr int kMinDrawableColours = 3;
// Piece targets above this cannot be met in any allowed level; score targets are points.
constexpr int kMaxPieceTarget = 10000;
constexpr int kMaxScoreTarget = 100000000;

// Neither escapes nor shortens, so it is applied to names the code already knows, such as
// properties and the four layers; text taken from the file goes through Shown.
std::string Quote(const std::string& name) {
  return "\"" + name + "\"";
}

// File text echoed in a message, quoted and cut short.
std::string Shown(const std::string& text) {
  return Quote(platform::Excerpt(text));
}

// Values may be written as JSON numbers or as text; both are read as text, like the file's own
// tool does. Any other kind is refused by its kind, never printed (it may be huge).
std::string AsText(const Json& value, const std::string& what) {
  if (value.is_string()) return value.get<std::string>();
  // nlohmann stores a number written with a fraction or an exponent as floating point, so 3.0
  // falls through to the refusal although its value is whole. Text is returned untouched, spaces
  // included, and left for ParseInt to judge.
  if (value.is_number_integer()) return value.dump();
  throw Invalid{what + " is " + platform::KindOf(value) + ", not text or a whole number"};
}

// Reads an optional sign and decimal digits, ignoring white space around them. Empty text, a lone
// sign, any other character and values outside 32 bits give no value: " -12 " is -12, while "1 2"
// and "3.5" are refused.
std::optional<int32_t> ParseInt(std::string_view text) {
  // Takes unsigned char because std::isspace is undefined for negative values, which bytes of
  // UTF-8 text have where char is signed.
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  size_t at = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    at = 1;
  }
  if (at == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; at < text.size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
    value = value * 10 + (text[at] - '0');
    // The limit is one above the largest int32 so that the digits of -2147483648 get through
    // before the sign is applied. Stopping here also keeps the 64-bit value from overflowing,
    // however many digits follow.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // Catches the one value the loop lets through too far: 2147483648 without a minus sign.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

// The parameter what names the value in the message, so callers pass a phrase that can start a
// sentence, such as a property or a cell position.
int IntegerOf(const Json& value, const std::string& what) {
  const std::string text = AsText(value, what);
  auto parsed = ParseInt(text);
  if (!parsed) throw Invalid{what + " is not an integer (" + Shown(text) + ")"};
  return *parsed;
}

// The result has at least one part: empty text gives one empty part, "1,,2" gives three and "1,"
// gives two. ReadTargets relies on this to tell an unused target by its part count.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    // Without a further comma the length computed here is huge, and substr cuts it at the end of
    // the text, so the last part needs no separate case.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// Empty text counts as blank too.
bool Blank(const std::string& text) {
  for (unsigned char c : text) {
    if (!std::isspace(c)) return false;
  }
  return true;
}

// Every entry must be an integer.
std::vector<int> IntegerList(const std::string& text, const std::string& what) {
  std::vector<int> values;
  const auto parts = Split(text);
  // Flags and weights are paired by position, so an empty entry is refused here; skipping it would
  // shift each later weight to another colour. For the same reason blank text is an error, not an
  // empty list. Messages count entries from 1.
  for (size_t k = 0; k < parts.size(); ++k) {
    auto parsed = ParseInt(parts[k]);
    if (!parsed) {
      throw Invalid{what + " entry " + std::to_string(k + 1) + " is not an integer (" +
                    Shown(parts[k]) + ")"};
    }
    values.push_back(*parsed);
  }
  return values;
}

// Empty entries are skipped.
std::vector<int> MarkerList(const std::string& text, const std::string& what) {
  std::vector<int> values;
  for (const std::string& part : Split(text)) {
    // Blank text therefore yields an empty list, which is why the marker properties may be present
    // but empty.
    if (Blank(part)) continue;
    auto parsed = ParseInt(part);
    if (!parsed) throw Invalid{what + " entry " + Shown(part) + " is not an integer"};
    values.push_back(*parsed);
  }
  return values;
}

// The tile's name: the image path after its last "/" and before the first "." of that part.
std::string TileName(const std::string& image) {
  // A backslash ends the folder part as well, for maps saved with Windows paths. The name stops at
  // its first dot, so "../items/waffle_1.big.png" becomes "waffle_1".
  const size_t slash = image.find_last_of("/\\");
  std::string name = slash == std::string::npos ? image : image.substr(slash + 1);
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

// Matching is exact and an unknown name is no error: the cell becomes NONE, which neither holds
// pieces nor lets them through in CanRefill.
TILE_TYPE TileKind(const std::string& name) {
  if (name == "pass_through_tile") return TILE_TYPE::PASS_THROUGH;
  if (name == "light_tile") return TILE_TYPE::LIGHT_TILE;
  if (name == "dark_tile") return TILE_TYPE::DARD_TILE;
  return TILE_TYPE::NONE;  // "none_tile" and names of other layers
}

WAFFLE_TYPE WaffleKind(const std::string& name) {
  if (name == "waffle_1") return WAFFLE_TYPE::WAFFLE_1;
  if (name == "waffle_2") return WAFFLE_TYPE::WAFFLE_2;
  if (name == "waffle_3") return WAFFLE_TYPE::WAFFLE_3;
  return WAFFLE_TYPE::NONE;
}

CAGE_TYPE CageKind(const std::string& name) {
  return name == "cage_1" ? CAGE_TYPE::CAGE_1 : CAGE_TYPE::NONE;
}

// Turns a tile name into a piece kind by exact comparison, fixed names first, then the names built
// for each colour, then the numbered collectibles. Names that belong to the other layers end as
// NONE.
ITEM_TYPE ItemKind(const std::string& name) {
  if (name == "random_item") return ITEM_TYPE::COOKIE_RAMDOM;
  if (name == "rainbow") return ITEM_TYPE::COOKIE_RAINBOW;
  if (name == "marshmallow") return ITEM_TYPE::MARSHMALLOW;
  if (name == "generic_gingerbread") return ITEM_TYPE::GINGERBREAD_RANDOM;
  if (name == "generic_rock_candy") return ITEM_TYPE::ROCK_CANDY_RANDOM;
  for (int c = 1; c <= kinds::kMaxCookies; ++c) {
    const std::string word(kinds::ColorWord(c));
    if (name == word) return kinds::Cookie(c);
    if (name == word + "_column_breaker") return kinds::ColumnBreaker(c);
    if (name == word + "_row_breaker") return kinds::RowBreaker(c);
    if (name == word + "_bomb_breaker") return kinds::BombBreaker(c);
    if (name == word + "_x_breaker") return kinds::XBreaker(c);
    if (name == word + "_gingerbread") return kinds::Gingerbread(c);
    if (name == word + "_rock_candy") return kinds::RockCandy(c);
    // Chocolates are numbered, not coloured; they share this loop, so the numbers tried are 1 to
    // kMaxCookies.
    if (name == "chocolate_" + std::to_string(c)) return kinds::Chocolate(c);
  }
  for (int n = 1; n <= kinds::kMaxCollectibles; ++n) {
    if (name == "collectible_" + std::to_string(n)) return kinds::Collectible(n);
  }
  return ITEM_TYPE::NONE;
}

// The tileset's tiles as id -> image, from either layout the map editor writes: an object keyed
// by id, or (newer editors) a list of {"id", "image"}.
std::vector<std::pair<std::string, std::string>> TilesetImages(const Json& tileset) {
  // ParseLevel passes the first tileset of the map; the ids returned here are what ReadLayers
  // looks up for each cell.
  if (!tileset.is_object()) throw Invalid{"\"tilesets\"[0] is not an object"};
  auto tiles = tileset.find("tiles");
  if (tiles == tileset.end()) {
    // Tiled writes just a reference for an external tileset, with "source" in place of the tiles,
    // so this case gets a message that tells the level author what to do.
    if (tileset.contains("source")) {
      throw Invalid{
          "the tileset is an external file; embed it in the level (Tiled: Map > "
          "Embed Tileset)"};
    }
    throw Invalid{"\"tilesets\"[0] has no \"tiles\""};
  }
  // ReadLayers finds a tile by subtracting 1 from the cell's value, which is right only when the
  // tileset's numbering starts at 1. A tileset without "firstgid" is accepted.
  if (auto first = tileset.find("firstgid");
      first != tileset.end() && IntegerOf(*first, "\"firstgid\"") != 1) {
    throw Invalid{"\"firstgid\" of the tileset must be 1"};
  }
  std::vector<std::pair<std::string, std::string>> images;
  // The id is needed just for the message. The image must be text because TileName derives the
  // tile's meaning from it.
  const auto image = [](const Json& tile, const std::string& id) {
    auto found = tile.is_object() ? tile.find("image") : tile.end();
    if (!tile.is_object() || found == tile.end() || !found->is_string()) {
      throw Invalid{"tile " + platform::Excerpt(id) + " of the tileset has no \"image\""};
    }
    return found->get<std::string>();
  };
  if (tiles->is_object()) {
    for (const auto& [id, tile] : tiles->items()) {
      auto number = ParseInt(id);
      if (!number || *number < 0)
        throw Invalid{"tileset tile id " + Shown(id) + " is not a number"};
      // The id is written back from its number so that it matches the keys ReadLayers builds: "07"
      // and "+7" are both stored as "7".
      images.emplace_back(std::to_string(*number), image(tile, id));
    }
  } else if (tiles->is_array()) {
    for (const Json& tile : *tiles) {
      if (!tile.is_object() || !tile.contains("id")) {
        throw Invalid{"a tile of the tileset has no \"id\""};
      }
      const int id = IntegerOf(tile["id"], "tileset tile \"id\"");
      images.emplace_back(std::to_string(id), image(tile, std::to_string(id)));
    }
  } else {
    throw Invalid{"\"tiles\" of the tileset is neither an object nor a list"};
  }
  return images;
}

// The level's properties as name -> value, from either layout: a flat object, or (newer
// editors) a list of {"name", "type", "value"}. The values stay in the parsed file.
std::map<std::string, const Json*> Properties(const Json& root) {
  auto found = root.find("properties");
  if (found == root.end()) throw Invalid{"\"properties\" is missing"};
  // The pointers lead into root, so root must outlive the map and stay unchanged. When a list
  // names the same property twice, the later entry replaces the earlier one.
  std::map<std::string, const Json*> properties;
  if (found->is_object()) {
    for (const auto& [name, value] : found->items()) properties[name] = &value;
  } else if (found->is_array()) {
    for (const Json& entry : *found) {
      // The order of the tests matters: operator[] on a const object requires the key to exist, so
      // contains must be asked before entry["name"] is looked at.
      if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
          !entry.contains("value")) {
        throw Invalid{"an entry of \"properties\" has no \"name\" and \"value\""};
      }
      properties[entry["name"].get<std::string>()] = &entry["value"];
    }
  } else {
    throw Invalid{"\"properties\" is neither an object nor a list"};
  }
  return properties;
}

// Typed access to the level's properties. A missing or malformed one throws Invalid with the
// property's name, so the readers below can state what they need without checking each result;
// optional properties are asked for with Has or HasValue first.
class PropertyReader {
 public:
  explicit PropertyReader(std::map<std::string, const Json*> properties)
      : properties_(std::move(properties)) {}

  // True for a property with empty text as well. That is enough before MarkerList, which accepts
  // blank text, but not before Integer, which refuses it; those callers ask HasValue.
  bool Has(const std::string& name) const { return properties_.count(name) > 0; }
  // Present and not empty text.
  bool HasValue(const std::string& name) const { return Has(name) && !Blank(Text(name)); }
  std::string Text(const std::string& name) const {
    return AsText(Required(name), "property " + Quote(name));
  }
  // Accepts 20 and "20" alike, because the value passes through AsText.
  int Integer(const std::string& name) const {
    return IntegerOf(Required(name), "property " + Quote(name));
  }

 private:
  // The reference points into the parsed document, not into this reader.
  const Json& Required(const std::string& name) const {
    auto found = properties_.find(name);
    if (found == properties_.end()) throw Invalid{"property " + Quote(name) + " is missing"};
    return *found->second;
  }
  std::map<std::string, const Json*> properties_;
};

// Reads a side of the grid, from 1 to kMaxLevelSide inclusive. The lower bound also protects the
// divisions by level.column in ReadLayers.
int Dimension(const Json& root, const char* name) {
  auto found = root.find(name);
  if (found == root.end()) throw Invalid{Quote(name) + " is missing"};
  const int value = IntegerOf(*found, Quote(name));
  if (value < 1 || value > kMaxLevelSide) {
    throw Invalid{Quote(name) + " must be between 1 and " + std::to_string(kMaxLevelSide)};
  }
  return value;
}

// Fills the four cell lists of level, row by row, so the cell at row i and column j has index j +
// i * column. Needs level.row and level.column set, and names keyed by tile id counted from 0.
// After a throw the lists may be half filled; ParseLevel then drops the whole description.
void ReadLayers(const Json& root, const std::map<std::string, std::string>& names,
                LevelDescription& level) {
  auto layers = root.find("layers");
  if (layers == root.end() || !layers->is_array()) throw Invalid{"\"layers\" is missing"};
  const size_t cells = static_cast<size_t>(level.row) * static_cast<size_t>(level.column);
  std::map<std::string, bool> seen;
  for (const Json& layer : *layers) {
    // Other layers, such as notes or object layers the author added, are passed over without a
    // check of their content.
    if (!layer.is_object() || !layer.contains("name") || !layer["name"].is_string()) continue;
    const std::string name = layer["name"].get<std::string>();
    if (name != "tile_layer" && name != "waffle_layer" && name != "item_layer" &&
        name != "cage_layer") {
      continue;
    }
    // Cells are appended, so a second layer of the same name would double the list and break the
    // index rule.
    if (seen[name]) throw Invalid{"layer " + Quote(name) + " appears twice"};
    seen[name] = true;
    auto data = layer.find("data");
    // Tiled stores base64 layers as one string, which fails the list test; hence the advice in the
    // message.
    if (data == layer.end() || !data->is_array()) {
      throw Invalid{"layer " + Quote(name) +
                    " has no \"data\" list (save the map with the CSV layer format)"};
    }
    // Later code indexes these lists by row and column without further checks, so each must have
    // exactly one entry per cell.
    if (data->size() != cells) {
      throw Invalid{"layer " + Quote(name) + " has " + std::to_string(data->size()) +
                    " entries, the " + std::to_string(level.row) + " x " +
                    std::to_string(level.column) + " grid needs " + std::to_string(cells)};
    }
    for (size_t k = 0; k < cells; ++k) {
      // Position for messages, counted from 0: with 9 columns, k = 11 is row 1, column 2.
      const std::string where = "layer " + Quote(name) + " at row " +
                                std::to_string(k / level.column) + ", column " +
                                std::to_string(k % level.column);
      const int value = IntegerOf((*data)[k], where);
      std::string tileName;
      if (value != 0) {
        // Cell values are tile ids plus 1, with 0 for an empty cell, so 5 means tile id 4. The
        // value is widened first because the smallest int minus 1 does not fit in an int.
        auto found = names.find(std::to_string(static_cast<int64_t>(value) - 1));
        if (value < 0 || found == names.end()) {
          throw Invalid{where + ": tile id " + std::to_string(static_cast<int64_t>(value) - 1) +
                        " is not in the tileset"};
        }
        tileName = found->second;
      }
      // An empty cell still has an empty tileName here; each mapping turns it into NONE, so the
      // list gets its entry and stays aligned with the grid.
      if (name == "tile_layer") level.tileLayerData.push_back(TileKind(tileName));
      if (name == "waffle_layer") level.waffleLayerData.push_back(WaffleKind(tileName));
      if (name == "item_layer") level.itemLayerData.push_back(ItemKind(tileName));
      if (name == "cage_layer") level.cageLayerData.push_back(CageKind(tileName));
    }
  }
  // These two layers have no sensible default: without them there would be no cells to play on and
  // no pieces to place.
  if (!seen["tile_layer"]) throw Invalid{"layer \"tile_layer\" is missing"};
  if (!seen["item_layer"]) throw Invalid{"layer \"item_layer\" is missing"};
  // Levels without waffles or cages may leave those layers out.
  if (!seen["waffle_layer"]) level.waffleLayerData.assign(cells, WAFFLE_TYPE::NONE);
  if (!seen["cage_layer"]) level.cageLayerData.assign(cells, CAGE_TYPE::NONE);
}

bool Playable(TILE_TYPE tile) {
  return tile == TILE_TYPE::LIGHT_TILE || tile == TILE_TYPE::DARD_TILE;
}

// New pieces enter a column through its top: a playable cell there, or below pass-through cells.
bool CanRefill(const LevelDescription& level) {
  // Walks each column down from the top. Pass-through, pass-through, light tile can refill; a NONE
  // cell above the first playable one ends the walk for that column. One column that refills is
  // enough.
  for (int j = 0; j < level.column; ++j) {
    for (int i = 0; i < level.row; ++i) {
      const TILE_TYPE tile = level.tileLayerData[static_cast<size_t>(j + i * level.column)];
      if (Playable(tile)) return true;
      if (tile != TILE_TYPE::PASS_THROUGH) break;
    }
  }
  return false;
}

// Fills usingCookies, usingColors and cookieWeight in step, so that index k means the same colour
// in each; RandomCookie depends on that pairing. The gingerbread lists follow the same scheme.
void ReadColours(const PropertyReader& properties, LevelDescription& level) {
  const auto flags = IntegerList(properties.Text("cookies"), "property \"cookies\"");
  const auto weights =
      IntegerList(properties.Text("cookies_weight"), "property \"cookies_weight\"");
  // Surplus weights are accepted and ignored; too few would make weights[k] read past the end in
  // the loop below.
  if (weights.size() < flags.size()) {
    throw Invalid{"property \"cookies_weight\" has " + std::to_string(weights.size()) +
                  " entries, fewer than the " + std::to_string(flags.size()) + " of \"cookies\""};
  }
  for (size_t k = 0; k < flags.size(); ++k) {
    // Tested before the flag, so an excessive weight is refused even for a colour that is not in
    // play.
    if (weights[k] > kMaxWeight) {
      throw Invalid{"property \"cookies_weight\" entry " + std::to_string(k + 1) + " is above " +
                    std::to_string(kMaxWeight)};
    }
    if (flags[k] != 1) continue;
    // The position decides the colour: flags "1,0,1" with weights "10,20,30" put colours 1 and 3
    // in play with weights 10 and 30. Positions after the sixth add a weight but no colour; they
    // come last, so the earlier pairs stay aligned and the loops over both lists stop at the
    // shorter one.
    if (k <= 5) {
      level.usingCookies.push_back(kinds::Cookie(static_cast<int>(k) + 1));
      level.usingColors.push_back(static_cast<int>(k) + 1);
    }
    level.cookieWeight.push_back(weights[k]);
  }
  // Counts what WeightedDraw could return. A colour in play with weight 0 or less is never drawn,
  // so it does not help the board settle.
  int drawable = 0;
  for (size_t k = 0; k < level.usingCookies.size() && k < level.cookieWeight.size(); ++k) {
    if (level.cookieWeight[k] > 0) ++drawable;
  }
  if (drawable == 0) {
    throw Invalid{
        "no cookie colour can be drawn: \"cookies\" puts no colour in play or every "
        "weight of the colours in play is 0"};
  }
  // With one or two colours every refill makes new lines, so the first swap never settles.
  if (drawable < kMinDrawableColours && CanRefill(level)) {
    throw Invalid{"only " + std::to_string(drawable) +
                  " cookie colour(s) can be drawn (\"cookies\" and \"cookies_weight\"); a board "
                  "that refills from the top needs at least " +
                  std::to_string(kMinDrawableColours) + " to settle"};
  }

  // Blank text means a level without gingerbread. A set list needs its weight property to exist,
  // but if that one is blank both lists stay empty and RandomGingerbread returns NONE.
  if (properties.HasValue("gingerbread")) {
    if (!properties.Has("gingerbread_weight")) {
      throw Invalid{"property \"gingerbread\" is set but \"gingerbread_weight\" is missing"};
    }
    if (properties.HasValue("gingerbread_weight")) {
      const auto gFlags = IntegerList(properties.Text("gingerbread"), "property \"gingerbread\"");
      const auto gWeights =
          IntegerList(properties.Text("gingerbread_weight"), "property \"gingerbread_weight\"");
      if (gWeights.size() < gFlags.size()) {
        throw Invalid{"property \"gingerbread_weight\" has fewer entries than \"gingerbread\""};
      }
      for (size_t k = 0; k < gFlags.size(); ++k) {
        if (gWeights[k] > kMaxWeight) {
          throw Invalid{"property \"gingerbread_weight\" entry " + std::to_string(k + 1) +
                        " is above " + std::to_string(kMaxWeight)};
        }
        // Same pairing by position as for the cookies: the third flag stands for the gingerbread
        // of colour 3.
        if (gFlags[k] != 1) continue;
        if (k <= 5) level.usingGingerbreads.push_back(kinds::Gingerbread(static_cast<int>(k) + 1));
        level.gingerbreadWeight.push_back(gWeights[k]);
      }
    }
  }
  if (properties.HasValue("gingerbread_max_on_board")) {
    level.maxGingerbread = properties.Integer("gingerbread_max_on_board");
  }
  if (properties.Has("gingerbread_generate_marker")) {
    level.gingerbreadMarkers = MarkerList(properties.Text("gingerbread_generate_marker"),
                                          "property \"gingerbread_generate_marker\"");
  }
}

// Reads "target_1" to "target_4", each as "kind,amount" or "kind,amount,colour", into slots 0 to
// 3. The four properties must exist, even when a level has fewer targets.
void ReadTargets(const PropertyReader& properties, LevelDescription& level) {
  for (int k = 0; k < 4; ++k) {
    const std::string name = "target_" + std::to_string(k + 1);
    const auto parts = Split(properties.Text(name));
    // Text without a comma, such as "" or "0", marks an unused target and leaves the slot as the
    // new description had it.
    if (parts.size() <= 1) continue;
    const auto part = [&](size_t at, const char* what) {
      auto parsed = ParseInt(parts[at]);
      if (!parsed) {
        throw Invalid{"property " + Quote(name) + ": the " + what + " is not an integer (" +
                      Shown(parts[at]) + ")"};
      }
      return *parsed;
    };
    const int kind = part(0, "target kind");
    level.targetType[k] = LevelLoader::DataToTargetType(kind);
    // DataToTargetType returns NONE both for 0 and for an unknown number, so the number itself is
    // tested to let 0 pass as "no target" and refuse the rest.
    if (kind != 0 && level.targetType[k] == TARGET_TYPE::NONE) {
      throw Invalid{"property " + Quote(name) + ": the target kind " + std::to_string(kind) +
                    " is not one of 0 to 13"};
    }
    level.targetAmount[k] = part(1, "amount");
    if (parts.size() == 3) level.targetColor[k] = part(2, "colour");
    // Even with kind 0 the amount had to be an integer, but its range does not matter.
    if (level.targetType[k] == TARGET_TYPE::NONE) continue;
    const int most = level.targetType[k] == TARGET_TYPE::SCORE ? kMaxScoreTarget : kMaxPieceTarget;
    if (level.targetAmount[k] < 0 || level.targetAmount[k] > most) {
      throw Invalid{"property " + Quote(name) + ": the amount must be between 0 and " +
                    std::to_string(most)};
    }
    // The highest colour allowed for this kind of target. Only cookie and collectible targets are
    // told apart by colour; 0 switches the check off for the others.
    const int colours = level.targetType[k] == TARGET_TYPE::COOKIE        ? kinds::kMaxCookies
                        : level.targetType[k] == TARGET_TYPE::COLLECTIBLE ? kinds::kMaxCollectibles
                                                                          : 0;
    if (colours > 0 && (level.targetColor[k] < 1 || level.targetColor[k] > colours)) {
      throw Invalid{"property " + Quote(name) + ": the colour must be between 1 and " +
                    std::to_string(colours)};
    }
  }
}

// No line can ever be made without three playable cells side by side.
void RefuseUnplayableBoard(const LevelDescription& level) {
  // Does no bounds check; the callers below test the row or column limit first and rely on && to
  // stop there.
  const auto playable = [&](int i, int j) {
    return Playable(level.tileLayerData[static_cast<size_t>(j + i * level.column)]);
  };
  bool any = false;
  for (int i = 0; i < level.row; ++i) {
    for (int j = 0; j < level.column; ++j) {
      if (!playable(i, j)) continue;
      any = true;
      // Looking right and down is enough, because a run of three is found from its leftmost or
      // topmost cell. With 5 columns, j = 2 is the last start that fits, as 2 + 2 < 5.
      const bool row = j + 2 < level.column && playable(i, j + 1) && playable(i, j + 2);
      const bool column = i + 2 < level.row && playable(i + 1, j) && playable(i + 2, j);
      // One possible line is sufficient, so the search ends at the first.
      if (row || column) return;
    }
  }
  throw Invalid{any ? std::string("\"tile_layer\" has no three playable cells in a row or column, "
                                  "so no line can ever be made")
                    : std::string("\"tile_layer\" has no playable cells")};
}

// A colour fixed by the file (not drawn), or 0 when the piece is random or does not match.
int FixedColor(ITEM_TYPE type) {
  // Gingerbread carries a colour like the cookie family does, so a run that mixes the two counts
  // as one line in RefuseFixedLines.
  if (kinds::IsCookieFamily(type) || kinds::IsGingerbread(type)) return kinds::ColorOf(type);
  return 0;
}

// Recolouring only touches random cookies, so a line made of fixed pieces can never be removed
// and the board could not start.
void RefuseFixedLines(const LevelDescription& level) {
  const auto colorAt = [&](int i, int j) {
    const size_t order = static_cast<size_t>(j + i * level.column);
    // A piece on a cell that is not playable counts as no colour, so it cannot complete a line.
    if (!Playable(level.tileLayerData[order])) return 0;
    return FixedColor(level.itemLayerData[order]);
  };
  for (int i = 0; i < level.row; ++i) {
    for (int j = 0; j < level.column; ++j) {
      const int c = colorAt(i, j);
      // Without this test three neighbouring cells of colour 0, for instance three random cookies,
      // would compare equal and be refused as a line.
      if (c == 0) continue;
      const bool row = j + 2 < level.column && colorAt(i, j + 1) == c && colorAt(i, j + 2) == c;
      const bool column = i + 2 < level.row && colorAt(i + 1, j) == c && colorAt(i + 2, j) == c;
      if (row || column) {
        // One line is reported at a time, the first in reading order; a level with several shows
        // the next after this one is corrected.
        throw Invalid{"pieces placed by the file form a line of three " +
                      std::string(kinds::ColorWord(c)) + " starting at row " + std::to_string(i) +
                      ", column " + std::to_string(j) + " (" +
                      (row ? "in the row" : "in the column") +
                      "); only random cookies can be recoloured, so the level could never start"};
      }
    }
  }
}

}  // namespace

// Turns the text of a level file into a checked description. On failure it returns nothing and
// sets error to the source and the first fault found. The map names, from tile id to tile name, is
// both input and output: it changes only when the whole file was accepted.
std::optional<LevelDescription> ParseLevel(const std::string& text, const std::string& source,
                                           std::map<std::string, std::string>& names,
                                           std::string& error) {
  std::string parseError;
  const auto parsed = platform::ParseJson(text, parseError);
  if (!parsed) {
    error = source + ": " + parseError;
    return std::nullopt;
  }
  const Json& root = *parsed;
  try {
    if (!root.is_object()) throw Invalid{"the top level is not an object"};
    LevelDescription level;
    // The size comes first because ReadLayers compares the length of each layer with row times
    // column.
    level.column = Dimension(root, "width");
    level.row = Dimension(root, "height");

    auto tilesets = root.find("tilesets");
    if (tilesets == root.end() || !tilesets->is_array() || tilesets->empty()) {
      throw Invalid{"\"tilesets\" is missing or empty"};
    }
    // Starts from the names learned in earlier loads and works on a copy, so a file refused
    // further down leaves the caller's map as it was.
    std::map<std::string, std::string> known = names;
    for (const auto& [id, image] : TilesetImages((*tilesets)[0])) {
      known.emplace(id, TileName(image));  // the first name seen for an id stays
    }
    ReadLayers(root, known, level);

    const PropertyReader properties(Properties(root));
    ReadColours(properties, level);
    // Must lie between 1 and kMaxLevelMoves; both ends are allowed.
    level.moves = properties.Integer("moves");
    if (level.moves < 1 || level.moves > kMaxLevelMoves) {
      throw Invalid{"property \"moves\" must be between 1 and " + std::to_string(kMaxLevelMoves)};
    }
    ReadTargets(properties, level);
    level.score1Star = properties.Integer("score_1_star");
    level.score2Star = properties.Integer("score_2_star");
    level.score3Star = properties.Integer("score_3_star");
    level.cake = properties.Integer("cake");
    // Stored in its rewritten form, which is the form ShownTargetText uses to build the
    // localization key.
    level.targetText = LevelLoader::RewriteCaption(properties.Text("target_text"));
    if (properties.Has("collectible_collect_marker")) {
      level.collectibleCollectColumnMarkers = MarkerList(
          properties.Text("collectible_collect_marker"), "property \"collectible_collect_marker\"");
    }
    if (properties.Has("collectible_collect_node_marker")) {
      level.collectibleCollectNodeMarkers =
          MarkerList(properties.Text("collectible_collect_node_marker"),
                     "property \"collectible_collect_node_marker\"");
    }
    if (properties.Has("collectible_generate_marker")) {
      level.collectibleGenerateMarkers = MarkerList(properties.Text("collectible_generate_marker"),
                                                    "property \"collectible_generate_marker\"");
    }
    if (properties.HasValue("collectible_max_on_board")) {
      level.collectibleMaxOnBoard = properties.Integer("collectible_max_on_board");
    }
    if (properties.HasValue("marshmallow_more_than_target")) {
      level.marshmallowMoreThanTarget = properties.Integer("marshmallow_more_than_target");
    }
    RefuseUnplayableBoard(level);
    RefuseFixedLines(level);
    // Comes after the last check that can throw, so accepting the names and returning the level
    // happen together.
    names = std::move(known);
    return level;
  } catch (const Invalid& invalid) {
    error = source + ": " + invalid.what;
    return std::nullopt;
  }
}

// [SECTION] LevelLoader

LevelLoader* LevelLoader::instance() {
  return platform::SingleInstance<LevelLoader>::Get();
}

void LevelLoader::Awake() {
  platform::SingleInstance<LevelLoader>::Claim(this, /*keepAcrossScenes=*/true);
}

// Remembers whether a level was loaded and its size. Each load entry point creates one as its
// first step, so the comparison in the destructor runs on every way out, early failures included.
LevelLoader::SizeNotice::SizeNotice(const LevelLoader& loader)
    : loader_(loader), had_(loader.HasLevelData()), column_(loader.column), row_(loader.row) {}

LevelLoader::SizeNotice::~SizeNotice() {
  // A reload with the same grid size raises no view change. A failed load does not either, since
  // the size is written in Commit, which runs after a successful parse.
  if (loader_.HasLevelData() == had_ && loader_.column == column_ && loader_.row == row_) return;
  if (platform::App::HasCurrent()) platform::App::Current().world().RunViewChanged();
}

void LevelLoader::OnDestroy() {
  platform::SingleInstance<LevelLoader>::Release(this);
}

// Loads the number already in level, or kDebugLevel when debug is set; that number then stays in
// level. On failure it returns false with the reason in loadError_.
bool LevelLoader::LoadLevel(bool debug) {
  const SizeNotice notice(*this);
  if (debug) level = kDebugLevel;
  const std::string path = "Levels/" + std::to_string(level);
  auto text = platform::Resources::LoadText(path);
  if (!text) {
    platform::Log::Error("Can not load level data");
    loadError_ = path + ": Can not load level data (no such level file)";
    return false;
  }
  return LoadText(*text, path, level);
}

// Reads a file at a path of the caller's choice. The number is taken into level before the read,
// so it is set even when the file cannot be read.
bool LevelLoader::LoadLevelFile(const std::string& path, int number) {
  const SizeNotice notice(*this);
  level = number;
  auto text = platform::ReadFile(path);
  if (!text) {
    platform::Log::Error("Can not load level data");
    loadError_ = path + ": Can not load level data (the file cannot be read)";
    return false;
  }
  return LoadText(*text, path, number);
}

namespace {

// The last level read in this process: the auto-player loads the same text into a fresh loader for
// every game. Reused only for the very same text, source and known tile names.
struct ParsedLevel {
  // Text, source and namesBefore are the key. The names belong to it because a name known before
  // the parse wins over the file's own, so the same text can give other tiles. namesAfter lets a
  // reuse leave the loader's map as a real parse would.
  std::string text, source;
  std::map<std::string, std::string> namesBefore, namesAfter;
  LevelDescription description;
};

std::optional<LevelDescription> ParseLevelOnce(const std::string& text, const std::string& source,
                                               std::map<std::string, std::string>& names,
                                               std::string& error) {
  // One entry shared by the loaders of the process. It is read and replaced without a lock, so
  // levels must not be loaded on two threads at once.
  static std::optional<ParsedLevel> last;
  if (last && last->text == text && last->source == source && last->namesBefore == names) {
    names = last->namesAfter;
    return last->description;
  }
  // ParseLevel replaces names on success, so the key's copy has to be taken before the call.
  std::map<std::string, std::string> before = names;
  auto description = ParseLevel(text, source, names, error);
  // A refused text is not kept: it is parsed again next time, and the last good level stays
  // available for reuse.
  if (description) {
    last = ParsedLevel{text, source, std::move(before), names, *description};
  }
  return description;
}

}  // namespace

// For a level already in memory; source serves as its name in error messages.
bool LevelLoader::LoadLevelText(const std::string& text, const std::string& source, int number) {
  const SizeNotice notice(*this);
  return LoadText(text, source, number);
}

// Common end of the load paths; the callers hold the SizeNotice. A refused level sets loadError_
// and level but leaves the lists, the size and loadedLevel_ of the previous one, so level and
// loadedLevel_ differ after a failure.
bool LevelLoader::LoadText(const std::string& text, const std::string& source, int number) {
  level = number;
  std::string error;
  auto description = ParseLevelOnce(text, source, names, error);
  if (!description) {
    loadError_ = error;
    platform::Log::Error("level cannot be played: " + error);
    return false;
  }
  Commit(*description);
  loadedLevel_ = number;
  loadError_.clear();
  return true;
}

// Resets the lists, targets and limits. Size, moves, star scores, caption and cake are not touched
// here; Commit overwrites them right after.
void LevelLoader::Clear() {
  tileLayerData.clear();
  waffleLayerData.clear();
  itemLayerData.clear();
  cageLayerData.clear();
  usingCookies.clear();
  usingColors.clear();
  cookieWeight.clear();
  usingGingerbreads.clear();
  gingerbreadWeight.clear();
  gingerbreadMarkers.clear();
  collectibleCollectColumnMarkers.clear();
  collectibleCollectNodeMarkers.clear();
  collectibleGenerateMarkers.clear();
  maxGingerbread = 0;
  target1Type = target2Type = target3Type = target4Type = TARGET_TYPE::NONE;
  target1Amount = target2Amount = target3Amount = target4Amount = 0;
  target1Color = target2Color = target3Color = target4Color = 0;
  collectibleMaxOnBoard = 0;
  marshmallowMoreThanTarget = 0;
}

// Takes over a description that has passed the checks. It cannot refuse anything, so the loader
// never holds a half-read level. A field added to LevelDescription reaches the game only if it is
// copied here.
void LevelLoader::Commit(const LevelDescription& d) {
  Clear();
  column = d.column;
  row = d.row;
  moves = d.moves;
  tileLayerData = d.tileLayerData;
  waffleLayerData = d.waffleLayerData;
  itemLayerData = d.itemLayerData;
  cageLayerData = d.cageLayerData;
  usingCookies = d.usingCookies;
  usingColors = d.usingColors;
  cookieWeight = d.cookieWeight;
  usingGingerbreads = d.usingGingerbreads;
  gingerbreadWeight = d.gingerbreadWeight;
  gingerbreadMarkers = d.gingerbreadMarkers;
  maxGingerbread = d.maxGingerbread;
  // The description counts its targets from 0, the loader from 1, so slot 0 becomes target1.
  target1Type = d.targetType[0];
  target2Type = d.targetType[1];
  target3Type = d.targetType[2];
  target4Type = d.targetType[3];
  target1Amount = d.targetAmount[0];
  target2Amount = d.targetAmount[1];
  target3Amount = d.targetAmount[2];
  target4Amount = d.targetAmount[3];
  target1Color = d.targetColor[0];
  target2Color = d.targetColor[1];
  target3Color = d.targetColor[2];
  target4Color = d.targetColor[3];
  score1Star = d.score1Star;
  score2Star = d.score2Star;
  score3Star = d.score3Star;
  targetText = d.targetText;
  collectibleCollectColumnMarkers = d.collectibleCollectColumnMarkers;
  collectibleCollectNodeMarkers = d.collectibleCollectNodeMarkers;
  collectibleGenerateMarkers = d.collectibleGenerateMarkers;
  collectibleMaxOnBoard = d.collectibleMaxOnBoard;
  marshmallowMoreThanTarget = d.marshmallowMoreThanTarget;
  cake = d.cake;
}

// Translates a layer value with the names of the loaded levels, using the same offset as
// ReadLayers: key 5 looks up tile id 4. Here an unknown key yields NONE where ReadLayers would
// refuse the file. The three methods below work the same way for their layers.
TILE_TYPE LevelLoader::DataToTileType(int key) const {
  if (key == 0) return TILE_TYPE::NONE;
  auto found = names.find(std::to_string(static_cast<int64_t>(key) - 1));
  return found == names.end() ? TILE_TYPE::NONE : TileKind(found->second);
}

WAFFLE_TYPE LevelLoader::DataToWaffleType(int key) const {
  if (key == 0) return WAFFLE_TYPE::NONE;
  auto found = names.find(std::to_string(static_cast<int64_t>(key) - 1));
  return found == names.end() ? WAFFLE_TYPE::NONE : WaffleKind(found->second);
}

ITEM_TYPE LevelLoader::DataToItemType(int key) const {
  if (key == 0) return ITEM_TYPE::NONE;
  auto found = names.find(std::to_string(static_cast<int64_t>(key) - 1));
  return found == names.end() ? ITEM_TYPE::NONE : ItemKind(found->second);
}

CAGE_TYPE LevelLoader::DataToCageType(int key) const {
  if (key == 0) return CAGE_TYPE::NONE;
  auto found = names.find(std::to_string(static_cast<int64_t>(key) - 1));
  return found == names.end() ? CAGE_TYPE::NONE : CageKind(found->second);
}

// The cast relies on the values 1 to 13 of TARGET_TYPE being the numbers used in level files. A
// further kind needs this limit and the range named in the ReadTargets message changed together.
TARGET_TYPE LevelLoader::DataToTargetType(int data) {
  return data >= 1 && data <= 13 ? static_cast<TARGET_TYPE>(data) : TARGET_TYPE::NONE;
}

// The caption itself is part of the key, for example "level_caption.Thaw food", and is shown as it
// stands when there is no translation.
std::string LevelLoader::ShownTargetText() const {
  return Orvex::LocalizationManager::GetLocalizedValueOr("level_caption." + targetText, targetText);
}

// Matches whole captions exactly; others pass through unchanged. Translations must be keyed by the
// new wording, because the old one is gone once the level is parsed.
std::string LevelLoader::RewriteCaption(const std::string& caption) {
  if (caption == "Collect ingredients") return "Let's grab some grub!";
  if (caption == "Break waffle cones") return "Thaw food";
  if (caption == "Deliver cookies") return "Prepare takeaway food";
  return caption;
}

namespace {

// The entry at a uniformly drawn index of the pool in which each kind appears weight times; the
// pool itself is not built, the draw walks the weights instead (same result, any weight size).
ITEM_TYPE WeightedDraw(const std::vector<ITEM_TYPE>& kinds, const std::vector<int>& weights,
                       bool (*admitted)(ITEM_TYPE)) {
  // With weights 10, 30 and 60 the total is 100. Index 35 is not below 10, so it becomes 25; 25 is
  // below 30, and the second kind is returned.
  int64_t total = 0;
  for (size_t k = 0; k < kinds.size() && k < weights.size(); ++k) {
    // The second loop must skip exactly the entries left out here, or the index would be counted
    // against weights that are not in the total.
    if (admitted(kinds[k]) && weights[k] > 0) total += weights[k];
  }
  // Empty lists, or lists without a positive weight, end here before a draw from an empty range.
  // The upper limit keeps the cast to int below from changing the value.
  if (total <= 0 || total > std::numeric_limits<int>::max()) return ITEM_TYPE::NONE;
  int64_t index = platform::Random::Range(0, static_cast<int>(total));
  for (size_t k = 0; k < kinds.size() && k < weights.size(); ++k) {
    if (!admitted(kinds[k]) || weights[k] <= 0) continue;
    if (index < weights[k]) return kinds[k];
    index -= weights[k];
  }
  // Reached only if the drawn index is not below the total.
  return ITEM_TYPE::NONE;
}

}  // namespace

// NONE when there is nothing to draw, as with empty lists.
ITEM_TYPE LevelLoader::RandomCookie() const {
  return WeightedDraw(usingCookies, cookieWeight, kinds::IsPlainCookie);
}

// Makes a draw of its own, so the result is unrelated to what an earlier RandomCookie returned.
int LevelLoader::RandomColor() const {
  return kinds::ColorOf(RandomCookie());
}

// NONE in a level without gingerbread, whose lists are empty; callers must expect that.
ITEM_TYPE LevelLoader::RandomGingerbread() const {
  return WeightedDraw(usingGingerbreads, gingerbreadWeight, kinds::IsGingerbread);
}

// Counts stars straight from the level's file, without touching the level that is loaded. Reaching
// a limit exactly earns the star: with limits 1000, 2000 and 3000, a score of 999 gives 0, 1000
// gives 1, 2999 gives 2 and 3000 gives 3. A file that cannot be read gives 0 and a log entry.
int LevelLoader::StarsForScore(int level, int score) {
  const std::string path = "Levels/" + std::to_string(level);
  auto text = platform::Resources::LoadText(path);
  try {
    // Thrown here so that a missing file ends in the same log line as a faulty one.
    if (!text) throw Invalid{"no such level file"};
    std::string parseError;
    const auto root = platform::ParseJson(*text, parseError);
    if (!root) throw Invalid{parseError};
    if (!root->is_object()) throw Invalid{"not a level file"};
    const PropertyReader properties(Properties(*root));
    if (score < properties.Integer("score_1_star")) return 0;
    if (score < properties.Integer("score_2_star")) return 1;
    if (score < properties.Integer("score_3_star")) return 2;
    return 3;
  } catch (const Invalid& invalid) {
    platform::Log::Error("stars cannot be counted: " + path + ": " + invalid.what);
    return 0;
  }
}

// Here k runs from 1 to 4, not from 0 as in LevelDescription; other numbers give NONE.
TARGET_TYPE LevelLoader::TargetType(int k) const {
  switch (k) {
    case 1:
      return target1Type;
    case 2:
      return target2Type;
    case 3:
      return target3Type;
    case 4:
      return target4Type;
  }
  return TARGET_TYPE::NONE;
}

int LevelLoader::TargetAmount(int k) const {
  switch (k) {
    case 1:
      return target1Amount;
    case 2:
      return target2Amount;
    case 3:
      return target3Amount;
    case 4:
      return target4Amount;
  }
  return 0;
}

// The highest score target is the goal, because reaching it meets the lower ones too: 5000 and
// 8000 give 8000. The result is 0 when the level has no score target.
int LevelLoader::ScoreGoal() const {
  int goal = 0;
  for (int k = 1; k <= 4; ++k) {
    if (TargetType(k) == TARGET_TYPE::SCORE) goal = std::max(goal, TargetAmount(k));
  }
  return goal;
}

int LevelLoader::TargetColor(int k) const {
  switch (k) {
    case 1:
      return target1Color;
    case 2:
      return target2Color;
    case 3:
      return target3Color;
    case 4:
      return target4Color;
  }
  return 0;
}

// Lists, in ascending order, the numbered level files above lastLevel. The error_code overloads
// are used so that a missing folder gives an empty list instead of an exception, and an error
// midway ends the walk with what was found so far.
std::vector<int> LevelLoader::LevelFilesBeyond(int lastLevel) {
  std::vector<int> beyond;
  std::error_code error;
  const auto folder = platform::Paths::ReadOnlyDataPath() / "Levels";
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string stem = entry->path().stem().string();
    // Accepts names made of 1 to 9 digits. The length limit keeps std::stoi from throwing:
    // 999999999 still fits in an int, while ten digits might not.
    if (entry->path().extension() != ".json" || stem.empty() || stem.size() > 9 ||
        !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); })) {
      continue;
    }
    const int number = std::stoi(stem);
    // The debug level is left out because LoadLevel reaches it through its debug flag, whatever
    // the last level is.
    if (number > lastLevel && number != kDebugLevel) beyond.push_back(number);
  }
  // Directory iteration has no defined order.
  std::sort(beyond.begin(), beyond.end());
  return beyond;
}

// Empty text means there is nothing to report. With last level 100 and files 101 and 102 the
// message starts "Levels/101.json, Levels/102.json are past the last level 100".
std::string LevelLoader::LevelFilesBeyondMessage(int lastLevel) {
  const std::vector<int> beyond = LevelFilesBeyond(lastLevel);
  if (beyond.empty()) return {};
  std::string files;
  for (const int number : beyond) {
    files += (files.empty() ? "" : ", ") + ("Levels/" + std::to_string(number) + ".json");
  }
  return files + (beyond.size() == 1 ? " is" : " are") + " past the last level " +
         std::to_string(lastLevel) +
         " and never played; raise maxLevel in assets/config/configure.json to reach " +
         (beyond.size() == 1 ? "it" : "them");
}
