/*
 * Turns a level drawn as rows of cell tokens into level-file text, builds a headless board from
 * it, and reads the board back in the same tokens. Drawn rows pass through LevelText to the level
 * loader, and only then is the Board component added and run until it waits for a swap; a fixture
 * enters at the loader step with its own text. Tests act through drags or callbacks, and one
 * shared check decides, frame by frame, whether the board is still busy. Destruction times from
 * the last recording stay in the object until the next one clears them.
 */
#include "board/board_scenario.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "board/screen/board_templates.h"
#include "board/tile.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/ui.h"

using platform::GameObject;

namespace scenario {

namespace {

// The tileset every level file of the game numbers alike (tile id = position in this list).
std::vector<std::string> TileNames() {
  // The order is a contract, because the position fixes the number written into the layers. These
  // six names take positions 0 to 5, the thirty coloured cookies 6 to 35 and marshmallow 36. A
  // name inserted in the middle would renumber all that follow it.
  std::vector<std::string> names = {"none_tile", "pass_through_tile", "light_tile",
                                    "dark_tile", "random_item",       "rainbow"};
  // Five names per colour with the plain piece first, so colour 2 starts at position 6 + 5 = 11
  // and its bomb breaker sits at 14.
  for (int c = 1; c <= 6; ++c) {
    const std::string w(kinds::ColorWord(c));
    for (const char* suffix :
         {"", "_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"})
      names.push_back(w + suffix);
  }
  names.push_back("marshmallow");
  // No cell token leads to the two generic names, but they hold positions 37 and 50, and without
  // them the coloured names after them would shift.
  names.push_back("generic_gingerbread");
  for (int c = 1; c <= 6; ++c) names.push_back(std::string(kinds::ColorWord(c)) + "_gingerbread");
  for (int k = 1; k <= 6; ++k) names.push_back("chocolate_" + std::to_string(k));
  names.push_back("generic_rock_candy");
  for (int c = 1; c <= 6; ++c) names.push_back(std::string(kinds::ColorWord(c)) + "_rock_candy");
  for (int n = 1; n <= 20; ++n) names.push_back("collectible_" + std::to_string(n));
  for (int k = 1; k <= 3; ++k) names.push_back("waffle_" + std::to_string(k));
  names.push_back("cage_1");
  return names;
}

// Gives the position plus one, which agrees with the tileset's firstgid of 1 and leaves 0 free for
// a cell with nothing on that layer: light_tile at position 2 becomes 3. The list is built once,
// on the first call. An unknown name throws, so a waffle cell of 4 stops the test instead of
// building a wrong board.
int TileValue(const std::string& name) {
  static const std::vector<std::string> names = TileNames();
  for (size_t k = 0; k < names.size(); ++k) {
    if (names[k] == name) return static_cast<int>(k) + 1;
  }
  throw std::invalid_argument("no tile named " + name);
}

// The stream operator skips whitespace, so repeated, leading or trailing spaces add no token, and
// an empty row gives an empty list.
std::vector<std::string> Split(const std::string& row) {
  std::istringstream in(row);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// The numbers follow the order of the letters in LetterOfColour; the two must change together, or
// a picture would not read back as it was written. Any other letter gives 0, which ItemTileName
// turns into an exception.
int ColourOfLetter(char letter) {
  switch (letter) {
    case 'b':
      return 1;
    case 'g':
      return 2;
    case 'o':
      return 3;
    case 'p':
      return 4;
    case 'r':
      return 5;
    case 'y':
      return 6;
    default:
      return 0;
  }
}

char LetterOfColour(int color) {
  // Colours count from 1, so colour 3 reads index 2, the letter o. The check comes first because
  // another number would index outside the letters.
  return kinds::IsValidColor(color) ? "bgopry"[color - 1] : '?';
}

// The item-layer tile name of a token; empty for cells without a piece.
std::string ItemTileName(const std::string& token) {
  // All three leave the item layer empty; LevelText tells # and ~ apart by the tile it writes for
  // them.
  if (token == "#" || token == "~" || token == ".") return "";
  if (token == "?") return "random_item";
  if (token == "@") return "rainbow";
  if (token == "m") return "marshmallow";
  // The digit is checked as well, so c7 goes on to the colour lookup, where c is no colour, and
  // throws.
  if (token.size() == 2 && token[0] == 'c' && token[1] >= '1' && token[1] <= '6') {
    return std::string("chocolate_") + token[1];
  }
  // Handled before the length check below, since a token such as $12 has three characters.
  if (token[0] == '$') return "collectible_" + token.substr(1);
  const int color = ColourOfLetter(token[0]);
  if (color == 0 || token.size() > 2) throw std::invalid_argument("unknown cell token " + token);
  const std::string w(kinds::ColorWord(color));
  if (token.size() == 1) return w;
  // The second character has its own meaning, independent of the first: rr is red rock candy and
  // gg is green gingerbread.
  switch (token[1]) {
    case '|':
      return w + "_column_breaker";
    case '-':
      return w + "_row_breaker";
    case '+':
      return w + "_bomb_breaker";
    case 'x':
      return w + "_x_breaker";
    case 'g':
      return w + "_gingerbread";
    case 'r':
      return w + "_rock_candy";
    default:
      throw std::invalid_argument("unknown cell token " + token);
  }
}

}  // namespace

// The letter is worked out for each kind up front and is a question mark when the colour is out of
// range; the branches for rainbow, marshmallow, chocolate and collectibles do not use it.
std::string Token(ITEM_TYPE type) {
  const int color = kinds::ColorOf(type);
  const std::string letter(1, LetterOfColour(color));
  if (type == ITEM_TYPE::COOKIE_RAINBOW) return "@";
  if (type == ITEM_TYPE::MARSHMALLOW) return "m";
  if (kinds::IsPlainCookie(type)) return letter;
  if (kinds::IsColumnBreaker(type)) return letter + "|";
  if (kinds::IsRowBreaker(type)) return letter + "-";
  if (kinds::IsBombBreaker(type)) return letter + "+";
  if (kinds::IsXBreaker(type)) return letter + "x";
  if (kinds::IsGingerbread(type)) return letter + "g";
  if (kinds::IsRockCandy(type)) return letter + "r";
  // The layer count comes from the numeric value of the kind: 35 gives c1 and 40 gives c6.
  if (kinds::IsChocolate(type)) return "c" + std::to_string(kinds::Value(type) - 34);
  if (kinds::IsCollectible(type)) return "$" + std::to_string(color);
  return "?";
}

// Searches the values 2 to 73 by comparing their tokens, so the spelling rules live in Token
// alone. The lowest match wins, and a token that Token does not produce, such as # or ~, gives
// NONE.
ITEM_TYPE KindOfToken(const std::string& token) {
  for (int v = 2; v <= 73; ++v) {
    if (Token(kinds::FromValue(v)) == token) return kinds::FromValue(v);
  }
  return ITEM_TYPE::NONE;
}

std::vector<std::string> Filler(int rows, int columns,
                                const std::map<std::pair<int, int>, std::string>& cells) {
  std::vector<std::string> picture;
  for (int i = 0; i < rows; ++i) {
    std::string row;
    for (int j = 0; j < columns; ++j) {
      // Neighbouring columns draw from different sets and so cannot match sideways; down a column
      // the index grows by one, so a colour returns after three rows. Row 1 with five columns is g
      // r o y b: column 2 takes index (1 + 1) % 3 = 2 of bgo.
      const char* set = j % 2 == 0 ? "bgo" : "pry";
      std::string token = i == 0 ? "#" : std::string(1, set[(i + j / 2) % 3]);
      // An override also replaces the # of the top row, so a test can open a cell there.
      if (const auto found = cells.find({i, j}); found != cells.end()) token = found->second;
      if (!row.empty()) row += ' ';
      row += token;
    }
    picture.push_back(row);
  }
  return picture;
}

// Writes each layer as one flat list, row by row, so cell (i, j) lands at index i * columns + j in
// all four.
std::string LevelText(const Level& level) {
  const int rows = static_cast<int>(level.items.size());
  const int columns = rows ? static_cast<int>(Split(level.items[0]).size()) : 0;
  nlohmann::json tiles = nlohmann::json::object();
  const std::vector<std::string> names = TileNames();
  for (size_t k = 0; k < names.size(); ++k) {
    tiles[std::to_string(k)] = {{"image", "tiles/" + names[k] + ".svg"}};
  }
  std::vector<int> tileLayer, itemLayer, waffleLayer, cageLayer;
  for (int i = 0; i < rows; ++i) {
    const std::vector<std::string> cells = Split(level.items[i]);
    // A row of another width would shift every cell after it in the flat lists, so it is refused.
    if (static_cast<int>(cells.size()) != columns) {
      throw std::invalid_argument("row " + std::to_string(i) + " has another width");
    }
    // Waffle and cage rows, when given, must cover the same rows and columns as the items, because
    // they are read with the same i and j.
    const std::vector<std::string> waffles =
        level.waffles.empty() ? std::vector<std::string>() : Split(level.waffles[i]);
    const std::vector<std::string> cages =
        level.cages.empty() ? std::vector<std::string>() : Split(level.cages[i]);
    for (int j = 0; j < columns; ++j) {
      const std::string& token = cells[j];
      // An empty cell still gets a normal tile. Light and dark alternate like a chessboard: (0, 0)
      // is light and (0, 1) is dark.
      tileLayer.push_back(token == "#"   ? TileValue("none_tile")
                          : token == "~" ? TileValue("pass_through_tile")
                                         : TileValue((i + j) % 2 ? "dark_tile" : "light_tile"));
      const std::string item = ItemTileName(token);
      itemLayer.push_back(item.empty() ? 0 : TileValue(item));
      const std::string waffle = waffles.empty() ? "0" : waffles[j];
      waffleLayer.push_back(waffle == "0" ? 0 : TileValue("waffle_" + waffle));
      cageLayer.push_back(!cages.empty() && cages[j] == "c" ? TileValue("cage_1") : 0);
    }
  }
  nlohmann::json properties = {
      {"cookies", level.cookies},
      {"cookies_weight", level.weights},
      {"moves", level.moves},
      {"score_1_star", 100},
      {"score_2_star", 200},
      {"score_3_star", 300},
      {"cake", 1},
      {"target_text", "Test level"},
  };
  // Without targets a level would count as completed from the start; a score target keeps it
  // open, as every level of the game is.
  const std::vector<std::string> targets =
      level.targets.empty() ? std::vector<std::string>{"1,100000"} : level.targets;
  // Four targets are written in every case: missing ones become 0,0 and entries past the fourth
  // are left out.
  for (int k = 0; k < 4; ++k) {
    properties["target_" + std::to_string(k + 1)] =
        k < static_cast<int>(targets.size()) ? targets[k] : "0,0";
  }
  // Applied last, so a property from the test replaces a default of the same name, such as
  // score_1_star.
  for (const auto& [name, value] : level.properties) properties[name] = value;
  nlohmann::json file = {
      {"width", columns},
      {"height", rows},
      {"tilesets", nlohmann::json::array({{{"firstgid", 1}, {"tiles", tiles}}})},
      {"layers", nlohmann::json::array({{{"name", "tile_layer"}, {"data", tileLayer}},
                                        {{"name", "waffle_layer"}, {"data", waffleLayer}},
                                        {{"name", "item_layer"}, {"data", itemLayer}},
                                        {{"name", "cage_layer"}, {"data", cageLayer}}})},
      {"properties", properties},
  };
  return file.dump(1);
}

Play::Play(const Level& level, Options options) {
  Build(LevelText(level), "test level", options);
}

// The name must include its extension, as nothing is appended. The default constructor is private,
// so make_unique cannot be used here. A file that cannot be opened throws before an app is
// created.
std::unique_ptr<Play> Play::FromFixture(const std::string& name, Options options) {
  const std::string path = std::string(SUGARFALL_TEST_FIXTURES) + "/levels/" + name;
  std::ifstream in(path);
  if (!in) throw std::invalid_argument("no fixture " + path);
  std::stringstream text;
  text << in.rdbuf();
  std::unique_ptr<Play> play(new Play());
  play->Build(text.str(), path, options);
  return play;
}

Play::~Play() = default;

// The order matters: the app exists before any object, Configure is added before its instance is
// used, and the loader is given its level before the Board component is added and frames run.
void Play::Build(const std::string& text, const std::string& source, Options options) {
  app_ = std::make_unique<platform::HeadlessApp>(options.seed);
  app_->SetFastForward(true);
  RegisterBoardTemplates();
  // The play HUD brings the game's no-matches popup; a bare one serves here.
  if (!platform::Resources::HasTemplate("NoMatchesdPopup")) {
    // Registered only when the name is still free, so a popup template put there earlier is kept.
    platform::Resources::RegisterTemplate("NoMatchesdPopup", [](GameObject& root) {
      root.AddComponent<platform::RectTransform>()->sizeDelta = {620, 300};
      root.AddComponent<Popup>();
    });
  }
  platform::EnginePrefs::SetInt("sound_on", 1);
  GameObject::Create("Configure")->AddComponent<Configure>();
  Configure::instance()->showHint = options.showHint;
  auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
  if (!loader->LoadLevelText(text, source, 1)) {
    // ADD_FAILURE records the loader's message without leaving Build, so the remaining setup still
    // runs.
    ADD_FAILURE() << loader->loadError();
  }
  GameObject::Create("AudioManager")->AddComponent<AudioManager>();
  auto* camera = GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
  camera->SetOrthographicSize(8);
  camera->transform().localPosition = {0, 0, -10};
  GameObject::Create("Canvas")->AddComponent<platform::Canvas>();

  GameObject* object = GameObject::Create("Board");
  board_ = object->AddComponent<Board>();
  auto opener = [object](const char* name, const char* popup) {
    auto* component = GameObject::Create(name, object)->AddComponent<PopupOpener>();
    component->popupTemplate = popup;
    return component;
  };
  board_->targetPopup = opener("TargetPopupOpener", "TargetPopup");
  board_->noMatchesPopup = opener("NoMatchesPopupOpener", "NoMatchesdPopup");
  if (options.targetSlots) {
    platform::Ref<GameObject>* slots[4] = {&board_->target1, &board_->target2, &board_->target3,
                                           &board_->target4};
    for (int k = 0; k < 4; ++k) {
      GameObject* slot = GameObject::Create("Target Slot " + std::to_string(k + 1));
      // The slots stand in a line at x = -3, -1, 1 and 3.
      slot->transform().SetPosition({-3.0f + 2.0f * static_cast<float>(k), 6.5f, 0});
      *slots[k] = slot;
    }
  }
  // The target popup takes two seconds before the board waits for the player.
  app_->RunUntil([this] { return board_->state == GAME_STATE::WAITING_USER_SWAP; }, 10);
}

// Build does not report whether its wait ran out, so a test asks here before it plays.
bool Play::started() const {
  return board_ && board_->state == GAME_STATE::WAITING_USER_SWAP;
}

Node* Play::At(int i, int j) const {
  return board_->GetNode(i, j);
}

// Null means either no node at (i, j) or a node without a piece; At tells the two apart.
Item* Play::PieceAt(int i, int j) const {
  const Node* cell = At(i, j);
  return cell ? cell->item.get() : nullptr;
}

std::string Play::Row(int i) const {
  std::string row;
  for (int j = 0; j < board_->columns(); ++j) {
    const Node* cell = At(i, j);
    std::string token = "#";
    // The token starts as no cell and each later check may replace it, so a cell that can store an
    // item has the last word.
    if (cell && cell->tile && cell->tile->type == TILE_TYPE::PASS_THROUGH) token = "~";
    if (cell && cell->CanStoreItem()) token = cell->item ? Token(cell->item->type) : ".";
    if (!row.empty()) row += ' ';
    row += token;
  }
  return row;
}

std::string Play::Picture() const {
  std::string picture;
  for (int i = 0; i < board_->rows(); ++i) picture += Row(i) + "\n";
  return picture;
}

int Play::Count(ITEM_TYPE type) const {
  int count = 0;
  // Entries of the list may be empty, so each is tested before its type is read.
  for (const auto& piece : board_->GetListItems()) count += piece && piece->type == type;
  return count;
}

// Cells are turned into world positions and dragged through the app's input, not by a direct call
// on the board.
void Play::Drag(int i, int j, int ti, int tj) {
  app_->Drag(board_->NodeWorldPosition(i, j), board_->NodeWorldPosition(ti, tj));
  app_->FlushInput();
  // The swap animation starts on the next tween pass.
  app_->Step(2);
}

bool Play::Swap(int i, int j, int ti, int tj, double maxSeconds) {
  Drag(i, j, ti, tj);
  return Settle(maxSeconds);
}

bool Play::Quiet() const {
  const Board* b = board_;
  // The waiting state alone does not count as quiet: the swap lock must be off, the four counters
  // zero and both lists empty.
  if (b->state != GAME_STATE::WAITING_USER_SWAP || b->lockSwap || b->matching != 0 ||
      b->destroyingItems != 0 || b->droppingItems != 0 || b->flyingItems != 0 ||
      !b->sameColorList.empty() || !b->changingList.empty()) {
    return false;
  }
  for (const auto& piece : b->GetListItems()) {
    if (piece && piece->changing && !piece->destroying) return false;  // still growing
  }
  return true;
}

bool Play::Settle(double maxSeconds) {
  // Quiet for a few frames running: a sequence may still be between two of its waits.
  int quietFrames = 0;
  return app_->RunUntil(
      [&] {
        // One busy frame starts the count again: quiet, quiet, busy, quiet leaves it at 1. The
        // result is false when maxSeconds pass first.
        quietFrames = Quiet() ? quietFrames + 1 : 0;
        return quietFrames >= 3;
      },
      maxSeconds);
}

void Play::Advance(double seconds) {
  app_->Advance(seconds);
}

std::vector<std::string> Play::Blast(const std::function<void()>& action,
                                     const std::function<void()>& everyFrame, double maxSeconds) {
  struct Watched {
    platform::Ref<Item> piece;
    int i, j;
  };
  // Pieces are noted with their starting cells before the action, so one that falls later is still
  // reported where it began.
  std::vector<Watched> watched;
  for (int i = 0; i < board_->rows(); ++i) {
    for (int j = 0; j < board_->columns(); ++j) {
      if (Item* piece = PieceAt(i, j)) watched.push_back({piece, i, j});
    }
  }
  std::vector<std::string> picture;
  for (int i = 0; i < board_->rows(); ++i) {
    std::string row;
    for (int j = 0; j < board_->columns(); ++j) row += PieceAt(i, j) ? ". " : "# ";
    row.pop_back();
    picture.push_back(row);
  }
  blastTimes_.clear();
  bool fell = false;
  auto poll = [&] {
    // Once set, this stays set, which keeps later cascades out of the picture. It is updated
    // before the pieces are checked, so a piece first seen hit in the same poll as a fall gets a
    // time but no x.
    fell = fell || board_->droppingItems > 0;
    for (const Watched& w : watched) {
      // An empty reference counts as a hit too, since a piece can be gone altogether by the time
      // of a poll.
      const bool hit = !w.piece || w.piece->destroying;
      if (!hit || blastTimes_.count({w.i, w.j})) continue;
      blastTimes_[{w.i, w.j}] = Now();
      // Each cell takes a character and a space, so column 3 is at index 6.
      if (!fell) picture[w.i][static_cast<size_t>(2 * w.j)] = 'x';
    }
  };
  action();
  // The action may run frames itself, as Drag does, so what it has already started is recorded
  // before the wait begins.
  poll();
  int quietFrames = 0;
  const bool settled = app_->RunUntil(
      [&] {
        poll();
        if (everyFrame) everyFrame();
        quietFrames = Quiet() ? quietFrames + 1 : 0;
        return quietFrames >= 3;
      },
      maxSeconds);
  // Running out of time fails the test, but the picture gathered so far is still returned.
  EXPECT_TRUE(settled) << "the board did not settle within " << maxSeconds << " s";
  return picture;
}

double Play::BlastTime(int i, int j) const {
  const auto found = blastTimes_.find({i, j});
  return found == blastTimes_.end() ? -1 : found->second;
}

double Play::Now() const {
  return platform::Time::time();
}

}  // namespace scenario
