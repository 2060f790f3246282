// A whole level, end to end, headless, through the real input path: the map, the level button, the
// level popup's play button, the fade to the play screen, drags on the board until the level ends,
// the popup's buttons back to the map, and the result on the map, then again after a restart.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/scenes/game_scenes.h"
#include "board/screen/ui_lose_popup.h"
#include "board/screen/ui_win_popup.h"
#include "level_end_support.h"
#include "map/map_scene.h"
#include "map/ui_level.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/scene_manager.h"

using level_end::FindPath;
using level_end::MatchingSwaps;
using level_end::Move;
using platform::GameObject;

namespace {

// The colour level 1 asks for.
const std::vector<int> kLevelOneColours = {1};

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    static int run = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("sugarfall-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    app_.reset();
    if (!assets_.empty()) {
      ::unsetenv("SUGARFALL_ASSETS_DIR");
      platform::Paths::Refresh();
    }
    std::filesystem::remove_all(dir_);
  }

  // The game's data with level 1 made much harder (its target raised, its moves cut), so that
  // any player loses it. Everything else is the shipped data, linked.
  void UseHardLevelOne() { UseLevelOne("2,90,1", 6); }
  // Level 1 with a small target and moves to spare, so that the simple player here wins it
  // whatever the shipped level's tuning.
  void UseEasyLevelOne() { UseLevelOne("2,15,1", 20); }
  void UseLevelOne(const std::string& target, int moves) {
    namespace fs = std::filesystem;
    const fs::path real = platform::Paths::ReadOnlyDataPath();
    assets_ = dir_ / "assets";
    fs::create_directories(assets_ / "Levels");
    for (const auto& entry : fs::directory_iterator(real)) {
      if (entry.path().filename() != "Levels") {
        fs::create_directory_symlink(entry.path(), assets_ / entry.path().filename());
      }
    }
    for (const auto& entry : fs::directory_iterator(real / "Levels")) {
      if (entry.path().filename() != "1.json") {
        fs::create_symlink(entry.path(), assets_ / "Levels" / entry.path().filename());
      }
    }
    std::ifstream in(real / "Levels" / "1.json");
    nlohmann::json level = nlohmann::json::parse(in);
    level["properties"]["target_1"] = target;
    level["properties"]["moves"] = moves;
    std::ofstream(assets_ / "Levels" / "1.json") << level.dump();
    ::setenv("SUGARFALL_ASSETS_DIR", assets_.c_str(), 1);
    platform::Paths::Refresh();
  }

  // Starts the game on the map, as the play command does; again after a restart.
  void Launch(uint64_t seed) {
    app_.reset();
    platform::EnginePrefs::Reload();
    app_ = std::make_unique<platform::HeadlessApp>(seed, dir_);
    app_->SetFastForward(true);
    RegisterGameScenes();
    MapScene::isFirstLaunch = false;  // no slow scroll along the path
    app_->LoadScene("Map");
    app_->Step(3);
  }

  bool Exists(const std::string& path) const { return FindPath(path) != nullptr; }
  bool WaitFor(const std::string& path, double seconds) {
    return app_->RunUntil([&] { return Exists(path); }, seconds);
  }
  bool Press(const std::string& path) {
    GameObject* object = FindPath(path);
    if (!object || !app_->TapUI(object)) return false;
    app_->Advance(0.2);
    return true;
  }
  Board* board() const {
    GameObject* object = GameObject::Find("Board");
    return object ? object->GetComponent<Board>() : nullptr;
  }
  static UILevel* LevelButton(int n) {
    GameObject* levels = GameObject::Find("Canvas/Map/Content/Levels");
    if (!levels) return nullptr;
    platform::Transform* child = levels->transform().Find("Level" + std::to_string(n));
    return child ? child->gameObject().GetComponent<UILevel>() : nullptr;
  }

  // From the map into a level, through its button and its popup.
  void OpenLevel(int level) {
    UILevel* button = LevelButton(level);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(app_->TapUI(button->gameObject()));
    ASSERT_TRUE(WaitFor("LevelPopup(Clone)/Play", 5));
    app_->Advance(0.5);  // the popup grows to its size
    ASSERT_TRUE(Press("LevelPopup(Clone)/Play"));
    ASSERT_TRUE(app_->RunUntil(
        [&] { return platform::SceneManager::ActiveScene() == "Play" && board(); }, 5));
    ASSERT_TRUE(app_->RunUntil(
        [&] { return board() && board()->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
  }

  bool LevelOver() const {
    return Exists(UIWinPopup::kObjectName) || Exists(UILosePopup::kObjectName) ||
           Exists("SkipLevelPopup(Clone)");
  }

  // Drags pieces until a level-end popup opens: toward lines of the target colours to win, away
  // from them to lose. The out-of-moves offer is declined.
  void PlayUntilTheEnd(const std::vector<int>& colours, bool aimForThem) {
    for (int turn = 0; turn < 200 && !LevelOver(); ++turn) {
      if (Exists("OutOfMovesPopup(Clone)/Close")) {
        app_->Advance(0.5);
        ASSERT_TRUE(Press("OutOfMovesPopup(Clone)/Close"));
        app_->Advance(1);
        continue;
      }
      ASSERT_TRUE(app_->RunUntil(
          [&] {
            return LevelOver() || Exists("OutOfMovesPopup(Clone)") || board()->AcceptsInput();
          },
          30));
      if (LevelOver() || Exists("OutOfMovesPopup(Clone)")) continue;
      const std::vector<Move> moves = MatchingSwaps(*board(), colours);
      if (moves.empty()) {
        // No move: the hint checker reshuffles the board.
        app_->Advance(5);
        continue;
      }
      Move best = moves.front();
      for (const Move& move : moves) {
        // Losing: no target colour, and lines high on the board, where little falls to cascade.
        const int row = std::max(move.i, move.i2), bestRow = std::max(best.i, best.i2);
        const bool better = aimForThem ? move.ofColour > best.ofColour
                                       : move.ofColour < best.ofColour ||
                                             (move.ofColour == best.ofColour && row < bestRow);
        if (better) best = move;
      }
      const int before = board()->moveLeft;
      app_->Drag(board()->NodeWorldPosition(best.i, best.j),
                 board()->NodeWorldPosition(best.i2, best.j2));
      ASSERT_TRUE(app_->RunUntil([&] { return LevelOver() || board()->moveLeft < before; }, 5))
          << "the drag from (" << best.i << ", " << best.j << ") made no move";
      ASSERT_TRUE(app_->RunUntil(
          [&] {
            return LevelOver() || board()->state != GAME_STATE::WAITING_USER_SWAP ||
                   board()->IsSettled();
          },
          60));
    }
    ASSERT_TRUE(LevelOver());
  }

  // The map shows the record: coins, stars, and the buttons of levels 1 and 2.
  void ExpectMapShows(int coins, int stars, int openedLevel) {
    ASSERT_EQ(platform::SceneManager::ActiveScene(), "Map");
    MapScene* map = MapScene::instance();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(LevelButton(1), nullptr);
    ASSERT_NE(LevelButton(2), nullptr);
    EXPECT_EQ(map->coinText->text, std::to_string(coins));
    EXPECT_EQ(map->starText->text, std::to_string(stars) + "/" + std::to_string(openedLevel * 3));
    EXPECT_EQ(LevelButton(1)->status,
              openedLevel > 1 ? MAP_LEVEL_STATUS::OPENED : MAP_LEVEL_STATUS::CURRENT);
    EXPECT_EQ(LevelButton(2)->status,
              openedLevel > 1 ? MAP_LEVEL_STATUS::CURRENT : MAP_LEVEL_STATUS::LOCKED);
  }

  std::filesystem::path dir_;
  std::filesystem::path assets_;  // empty: the shipped data
  std::unique_ptr<platform::HeadlessApp> app_;
};

TEST_F(EndToEnd, WinningLevelOneOpensLevelTwoAndTheMapKeepsItAcrossARestart) {
  UseEasyLevelOne();
  Launch(11);
  ASSERT_NE(GameData::instance(), nullptr);
  const int coinsBefore = GameData::instance()->playerCoin;
  ASSERT_EQ(GameData::instance()->openedLevel, 1);
  ASSERT_NO_FATAL_FAILURE(OpenLevel(1));
  ASSERT_NO_FATAL_FAILURE(PlayUntilTheEnd(kLevelOneColours, /*aimForThem=*/true));
  ASSERT_TRUE(Exists(UIWinPopup::kObjectName)) << "the greedy player did not win level 1";
  const int score = board()->score;
  const int stars = board()->star;
  const Configure* configure = Configure::instance();
  const int bonus = stars == 3   ? configure->bonus3Star
                    : stars == 2 ? configure->bonus2Star
                    : stars == 1 ? configure->bonus1Star
                                 : 0;

  // The win popup's buttons show after its stars; next goes to the map and level 2's popup.
  ASSERT_TRUE(WaitFor("WinPopup(Clone)/Buttons/Next", 10));
  ASSERT_TRUE(Press("WinPopup(Clone)/Buttons/Next"));
  ASSERT_TRUE(app_->RunUntil([] { return platform::SceneManager::ActiveScene() == "Map"; }, 5));
  ASSERT_TRUE(WaitFor("LevelPopup(Clone)", 5));
  EXPECT_EQ(LevelLoader::instance()->level, 2);

  GameData* data = GameData::instance();
  EXPECT_EQ(data->openedLevel, 2);
  EXPECT_EQ(data->GetLevelScore(1), score);
  EXPECT_EQ(data->GetLevelStar(1), stars);
  EXPECT_EQ(data->playerCoin, coinsBefore + bonus);
  ASSERT_NO_FATAL_FAILURE(ExpectMapShows(coinsBefore + bonus, stars, 2));

  Launch(12);
  EXPECT_EQ(GameData::instance()->openedLevel, 2);
  EXPECT_EQ(GameData::instance()->GetLevelScore(1), score);
  ExpectMapShows(coinsBefore + bonus, stars, 2);
}

TEST_F(EndToEnd, LosingLevelOneCountsTheTryAndTheMapStaysOnLevelOne) {
  UseHardLevelOne();
  Launch(5);
  const int coinsBefore = GameData::instance()->playerCoin;
  ASSERT_NO_FATAL_FAILURE(OpenLevel(1));
  ASSERT_EQ(board()->moveLeft, 6);
  ASSERT_NO_FATAL_FAILURE(PlayUntilTheEnd(kLevelOneColours, /*aimForThem=*/true));
  ASSERT_TRUE(Exists(UILosePopup::kObjectName));
  EXPECT_EQ(board()->moveLeft, 0);
  EXPECT_EQ(platform::EnginePrefs::GetInt("TrysN"), 1);
  EXPECT_EQ(platform::EnginePrefs::GetInt("TrysL"), 1);
  // The offer at two moves left was made and declined.
  EXPECT_EQ(board()->keepPlayingCount, 1);
  EXPECT_TRUE(board()->addMovesDeclined);
  EXPECT_EQ(GameData::instance()->playerCoin, coinsBefore);

  app_->Advance(1);
  ASSERT_TRUE(Press("LosePopup(Clone)/Map"));
  ASSERT_TRUE(app_->RunUntil([] { return platform::SceneManager::ActiveScene() == "Map"; }, 5));
  app_->Advance(1);
  EXPECT_FALSE(Exists("LevelPopup(Clone)"));
  EXPECT_EQ(GameData::instance()->openedLevel, 1);
  EXPECT_EQ(GameData::instance()->GetLevelScore(1), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectMapShows(coinsBefore, 0, 1));

  Launch(6);
  EXPECT_EQ(platform::EnginePrefs::GetInt("TrysN"), 1);
  ASSERT_NO_FATAL_FAILURE(ExpectMapShows(coinsBefore, 0, 1));
}

}  // namespace
