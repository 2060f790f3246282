#pragma once
// A level on the real play screen, headless, for the tests of boosters, the level end, the HUD and
// the offers: the play scene with its top bar, target panel, booster bar and popups, built from a
// small level drawn as a picture of its cells.
//
// Cell tokens, separated by spaces (row 0 first):
//   #  no cell     .  empty cell     ?  random cookie      @  rainbow     m  marshmallow
//   b g o p r y    plain cookie of that colour
//   b| b- b+ bx    column, row, bomb and X breaker of the colour
//   $1 .. $20      collectible of that number
// Cages: a picture of the same size with `c` where a cage sits.
//
// A top row of `#` keeps new pieces out, so what happens on the board is fully predictable.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/scenes/play_scene.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "framework/ads/advertisement_manager.h"
#include "framework/core/rate_manager.h"
#include "map/animated_button.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/ui.h"
#include "progress/game_data.h"

namespace level_end {

struct Level {
  std::vector<std::string> items;
  std::vector<std::string> cages = {};
  int moves = 20;
  std::vector<std::string> targets = {};  // up to four "kind,amount[,colour]"
  int star1 = 100, star2 = 200, star3 = 300;
  int cake = 3;
  std::string cookies = "1,1,1,1,1,1";
};

inline std::vector<std::string> Split(const std::string& row) {
  std::vector<std::string> out;
  std::string token;
  for (char c : row) {
    if (c == ' ') {
      if (!token.empty()) out.push_back(token);
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) out.push_back(token);
  return out;
}

// The tile name of an item token of the picture; "" for none.
inline std::string ItemTileName(const std::string& token) {
  static const std::map<char, std::string> colours = {{'b', "blue"},   {'g', "green"},
                                                      {'o', "orange"}, {'p', "purple"},
                                                      {'r', "red"},    {'y', "yellow"}};
  if (token == "#" || token == ".") return "";
  if (token == "?") return "random_item";
  if (token == "@") return "rainbow";
  if (token == "m") return "marshmallow";
  if (token[0] == '$') return "collectible_" + token.substr(1);
  const auto colour = colours.find(token[0]);
  if (colour == colours.end()) throw std::invalid_argument("unknown token " + token);
  if (token.size() == 1) return colour->second;
  switch (token[1]) {
    case '|':
      return colour->second + "_column_breaker";
    case '-':
      return colour->second + "_row_breaker";
    case '+':
      return colour->second + "_bomb_breaker";
    case 'x':
      return colour->second + "_x_breaker";
    default:
      throw std::invalid_argument("unknown token " + token);
  }
}

inline std::string LevelText(const Level& level) {
  const int rows = static_cast<int>(level.items.size());
  const int columns = static_cast<int>(Split(level.items.front()).size());
  nlohmann::json tiles = nlohmann::json::object();
  std::map<std::string, int> ids;
  auto id = [&](const std::string& name) {
    auto found = ids.find(name);
    if (found != ids.end()) return found->second;
    const int next = static_cast<int>(ids.size());
    ids[name] = next;
    tiles[std::to_string(next)] = {{"image", "tiles/" + name + ".svg"}};
    return next;
  };
  std::vector<int> tileLayer, itemLayer, cageLayer;
  for (int i = 0; i < rows; ++i) {
    const auto tokens = Split(level.items[static_cast<size_t>(i)]);
    const auto cages = level.cages.empty() ? std::vector<std::string>()
                                           : Split(level.cages[static_cast<size_t>(i)]);
    for (int j = 0; j < columns; ++j) {
      const std::string& token = tokens.at(static_cast<size_t>(j));
      tileLayer.push_back(id(token == "#" ? "none_tile" : "light_tile") + 1);
      const std::string item = ItemTileName(token);
      itemLayer.push_back(item.empty() ? 0 : id(item) + 1);
      const bool caged = !cages.empty() && cages.at(static_cast<size_t>(j)) == "c";
      cageLayer.push_back(caged ? id("cage_1") + 1 : 0);
    }
  }
  nlohmann::json properties = {
      {"cookies", level.cookies},    {"cookies_weight", "10,10,10,10,10,10"},
      {"moves", level.moves},        {"score_1_star", level.star1},
      {"score_2_star", level.star2}, {"score_3_star", level.star3},
      {"cake", level.cake},          {"target_text", "Test level"}};
  for (int k = 0; k < 4; ++k) {
    properties["target_" + std::to_string(k + 1)] =
        k < static_cast<int>(level.targets.size()) ? level.targets[static_cast<size_t>(k)] : "0,0";
  }
  nlohmann::json file = {{"width", columns},
                         {"height", rows},
                         {"tilesets", {{{"tiles", tiles}}}},
                         {"layers",
                          {{{"name", "tile_layer"}, {"data", tileLayer}},
                           {{"name", "item_layer"}, {"data", itemLayer}},
                           {{"name", "cage_layer"}, {"data", cageLayer}}}},
                         {"properties", properties}};
  return file.dump();
}

// A swap the player could make: cell (i, j) with its right or lower neighbour.
struct Move {
  int i = -1, j = -1, i2 = -1, j2 = -1;
  int lined = 0;     // pieces in the lines it makes
  int ofColour = 0;  // of them, pieces of the colours asked about
  bool valid() const { return i >= 0; }
};

// Every swap of two movable, matchable neighbours that makes a line of three, read from the board
// as the player sees it (breakers match by colour; rainbows and obstacles are left out).
inline std::vector<Move> MatchingSwaps(const Board& board, std::vector<int> colours = {}) {
  auto asked = [&](int c) { return std::find(colours.begin(), colours.end(), c) != colours.end(); };
  const int rows = board.rows(), columns = board.columns();
  auto colourAt = [&](int i, int j) {
    const Node* cell = board.GetNode(i, j);
    const Item* piece = cell ? cell->item.get() : nullptr;
    return piece && piece->Matchable() && piece->Movable() ? piece->color : 0;
  };
  std::vector<int> grid(static_cast<size_t>(rows * columns));
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) grid[static_cast<size_t>(i * columns + j)] = colourAt(i, j);
  auto at = [&](int i, int j) {
    return i < 0 || j < 0 || i >= rows || j >= columns ? 0
                                                       : grid[static_cast<size_t>(i * columns + j)];
  };
  auto runThrough = [&](int i, int j, int& length) {
    const int c = at(i, j);
    if (c == 0) return false;
    int h = 1, v = 1;
    for (int k = j - 1; at(i, k) == c; --k) ++h;
    for (int k = j + 1; at(i, k) == c; ++k) ++h;
    for (int k = i - 1; at(k, j) == c; --k) ++v;
    for (int k = i + 1; at(k, j) == c; ++k) ++v;
    length = (h >= 3 ? h : 0) + (v >= 3 ? v : 0);
    return length > 0;
  };
  std::vector<Move> moves;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
        const int i2 = i + di, j2 = j + dj;
        if (at(i, j) == 0 || at(i2, j2) == 0 || at(i, j) == at(i2, j2)) continue;
        std::swap(grid[static_cast<size_t>(i * columns + j)],
                  grid[static_cast<size_t>(i2 * columns + j2)]);
        int a = 0, b = 0;
        const bool first = runThrough(i, j, a), second = runThrough(i2, j2, b);
        if (first || second) {
          Move move{i, j, i2, j2, a + b, 0};
          if (first && asked(at(i, j))) move.ofColour += a;
          if (second && asked(at(i2, j2))) move.ofColour += b;
          moves.push_back(move);
        }
        std::swap(grid[static_cast<size_t>(i * columns + j)],
                  grid[static_cast<size_t>(i2 * columns + j2)]);
      }
    }
  }
  return moves;
}

// A recording advert facade: every request is counted; videos answer with the scripted results.
class FakeAdverts : public Orvex::AdvertisementManager {
 public:
  int interstitials = 0;
  int lastInterstitialLevel = -1;
  bool videoReady = false;
  std::vector<Orvex::AdResult> videoResults = {Orvex::AdResult::Shown, Orvex::AdResult::Rewarded,
                                               Orvex::AdResult::Closed};
  int videos = 0;
  bool holdResults = false;  // keep the callback; the test delivers later
  Orvex::RewardedAdCallback held;

 protected:
  void Start() override {}  // no networks behind the stand-in
  bool InterstitialReady() override { return true; }
  bool WillShowInterstitialAt(int) override { return true; }
  bool ShowPacedInterstitial(int currentLevel, Orvex::InterstitialCallback,
                             Orvex::InterstitialKind) override {
    ++interstitials;
    lastInterstitialLevel = currentLevel;
    return true;
  }
  bool RewardedVideoReady() override { return videoReady; }
  bool ShowRewarded(Orvex::RewardedAdCallback callback) override {
    ++videos;
    if (holdResults) {
      held = std::move(callback);
    } else if (callback) {
      for (Orvex::AdResult result : videoResults) callback(result, "virtual_currency", 1.0);
    }
    return true;
  }
};

// A rating prompt that never shows (or always does), counting the requests.
class FakeRate : public Orvex::RateManager {
 public:
  FakeRate() { settings.launchAtStartup = false; }  // only the popups' requests are counted
  int requests = 0;
  bool shows = false;

 protected:
  bool ShowRateRequest(Orvex::RateCallback) override {
    ++requests;
    return shows;
  }
};

// An active object by name, or by a path of names whose first is found anywhere ("WinPopup(Clone)/
// Buttons/Next", "BoosterBar/Booster_single"); null when absent or inactive.
inline platform::GameObject* FindPath(const std::string& path) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return platform::GameObject::Find(path);
  platform::GameObject* head = platform::GameObject::Find(path.substr(0, slash));
  if (!head) return nullptr;
  platform::Transform* found = head->transform().Find(path.substr(slash + 1));
  return found && found->gameObject().activeInHierarchy() ? &found->gameObject() : nullptr;
}

struct Options {
  uint64_t seed = 1;
  int openedLevel = 1;
  int levelNumber = 1;
  int coins = 500;
  bool showHint = false;
  bool fakeAdverts = true;
  int boosterStock = 0;  // of every in-game booster
  bool fastForward = true;
  int gameLevel = 0;  // above 0: play that level of the game's own files, not the picture
  // Runs once the run-long objects exist, before the play scene opens (begin boosters, prefs).
  std::function<void(Configure&, GameData&)> beforeScene = {};
};

class PlayScreen {
 public:
  explicit PlayScreen(const Level& level, Options options = {})
      : app_(std::make_unique<platform::HeadlessApp>(options.seed)) {
    app_->SetFastForward(options.fastForward);
    RegisterPlayScene();
    platform::EnginePrefs::SetInt("sound_on", 1);
    platform::EnginePrefs::SetInt("music_on", 1);
    configure_ = platform::GameObject::Create("Configure")->AddComponent<Configure>();
    loader_ = platform::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    data_ = platform::GameObject::Create("GameData")->AddComponent<GameData>();
    if (options.fakeAdverts) {
      adverts_ = platform::GameObject::Create("Adverts")->AddComponent<FakeAdverts>();
    }
    rate_ = platform::GameObject::Create("Rate")->AddComponent<FakeRate>();
    app_->Step();
    configure_->showHint = options.showHint;
    data_->openedLevel = options.openedLevel;
    data_->playerCoin = options.coins;
    data_->singleBreaker = data_->rowBreaker = data_->columnBreaker = data_->rainbowBreaker =
        data_->ovenBreaker = options.boosterStock;
    data_->Save();
    if (options.beforeScene) options.beforeScene(*configure_, *data_);
    if (options.gameLevel > 0) {
      loader_->level = options.gameLevel;
      EXPECT_TRUE(loader_->LoadLevel(false)) << loader_->loadError();
    } else {
      EXPECT_TRUE(loader_->LoadLevelText(LevelText(level), "test level", options.levelNumber))
          << loader_->loadError();
    }
    app_->LoadScene(kPlaySceneName);
    app_->Step();
  }

  // Runs until the target popup has closed and the board waits for the player.
  bool Start() {
    return app_->RunUntil(
        [&] { return board() && board()->state == GAME_STATE::WAITING_USER_SWAP; }, 10);
  }
  // Runs until the board is idle again after a move (or a popup took over).
  bool Settle(double seconds = 60) {
    return app_->RunUntil(
        [&] {
          const Board* b = board();
          return b && !b->lockSwap && b->matching == 0 && b->destroyingItems == 0 &&
                 b->droppingItems == 0 && b->flyingItems == 0;
        },
        seconds);
  }
  void Swap(int i, int j, int i2, int j2) {
    app_->Drag(board()->NodeWorldPosition(i, j), board()->NodeWorldPosition(i2, j2));
  }
  void TapCell(int i, int j) { app_->Tap(board()->NodeWorldPosition(i, j)); }
  // Presses a UI object by its path ("WinPopup(Clone)/Buttons/Next"); false when it is absent.
  bool Press(const std::string& path) {
    platform::GameObject* object = FindPath(path);
    if (!object || !app_->TapUI(object)) return false;
    app_->Advance(0.15);  // the button's press delay
    return true;
  }
  bool Exists(const std::string& path) const { return FindPath(path) != nullptr; }
  bool WaitFor(const std::string& name, double seconds = 30) {
    return app_->RunUntil([&] { return Exists(name); }, seconds);
  }

  platform::HeadlessApp& app() { return *app_; }
  Board* board() const {
    platform::GameObject* object = platform::GameObject::Find("Board");
    return object ? object->GetComponent<Board>() : nullptr;
  }
  Item* PieceAt(int i, int j) const {
    const Node* cell = board()->GetNode(i, j);
    return cell ? cell->item.get() : nullptr;
  }
  ITEM_TYPE KindAt(int i, int j) const {
    const Item* piece = PieceAt(i, j);
    return piece ? piece->type : ITEM_TYPE::NONE;
  }
  Configure* configure() const { return configure_; }
  LevelLoader* loader() const { return loader_; }
  GameData* data() const { return data_; }
  FakeAdverts* adverts() const { return adverts_; }
  FakeRate* rate() const { return rate_; }
  template <typename T>
  T* Find(const std::string& path) const {
    platform::GameObject* object = FindPath(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  std::string TextOf(const std::string& path) const {
    auto* text = Find<platform::Text>(path);
    return text ? text->text : std::string("<missing " + path + ">");
  }

 private:
  std::unique_ptr<platform::HeadlessApp> app_;
  Configure* configure_ = nullptr;
  LevelLoader* loader_ = nullptr;
  GameData* data_ = nullptr;
  FakeAdverts* adverts_ = nullptr;
  FakeRate* rate_ = nullptr;
};

}  // namespace level_end
