// The map and its screens report themselves to the analytics log as they open.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "map/map_scene.h"
#include "map_test_support.h"
#include "platform/game_object.h"

using map_test::MapFixture;

namespace {

class ScreenAnalytics : public ::testing::Test, public MapFixture {
 protected:
  // Reads the whole log afresh on every call, so the result grows through a test and lists screens
  // in the order they were logged.
  std::vector<std::string> ScreensLogged() {
    std::vector<std::string> screens;
    std::ifstream in(app.dataDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      // A malformed line makes parse throw and fails the test. The event is const, so each line
      // must have a params member: operator[] cannot add a missing one here.
      const auto event = nlohmann::json::parse(line);
      if (event["params"].contains("screenName")) screens.push_back(event["params"]["screenName"]);
    }
    return screens;
  }
};

TEST_F(ScreenAnalytics, TheMapAndItsSettingsScreenAreLoggedWhenTheyOpen) {
  Seed(2);
  OpenMap();
  EXPECT_EQ(ScreensLogged(), (std::vector<std::string>{"Map"}));
  Map()->SettingsButtonClick();
  app.Step(2);
  EXPECT_EQ(ScreensLogged(), (std::vector<std::string>{"Map", "Settings"}));
  Map()->LifeButtonClick();
  app.Step(2);
  EXPECT_EQ(ScreensLogged().size(), 2u) << "the lives popup is no screen of its own";
}

}  // namespace
