// The game's own command line, run as a player would: --help works anywhere, bad options and
// unknown scenes say what is known, --level opens that level, and without a display the game
// refuses to run unseen unless it only takes a screenshot.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/shell_run.h"

#ifdef SUGARFALL_GAME

namespace {

using GameRun = shell_run::Run;
using shell_run::Slurp;

// A folder of each test's own: ctest runs the tests side by side.
std::filesystem::path TestFolder() {
  return std::filesystem::temp_directory_path() /
         (std::string("sugarfall-game-arguments-") +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
          std::to_string(::getpid()));
}

GameRun RunGame(const std::string& environment, const std::string& arguments) {
  const auto folder = TestFolder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "data");
  return shell_run::RunIn(folder, "cd '" + folder.string() +
                                      "' && env -u DISPLAY -u WAYLAND_DISPLAY " + environment +
                                      " SUGARFALL_DATA_DIR='" + (folder / "data").string() +
                                      "' '" SUGARFALL_GAME "' " + arguments);
}

TEST(GameArguments, AnswerAsTheConventionsSayWithOrWithoutADisplay) {
  struct Case {
    std::string environment, arguments;
    int status;
    std::string inOut, inErr;  // fragments expected on stdout and stderr ("" matches any)
  };
  const Case cases[] = {
      {"-u SDL_VIDEODRIVER", "--help", 0, "--level N", ""},
      {"-u SDL_VIDEODRIVER", "--bogus", 1, "", "unknown option \"--bogus\""},
      {"", "--scene Nowhere", 1, "", "the scenes are "},
      {"", "--level 0", 1, "", "--level needs a level number from 1"},
      {"", "--level 2 --scene Map", 1, "", "--level opens the scene \"Play\""},
      {"SDL_VIDEODRIVER=dummy", "--skip-intro", 1, "", "no display"},
      {"SDL_VIDEODRIVER=dummy", "--level 999 --screenshot shot.png --frames 2", 1, "",
       "Levels/999"},
  };
  for (const Case& c : cases) {
    const GameRun run = RunGame(c.environment, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.out.find(c.inOut), std::string::npos) << c.arguments << "\n" << run.out;
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << c.arguments << "\n" << run.err;
  }
  const GameRun unknown = RunGame("", "--scene Nowhere");
  for (const char* scene : {"Map", "Play", "Startup"}) {
    EXPECT_NE(unknown.err.find(scene), std::string::npos) << scene;
  }
}

TEST(GameArguments, LevelOpensThatLevelInTheWindow) {
  const GameRun run = RunGame("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                              "--level 3 --screenshot shot.png --frames 30 --seed 5");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto folder = TestFolder();
  EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));
  // The game's own event log says which level started.
  EXPECT_NE(
      Slurp(folder / "data" / "analytics.jsonl").find(R"("Level_Start","params":{"level":3,)"),
      std::string::npos);
}

}  // namespace

#endif
