// The level loader: the file layout, the mappings, targets, colours and weights, and refusal of
// files that cannot be played.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "board/level_loader.h"
#include "board_harness.h"
#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/random.h"

namespace {

using Json = nlohmann::json;

// A missing file is reported by name and then read as an empty object. EXPECT is used because
// ASSERT cannot stand in a function that returns a value, so the code after it has to cope with
// the empty result.
Json Fixture(const std::string& name) {
  auto text = platform::ReadFile(FixturePath(name));
  EXPECT_TRUE(text.has_value()) << name;
  return Json::parse(text.value_or("{}"));
}

class LevelLoaderTest : public ::testing::Test {
 protected:
  // Declared before the loader because members are built in this order: the app has to exist when
  // the game object is created, and it is destroyed after the pointer is gone.
  platform::HeadlessApp app_;
  LevelLoader* loader_ = platform::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();

  // The level goes through text so that the parser is tested as well. The file name given here is
  // the prefix that error messages are expected to carry.
  bool Load(const Json& level, int number = 3) {
    return loader_->LoadLevelText(level.dump(), "fixture.json", number);
  }
  // Works on a fresh copy of the small "holes" level, so a change made for one case never reaches
  // the next.
  Json WithProperty(const char* name, Json value) {
    Json level = Fixture("holes");
    level["properties"][name] = std::move(value);
    return level;
  }
};

TEST_F(LevelLoaderTest, ReadsLayersGridAndRules) {
  ASSERT_TRUE(Load(Fixture("overlays"), 4));
  EXPECT_EQ(loader_->loadedLevel(), 4);
  EXPECT_TRUE(loader_->HasLevelData());
  EXPECT_EQ(loader_->row, 3);
  EXPECT_EQ(loader_->column, 3);
  EXPECT_EQ(loader_->moves, 10);
  // The layers are flat lists, row by row: in the 3 x 3 grid, index 3 is row 1, column 0 and index
  // 4 is the centre.
  ASSERT_EQ(loader_->tileLayerData.size(), 9u);
  EXPECT_EQ(loader_->tileLayerData[0], TILE_TYPE::LIGHT_TILE);
  EXPECT_EQ(loader_->tileLayerData[1], TILE_TYPE::DARD_TILE);
  EXPECT_EQ(loader_->itemLayerData[0], ITEM_TYPE::COOKIE_RAMDOM);
  EXPECT_EQ(loader_->itemLayerData[4], ITEM_TYPE::COOKIE_1);
  // The three kinds of waffle fill the first row, and the other six cells must come out as NONE
  // instead of being left out, so that the list keeps one entry per cell.
  EXPECT_EQ(
      loader_->waffleLayerData,
      (std::vector<WAFFLE_TYPE>{WAFFLE_TYPE::WAFFLE_1, WAFFLE_TYPE::WAFFLE_2, WAFFLE_TYPE::WAFFLE_3,
                                WAFFLE_TYPE::NONE, WAFFLE_TYPE::NONE, WAFFLE_TYPE::NONE,
                                WAFFLE_TYPE::NONE, WAFFLE_TYPE::NONE, WAFFLE_TYPE::NONE}));
  EXPECT_EQ(loader_->cageLayerData[4], CAGE_TYPE::CAGE_1);
  EXPECT_EQ(loader_->cageLayerData[3], CAGE_TYPE::NONE);
  EXPECT_EQ(loader_->usingColors, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(loader_->score2Star, 200);
  EXPECT_EQ(loader_->targetText, "Test");
}

TEST_F(LevelLoaderTest, EmptyEntriesAndNamesOfOtherLayersGiveNone) {
  Json level = Fixture("holes");
  // The tile layer names a cookie tile ("blue") in the first cell: that is no cell at all.
  const int blue = 6 + 1;  // tileset id 6 is "blue"
  level["tilesets"][0]["tiles"]["6"] = {{"image", "tiles/blue.svg"}};
  level["layers"][0]["data"][1] = blue;
  level["layers"][1]["data"][2] = 0;
  ASSERT_TRUE(Load(level));
  EXPECT_EQ(loader_->tileLayerData[0], TILE_TYPE::NONE);  // "none_tile"
  EXPECT_EQ(loader_->tileLayerData[1], TILE_TYPE::NONE);
  EXPECT_EQ(loader_->itemLayerData[2], ITEM_TYPE::NONE);
  // Each mapping knows just the names of its own layer. The same entry is a cookie for the item
  // layer and nothing for the tile, waffle and cage layers.
  EXPECT_EQ(loader_->DataToTileType(blue), TILE_TYPE::NONE);
  EXPECT_EQ(loader_->DataToItemType(blue), ITEM_TYPE::COOKIE_1);
  EXPECT_EQ(loader_->DataToItemType(0), ITEM_TYPE::NONE);
  EXPECT_EQ(loader_->DataToWaffleType(blue), WAFFLE_TYPE::NONE);
  EXPECT_EQ(loader_->DataToCageType(blue), CAGE_TYPE::NONE);
}

TEST_F(LevelLoaderTest, TargetEntries) {
  // The text is kind, amount, colour. The colour is kept for cookies and collectibles, so
  // "13,4,2,9" gives amount 4 and colour 0, and the fourth entry is ignored. A kind without an
  // amount, like "7", counts as no target. Kind 0 skips the range check, which is why "0,-4"
  // loads. Spaces around the entries do no harm.
  struct Case {
    const char* text;
    TARGET_TYPE type;
    int amount, color;
  } cases[] = {
      {"0,0", TARGET_TYPE::NONE, 0, 0},        {"0,-4", TARGET_TYPE::NONE, -4, 0},
      {"2,30,4", TARGET_TYPE::COOKIE, 30, 4},  {"5,3,20", TARGET_TYPE::COLLECTIBLE, 3, 20},
      {"7", TARGET_TYPE::NONE, 0, 0},          {"", TARGET_TYPE::NONE, 0, 0},
      {"1,3000", TARGET_TYPE::SCORE, 3000, 0}, {"13,4,2,9", TARGET_TYPE::ROCK_CANDY, 4, 0},
      {" 9 , 6 ", TARGET_TYPE::CAGE, 6, 0},    {"4,10000", TARGET_TYPE::WAFFLE, 10000, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Load(WithProperty("target_2", c.text))) << c.text << ": " << loader_->loadError();
    EXPECT_EQ(loader_->target2Type, c.type) << c.text;
    EXPECT_EQ(loader_->target2Amount, c.amount) << c.text;
    EXPECT_EQ(loader_->target2Color, c.color) << c.text;
  }
  EXPECT_EQ(LevelLoader::DataToTargetType(13), TARGET_TYPE::ROCK_CANDY);
  EXPECT_EQ(LevelLoader::DataToTargetType(0), TARGET_TYPE::NONE);
}

TEST_F(LevelLoaderTest, CookieFlagsAndWeights) {
  // Entry k of both lists belongs to colour k, and the weights of unused colours are dropped:
  // flags "1,1,0,1,1,0" with weights "10,10,10,5,10,10" give colours 1, 2, 4, 5 with 10, 10, 5,
  // 10. Only the value 1 switches a colour on, so a flag of 2 leaves it out. A seventh flag adds
  // no colour, though its weight stays in the list. Zero and negative weights are stored as
  // written, and that last case loads because three colours still have a positive weight.
  struct Case {
    const char* flags;
    const char* weights;
    std::vector<int> colors;
    std::vector<int> weightList;
  } cases[] = {
      {"1,1,0,1,1,0", "10,10,10,5,10,10", {1, 2, 4, 5}, {10, 10, 5, 10}},
      {"1,2,1,0,1,1", "1,2,3,4,5,6", {1, 3, 5, 6}, {1, 3, 5, 6}},
      {"0,0,0,1,1,1", "0,0,0,5,6,7", {4, 5, 6}, {5, 6, 7}},
      {"1,1,1", "4,6,8,99", {1, 2, 3}, {4, 6, 8}},
      {"1,1,1,1,1,1,1", "1,1,1,1,1,1,9", {1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1, 9}},
      {"1,1,1,1,1", "0,3,-2,5,1", {1, 2, 3, 4, 5}, {0, 3, -2, 5, 1}},
  };
  for (const auto& c : cases) {
    Json level = WithProperty("cookies", c.flags);
    level["properties"]["cookies_weight"] = c.weights;
    ASSERT_TRUE(Load(level)) << c.flags << ": " << loader_->loadError();
    EXPECT_EQ(loader_->usingColors, c.colors) << c.flags;
    EXPECT_EQ(loader_->cookieWeight, c.weightList) << c.flags;
    // The cookie kinds run parallel to the colours, so position k means the same cookie in both
    // lists.
    ASSERT_EQ(loader_->usingCookies.size(), c.colors.size());
    for (size_t k = 0; k < c.colors.size(); ++k) {
      EXPECT_EQ(loader_->usingCookies[k], kinds::Cookie(c.colors[k]));
    }
  }
}

TEST_F(LevelLoaderTest, WeightedDrawFollowsTheWeights) {
  Json level = WithProperty("cookies", "1,1,0,1,1,0");
  level["properties"]["cookies_weight"] = "10,10,10,5,10,10";
  ASSERT_TRUE(Load(level));
  // A fixed seed makes the draws the same on each run, so the tolerances below cannot fail by
  // chance now and then.
  platform::Random::InitState(42);
  int counts[7] = {};
  constexpr int kDraws = 35000;
  // The weights in play add up to 35, so 35000 draws give about 1000 for each unit of weight:
  // 10000 for a weight of 10 and 5000 for a weight of 5.
  for (int k = 0; k < kDraws; ++k) ++counts[loader_->RandomColor()];
  // Index 0 is no colour, and 3 and 6 are switched off. Their weights of 10 in the file must not
  // let them be drawn.
  EXPECT_EQ(counts[0] + counts[3] + counts[6], 0);
  // Expected 10000 each for colours 1, 2, 5 and 5000 for colour 4.
  for (int c : {1, 2, 5}) EXPECT_NEAR(counts[c], 10000, 400) << c;
  EXPECT_NEAR(counts[4], 5000, 300);
}

TEST_F(LevelLoaderTest, GingerbreadSettings) {
  // Kinds 2 and 5 are on, with weights 2 and 6. The nines belong to kinds that are off and would
  // show up in the list if the wrong entries were taken.
  Json level = WithProperty("gingerbread", "0,1,0,0,1,0");
  level["properties"]["gingerbread_weight"] = "9,2,9,9,6,9";
  level["properties"]["gingerbread_max_on_board"] = "3";
  level["properties"]["gingerbread_generate_marker"] = "1,,4, ";
  ASSERT_TRUE(Load(level)) << loader_->loadError();
  EXPECT_EQ(loader_->usingGingerbreads,
            (std::vector<ITEM_TYPE>{ITEM_TYPE::GINGERBREAD_2, ITEM_TYPE::GINGERBREAD_5}));
  EXPECT_EQ(loader_->gingerbreadWeight, (std::vector<int>{2, 6}));
  EXPECT_EQ(loader_->maxGingerbread, 3);
  // Blank entries between or after the commas are skipped, not read as marker 0.
  EXPECT_EQ(loader_->gingerbreadMarkers, (std::vector<int>{1, 4}));
  platform::Random::InitState(3);
  int fifth = 0;
  for (int k = 0; k < 800; ++k) fifth += loader_->RandomGingerbread() == ITEM_TYPE::GINGERBREAD_5;
  // Kind 5 has 6 of the 8 units of weight, so 800 draws should give about 600.
  EXPECT_NEAR(fifth, 600, 60);
  // Empty weights: no gingerbread in play, the file is still sound.
  level["properties"]["gingerbread_weight"] = "";
  ASSERT_TRUE(Load(level)) << loader_->loadError();
  EXPECT_TRUE(loader_->usingGingerbreads.empty());
  // With nothing to draw from, the answer is NONE instead of an index into an empty list.
  EXPECT_EQ(loader_->RandomGingerbread(), ITEM_TYPE::NONE);
}

TEST_F(LevelLoaderTest, OptionalMarkersAndCounts) {
  Json level = Fixture("holes");
  level["properties"]["collectible_collect_marker"] = "0,2";
  level["properties"]["collectible_collect_node_marker"] = "7,,8";
  level["properties"]["collectible_generate_marker"] = "";
  level["properties"]["collectible_max_on_board"] = "";
  // Written as a number where the other properties are text; the loader takes both forms.
  level["properties"]["marshmallow_more_than_target"] = 2;
  ASSERT_TRUE(Load(level)) << loader_->loadError();
  EXPECT_EQ(loader_->collectibleCollectColumnMarkers, (std::vector<int>{0, 2}));
  EXPECT_EQ(loader_->collectibleCollectNodeMarkers, (std::vector<int>{7, 8}));
  // An empty text means no markers, and for a count it means 0. Neither makes the file unsound.
  EXPECT_TRUE(loader_->collectibleGenerateMarkers.empty());
  EXPECT_EQ(loader_->collectibleMaxOnBoard, 0);
  EXPECT_EQ(loader_->marshmallowMoreThanTarget, 2);
}

TEST_F(LevelLoaderTest, CaptionsAreRewritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"Collect ingredients", "Let's grab some grub!"},
      {"Break waffle cones", "Thaw food"},
      {"Deliver cookies", "Prepare takeaway food"},
      {"Deliver cookies!", "Deliver cookies!"},
      {"Anything else", "Anything else"},
  };
  // The whole caption has to match. "Deliver cookies!" with its exclamation mark is not in the
  // table and stays as written.
  for (const auto& [written, stored] : cases) {
    ASSERT_TRUE(Load(WithProperty("target_text", written)));
    EXPECT_EQ(loader_->targetText, stored);
  }
}

TEST_F(LevelLoaderTest, NewerEditorLayoutReadsTheSame) {
  Json old = Fixture("overlays");
  ASSERT_TRUE(Load(old));
  const auto items = loader_->itemLayerData;
  const auto cages = loader_->cageLayerData;
  Json newer = old;
  Json tiles = Json::array();
  // The older layout keys the tiles by their id as text. The newer one is a list whose entries
  // carry the id as a number, so the key is converted on the way.
  for (const auto& [id, tile] : old["tilesets"][0]["tiles"].items()) {
    tiles.push_back({{"id", std::stoi(id)}, {"image", tile["image"]}});
  }
  newer["tilesets"][0]["tiles"] = tiles;
  Json properties = Json::array();
  for (const auto& [name, value] : old["properties"].items()) {
    properties.push_back({{"name", name}, {"type", "string"}, {"value", value}});
  }
  newer["properties"] = properties;
  // A separate loader starts without the layers already held by the first, so equal results must
  // come from the newer file. It is usable here because no frame is stepped: a second loader
  // removes itself at the next step.
  LevelLoader* other = platform::GameObject::Create("Other")->AddComponent<LevelLoader>();
  ASSERT_TRUE(other->LoadLevelText(newer.dump(), "newer.json", 4)) << other->loadError();
  EXPECT_EQ(other->itemLayerData, items);
  EXPECT_EQ(other->cageLayerData, cages);
  EXPECT_EQ(other->moves, 10);
}

TEST_F(LevelLoaderTest, TheFirstNameOfATileIdStays) {
  ASSERT_TRUE(Load(Fixture("holes")));
  Json renamed = Fixture("holes");
  // Tile id 4 is "random_item" in the shared tileset; a file calling it "red" does not rename it.
  renamed["tilesets"][0]["tiles"]["4"]["image"] = "tiles/red.svg";
  ASSERT_TRUE(Load(renamed));
  // The names are kept from one load to the next, and a later file does not overwrite an id
  // already known. The first cell therefore still reads as a random item, not as a red cookie.
  EXPECT_EQ(loader_->names.at("4"), "random_item");
  EXPECT_EQ(loader_->itemLayerData[0], ITEM_TYPE::COOKIE_RAMDOM);
}

TEST_F(LevelLoaderTest, DebugLoadsTheStartUpLevel) {
  // The 7 is there to be replaced: the debug load sets the level number itself.
  loader_->level = 7;
  ASSERT_TRUE(loader_->LoadLevel(/*debug=*/true)) << loader_->loadError();
  EXPECT_EQ(loader_->level, 192);
  EXPECT_EQ(loader_->loadedLevel(), 192);
  EXPECT_EQ(loader_->row, 9);
}

TEST_F(LevelLoaderTest, AMissingLevelKeepsThePreviousData) {
  ASSERT_TRUE(Load(Fixture("overlays"), 4));
  // Clears earlier messages, so that the one found below must come from this load.
  platform::Log::Clear();
  loader_->level = 9999;
  EXPECT_FALSE(loader_->LoadLevel(false));
  EXPECT_TRUE(platform::Log::Contains("Can not load level data"));
  EXPECT_EQ(loader_->row, 3);
  EXPECT_EQ(loader_->itemLayerData[4], ITEM_TYPE::COOKIE_1);
  EXPECT_FALSE(loader_->HasLevelData());  // the data held is level 4's, not 9999's
}

TEST_F(LevelLoaderTest, StarsForScoreCountsAThresholdAsReached) {
  // The thresholds are read from the level itself, so the checks stay right when its numbers are
  // tuned. One point below a threshold and the threshold itself are tried for the first two stars.
  ASSERT_TRUE(loader_->LoadLevel(true));
  const int one = loader_->score1Star, two = loader_->score2Star, three = loader_->score3Star;
  EXPECT_EQ(LevelLoader::StarsForScore(192, 0), 0);
  EXPECT_EQ(LevelLoader::StarsForScore(192, one - 1), 0);
  EXPECT_EQ(LevelLoader::StarsForScore(192, one), 1);
  EXPECT_EQ(LevelLoader::StarsForScore(192, two - 1), 1);
  EXPECT_EQ(LevelLoader::StarsForScore(192, two), 2);
  EXPECT_EQ(LevelLoader::StarsForScore(192, three), 3);
  // A level that cannot be loaded gives no stars, however high the score.
  EXPECT_EQ(LevelLoader::StarsForScore(9999, 100000), 0);
}

TEST_F(LevelLoaderTest, ClearEmptiesListsAndTargetsOnly) {
  ASSERT_TRUE(Load(WithProperty("target_1", "2,5,3")));
  loader_->Clear();
  EXPECT_TRUE(loader_->itemLayerData.empty());
  EXPECT_TRUE(loader_->usingColors.empty());
  EXPECT_EQ(loader_->target1Type, TARGET_TYPE::NONE);
  EXPECT_EQ(loader_->target1Amount, 0);
  // The moves, the grid size and the tile names survive a clear. Code that calls it cannot take a
  // row count above 0 as proof that a level is still held.
  EXPECT_EQ(loader_->moves, 10);
  EXPECT_EQ(loader_->row, 3);
  EXPECT_FALSE(loader_->names.empty());
}

// Files that cannot be played: refused whole, named, previous data kept.
TEST_F(LevelLoaderTest, BrokenFilesAreRefusedAndThePreviousLevelStays) {
  // Each case damages a sound level in one way and names a part of the message expected for it.
  // Positions in messages are counted from 0, so entry 4 of the 3 x 3 grid is row 1, column 1, and
  // its value 200 is reported as tile id 199. At least three colours must be both switched on and
  // weighted above 0, so weights on unused colours do not help.
  struct Case {
    const char* what;
    std::function<void(Json&)> damage;
    const char* message;
  } cases[] = {
      {"missing property", [](Json& j) { j["properties"].erase("moves"); },
       "property \"moves\" is missing"},
      {"missing target", [](Json& j) { j["properties"].erase("target_3"); },
       "property \"target_3\" is missing"},
      {"missing caption", [](Json& j) { j["properties"].erase("target_text"); },
       "\"target_text\" is missing"},
      {"unknown tile id", [](Json& j) { j["layers"][1]["data"][4] = 200; },
       "layer \"item_layer\" at row 1, column 1: tile id 199 is not in the tileset"},
      {"negative tile id", [](Json& j) { j["layers"][0]["data"][0] = -3; },
       "is not in the tileset"},
      {"non-integer moves", [](Json& j) { j["properties"]["moves"] = "ten"; },
       "property \"moves\" is not an integer"},
      {"fractional moves", [](Json& j) { j["properties"]["moves"] = 7.5; },
       "property \"moves\" is a fractional number, not text or a whole number"},
      {"no moves", [](Json& j) { j["properties"]["moves"] = 0; },
       "\"moves\" must be between 1 and 999"},
      {"endless moves", [](Json& j) { j["properties"]["moves"] = 2147483647; },
       "\"moves\" must be between 1 and 999"},
      {"moves as an object",
       [](Json& j) {
         // The nested braces make a JSON object with one member "a". A plain list of numbers, as
         // in the next case, makes an array instead.
         j["properties"]["moves"] = {{"a", {1, 2}}};
       },
       "property \"moves\" is an object, not text or a whole number"},
      {"long caption as a list",
       [](Json& j) {
         j["properties"]["target_text"] = {1, 2, 3};
       },
       "property \"target_text\" is a list"},
      {"two colours that refill", [](Json& j) { j["properties"]["cookies"] = "1,1,0,0,0,0"; },
       "only 2 cookie colour(s) can be drawn"},
      {"one weighted colour", [](Json& j) { j["properties"]["cookies_weight"] = "5,0,0,0,9,9"; },
       "only 1 cookie colour(s) can be drawn"},
      {"unknown target kind", [](Json& j) { j["properties"]["target_2"] = "14,5"; },
       "\"target_2\": the target kind 14 is not one of 0 to 13"},
      {"negative target kind", [](Json& j) { j["properties"]["target_2"] = "-1,5"; },
       "the target kind -1 is not one of 0 to 13"},
      {"negative amount", [](Json& j) { j["properties"]["target_1"] = "2,-5,1"; },
       "\"target_1\": the amount must be between 0 and 10000"},
      {"huge amount", [](Json& j) { j["properties"]["target_1"] = "3,2000000000"; },
       "the amount must be between 0 and 10000"},
      {"huge score target", [](Json& j) { j["properties"]["target_1"] = "1,2000000000"; },
       "the amount must be between 0 and 100000000"},
      {"cookie colour out of range", [](Json& j) { j["properties"]["target_1"] = "2,5,7"; },
       "\"target_1\": the colour must be between 1 and 6"},
      {"collectible without colour", [](Json& j) { j["properties"]["target_1"] = "5,3"; },
       "the colour must be between 1 and 20"},
      {"no playable cells", [](Json& j) { j["layers"][0]["data"] = {1, 1, 1, 1, 1, 1, 1, 1, 1}; },
       "\"tile_layer\" has no playable cells"},
      {"no line of three", [](Json& j) { j["layers"][0]["data"] = {3, 1, 3, 1, 3, 1, 3, 1, 3}; },
       "no three playable cells in a row or column"},
      {"one by one",
       [](Json& j) {
         // Both layers shrink together with the grid. Otherwise the check on the number of entries
         // would refuse the file first, and the rule about three cells in a line would go
         // untested.
         j["width"] = 1;
         j["height"] = 1;
         j["layers"][0]["data"] = {3};
         j["layers"][1]["data"] = {5};
       },
       "no three playable cells in a row or column"},
      {"long value echoed short",
       [](Json& j) { j["properties"]["moves"] = std::string(100000, '7') + "x"; },
       "property \"moves\" is not an integer (\"7777777777777777777777777777777777777777...\")"},
      {"non-integer layer entry", [](Json& j) { j["layers"][0]["data"][2] = "x"; },
       "layer \"tile_layer\" at row 0, column 2 is not an integer"},
      {"non-integer flag", [](Json& j) { j["properties"]["cookies"] = "1,1,a,1"; },
       "\"cookies\" entry 3 is not an integer"},
      {"non-integer target", [](Json& j) { j["properties"]["target_1"] = "2,many,1"; },
       "\"target_1\": the amount is not an integer"},
      {"short weights", [](Json& j) { j["properties"]["cookies_weight"] = "10,10,10"; },
       "\"cookies_weight\" has 3 entries, fewer than the 6 of \"cookies\""},
      {"gingerbread without weights", [](Json& j) { j["properties"]["gingerbread"] = "1,0,0"; },
       "\"gingerbread\" is set but \"gingerbread_weight\" is missing"},
      {"no colour", [](Json& j) { j["properties"]["cookies"] = "0,0,0,0,0,0"; },
       "no cookie colour can be drawn"},
      {"all weights zero", [](Json& j) { j["properties"]["cookies_weight"] = "0,0,0,0,9,9"; },
       "no cookie colour can be drawn"},
      {"short layer", [](Json& j) { j["layers"][1]["data"].erase(0); },
       "layer \"item_layer\" has 8 entries, the 3 x 3 grid needs 9"},
      {"long layer", [](Json& j) { j["layers"][0]["data"].push_back(3); },
       "layer \"tile_layer\" has 10 entries"},
      {"missing tile layer", [](Json& j) { j["layers"].erase(0); },
       "layer \"tile_layer\" is missing"},
      {"duplicate layer", [](Json& j) { j["layers"].push_back(j["layers"][1]); },
       "layer \"item_layer\" appears twice"},
      {"fixed line", [](Json& j) { j["layers"][1]["data"] = {5, 5, 5, 5, 5, 5, 7, 7, 7}; },
       "form a line of three blue starting at row 2, column 0"},
      {"external tileset",
       [](Json& j) {
         j["tilesets"][0] = {{"firstgid", 1}, {"source", "tileset.tsx"}};
       },
       "the tileset is an external file"},
      {"zero width", [](Json& j) { j["width"] = 0; }, "\"width\" must be between 1 and 40"},
      {"huge grid", [](Json& j) { j["height"] = 100000; }, "\"height\" must be between 1 and 40"},
      {"no properties", [](Json& j) { j.erase("properties"); }, "\"properties\" is missing"},
      {"layer data as text", [](Json& j) { j["layers"][0]["data"] = "eJz"; },
       "has no \"data\" list"},
  };
  // A sound level 4 is loaded first, so there is something to keep when the damaged files are
  // refused.
  ASSERT_TRUE(Load(Fixture("overlays"), 4));
  const auto items = loader_->itemLayerData;
  for (const auto& c : cases) {
    // Each case starts from an undamaged copy, so that its message comes from its own damage
    // alone.
    Json level = Fixture("holes");
    c.damage(level);
    // The number 5 differs from the level 4 that is held, which lets the checks below tell a
    // refused load from one that was taken over.
    EXPECT_FALSE(Load(level, 5)) << c.what;
    EXPECT_NE(loader_->loadError().find("fixture.json: "), std::string::npos) << c.what;
    EXPECT_NE(loader_->loadError().find(c.message), std::string::npos)
        << c.what << ": " << loader_->loadError();
    EXPECT_EQ(loader_->itemLayerData, items) << c.what;
    EXPECT_EQ(loader_->loadedLevel(), 4) << c.what;
    // The old lists are still there, but the level last asked for is not the one they belong to,
    // so the loader must not claim to have its data.
    EXPECT_FALSE(loader_->HasLevelData()) << c.what;
  }
  EXPECT_FALSE(loader_->LoadLevelText("{\"width\": 3", "broken.json", 6));
  EXPECT_EQ(loader_->loadError(), "broken.json: not valid JSON");
}

// Nesting deep enough to exhaust the stack in any recursive walk is refused while parsing,
// whether the member is one the loader reads or one it never looks at.
TEST_F(LevelLoaderTest, DeeplyNestedFilesAreRefused) {
  const std::string text = Fixture("holes").dump();
  // A hundred thousand lists, one inside the other; the brackets match, so nothing but the depth
  // can be wrong with them.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& member : {std::string("\"unused\": "), std::string("\"width\": ")}) {
    // Dropping the first character of the fixture removes its opening brace, so the deep member
    // becomes the first one of the same object and the rest of the level follows it.
    const std::string level = "{" + member + deep + "," + text.substr(1);
    EXPECT_FALSE(loader_->LoadLevelText(level, "deep.json", 7));
    EXPECT_EQ(loader_->loadError(), "deep.json: not valid JSON: nested deeper than 64 levels");
  }
  // 64 levels are still read: the file's own object and 63 lists inside it.
  Json level = Fixture("holes");
  level["unused"] = Json::parse(std::string(63, '[') + std::string(63, ']'));
  EXPECT_TRUE(Load(level)) << loader_->loadError();
  // One list more makes 65 levels together with the file's own object, which is the first depth to
  // be refused.
  level["unused"] = Json::parse(std::string(64, '[') + std::string(64, ']'));
  EXPECT_FALSE(Load(level));
}

TEST_F(LevelLoaderTest, ASecondLoaderDestroysItself) {
  platform::GameObject* copy = platform::GameObject::Create("Copy");
  copy->AddComponent<LevelLoader>();
  // The copy is still there right after it is added and goes when the frame is stepped. Its whole
  // game object is removed, not just the component, and the first loader stays the shared
  // instance.
  app_.Step();
  EXPECT_EQ(LevelLoader::instance(), loader_);
  EXPECT_EQ(platform::GameObject::Find("Copy"), nullptr);
}

}  // namespace

// A level file added past the last level would never be reached: it is found and named.
TEST(LevelFilesBeyond, NamesNumberedFilesPastTheLastLevelButTheStartUpLevel) {
  EXPECT_EQ(LevelLoader::LevelFilesBeyondMessage(100), "") << "the shipped levels all count";
  // The process id in the name keeps test programs that run at the same time out of each other's
  // folders.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("sugarfall-levels-beyond-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Levels");
  // With 5 as the last level, 7 and 12 lie beyond it. 5 is the last level itself, 192 is the
  // start-up level, and the other two are not numbered level files.
  for (const char* name : {"5.json", "7.json", "12.json", "192.json", "notes.json", "8.txt"}) {
    std::ofstream(dir / "Levels" / name) << "{}";
  }
  // The value is copied into a string, because the pointer from getenv may no longer hold once the
  // variable is changed.
  const std::string previous =
      std::getenv("SUGARFALL_ASSETS_DIR") ? std::getenv("SUGARFALL_ASSETS_DIR") : "";
  ::setenv("SUGARFALL_ASSETS_DIR", dir.c_str(), 1);
  // The asset folder is looked up again here, after the variable is set; the order matters, or the
  // search would still use the old folder.
  platform::Paths::Refresh();
  EXPECT_EQ(LevelLoader::LevelFilesBeyond(5), (std::vector<int>{7, 12}));
  EXPECT_EQ(LevelLoader::LevelFilesBeyond(12), std::vector<int>{});
  const std::string message = LevelLoader::LevelFilesBeyondMessage(6);
  // The files are listed by number, so 7 comes before 12, where sorting the names as text would
  // turn them round.
  EXPECT_NE(message.find("Levels/7.json, Levels/12.json are past the last level 6"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("maxLevel in assets/config/configure.json"), std::string::npos);
  // A variable that was not set is removed again instead of being left behind as an empty one.
  if (previous.empty()) {
    ::unsetenv("SUGARFALL_ASSETS_DIR");
  } else {
    ::setenv("SUGARFALL_ASSETS_DIR", previous.c_str(), 1);
  }
  // Points the paths back at the former assets before the folder goes, so that later tests in the
  // same program find their files.
  platform::Paths::Refresh();
  std::filesystem::remove_all(dir);
}
