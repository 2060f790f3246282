// Game settings: the shipped file, and refusal of broken files with the file and member named.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/configure.h"
#include "platform/atomic_file.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/paths.h"

namespace {

// Reads the file the game itself loads, so the tests compare with its current values and keep
// passing when a setting is tuned. If the file can't be read, the failure is recorded and an empty
// object is parsed in its place, which avoids a parse error hiding the cause.
nlohmann::json ShippedSettings() {
  auto text = platform::ReadFile(platform::Paths::ReadOnlyDataPath() / Configure::kSettingsFile);
  EXPECT_TRUE(text.has_value());
  return nlohmann::json::parse(text.value_or("{}"));
}

TEST(Configure, ShippedSettingsLoadWhenTheObjectAwakes) {
  platform::HeadlessApp app;
  // Adding the component is enough to load the settings: no step is run before the values are
  // checked, so other objects can use them within the same frame.
  auto* configure = platform::GameObject::Create("Configure")->AddComponent<Configure>();
  EXPECT_EQ(Configure::instance(), configure);
  EXPECT_EQ(configure->loadError(), "");
  const auto file = ShippedSettings();
  EXPECT_FLOAT_EQ(configure->swapTime, file["swapTime"].get<float>());
  EXPECT_EQ(configure->scoreItem, file["scoreItem"].get<int>());
  EXPECT_EQ(configure->keepPlayingValues, file["keepPlayingValues"].get<std::vector<int>>());
  EXPECT_EQ(configure->checkSwap, file["checkSwap"].get<bool>());
  EXPECT_EQ(configure->FBLeaderboard, file["FBLeaderboard"].get<std::string>());
}

// The first Configure stays the shared instance and the newcomer removes its whole game object,
// not just the component. The removal is looked for after a step, so it need not have happened as
// soon as the component was added.
TEST(Configure, ASecondCopyDestroysItself) {
  platform::HeadlessApp app;
  auto* first = platform::GameObject::Create("Configure")->AddComponent<Configure>();
  platform::GameObject* second = platform::GameObject::Create("Configure2");
  second->AddComponent<Configure>();
  app.Step();
  EXPECT_EQ(Configure::instance(), first);
  EXPECT_EQ(platform::GameObject::Find("Configure2"), nullptr);
}

TEST(Configure, BrokenSettingsAreRefusedWholeWithTheFileAndMemberNamed) {
  struct Case {
    const char* what;
    // Gets a fresh copy of the shipped settings for each case, so every refusal comes from one
    // single fault.
    std::function<void(nlohmann::json&)> damage;
    // A fragment of the expected error. The range messages stop before the limits, so changing a
    // limit does not break the test.
    const char* message;
  } cases[] = {
      {"missing member", [](auto& j) { j.erase("destroyTime"); }, "\"destroyTime\" is missing"},
      {"wrong type", [](auto& j) { j["swapTime"] = "fast"; }, "\"swapTime\" must be a number"},
      {"out of range", [](auto& j) { j["dropTime"] = 0; }, "\"dropTime\" must be between"},
      {"integer expected", [](auto& j) { j["scoreItem"] = 1.5; },
       "\"scoreItem\" must be an integer"},
      {"bool expected", [](auto& j) { j["showHint"] = 1; }, "\"showHint\" must be true or false"},
      {"list entry",
       [](auto& j) {
         // This makes the list [90, "x"]. Entries are counted from 0, so the one that is not an
         // integer is named as entry 1.
         j["keepPlayingValues"] = {90, "x"};
       },
       "\"keepPlayingValues\" entry 1 must be an integer"},
      {"not a list", [](auto& j) { j["keepPlayingValues"] = 90; },
       "\"keepPlayingValues\" must be a list"},
      {"misspelt member", [](auto& j) { j["swaptime"] = 0.2; }, "\"swaptime\" is not a setting"},
      {"negative price", [](auto& j) { j["skipLevelCost"] = -1; }, "\"skipLevelCost\" must be"},
  };
  platform::HeadlessApp app;
  auto* configure = platform::GameObject::Create("Configure")->AddComponent<Configure>();
  // The values in force before any damaged text is tried; each refusal must leave them as they
  // are.
  const float swapTime = configure->swapTime;
  const int scoreItem = configure->scoreItem;
  for (const auto& c : cases) {
    nlohmann::json settings = ShippedSettings();
    settings["scoreItem"] = scoreItem + 7;  // would change if the file were applied in part
    c.damage(settings);
    std::string error;
    EXPECT_FALSE(configure->ApplySettings(settings.dump(), "config/configure.json", error))
        << c.what;
    // The error must carry the name passed to ApplySettings, which is a label here: the text comes
    // from memory and no file of that name is opened.
    EXPECT_NE(error.find("config/configure.json: "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_FLOAT_EQ(configure->swapTime, swapTime) << c.what;
    EXPECT_EQ(configure->scoreItem, scoreItem) << c.what;
  }
  std::string error;
  // Text cut off in the middle is refused as JSON, while the list below is valid JSON and fails
  // for not being an object.
  EXPECT_FALSE(configure->ApplySettings("{\"swapTime\": ", "x.json", error));
  EXPECT_EQ(error, "x.json: not valid JSON");
  EXPECT_FALSE(configure->ApplySettings("[1, 2]", "x.json", error));
  EXPECT_NE(error.find("top level"), std::string::npos);
}

// Every game of a run reads the same text: what is applied must still follow the text itself.
TEST(Configure, EachTextReadAppliesWhatItSaysWhateverWasReadBefore) {
  platform::HeadlessApp app;
  auto* configure = platform::GameObject::Create("Configure")->AddComponent<Configure>();
  const nlohmann::json shipped = ShippedSettings();
  nlohmann::json changed = shipped;
  changed["scoreItem"] = shipped["scoreItem"].get<int>() + 7;
  changed["FBLeaderboard"] = "other";
  nlohmann::json broken = changed;
  // Carries the changed values as well as the misspelt member, so a partial apply would show up as
  // a new scoreItem.
  broken["swaptime"] = 0.2;
  struct Read {
    const nlohmann::json* text;
    const char* source;
    const char* error;  // empty: applied
  };
  // The order matters. Repeats show that a text already read is applied or refused again, the
  // shipped text after a broken one shows that a refusal leaves nothing behind, and the broken
  // text under "b.json" shows that the error names the current source and not the earlier one.
  const Read reads[] = {{&shipped, "a.json", ""},        {&shipped, "a.json", ""},
                        {&changed, "a.json", ""},        {&broken, "a.json", "a.json: "},
                        {&broken, "a.json", "a.json: "}, {&shipped, "a.json", ""},
                        {&broken, "b.json", "b.json: "}, {&changed, "a.json", ""}};
  for (const Read& read : reads) {
    // Overwritten with values found in none of the texts, so a read that reports success without
    // assigning anything is caught.
    configure->scoreItem = -1;
    configure->FBLeaderboard = "unset";
    std::string error;
    const bool applied = configure->ApplySettings(read.text->dump(), read.source, error);
    SCOPED_TRACE(read.text->dump().substr(0, 40) + " from " + read.source);
    EXPECT_EQ(applied, *read.error == '\0');
    if (!applied) {
      // Searching backwards from position 0 can match just at the start, so this checks that the
      // error begins with the source's name.
      EXPECT_EQ(error.rfind(read.error, 0), 0u) << error;
      EXPECT_NE(error.find("\"swaptime\" is not a setting"), std::string::npos) << error;
      EXPECT_EQ(configure->scoreItem, -1);
      continue;
    }
    EXPECT_EQ(configure->scoreItem, (*read.text)["scoreItem"].get<int>());
    EXPECT_EQ(configure->FBLeaderboard, (*read.text)["FBLeaderboard"].get<std::string>());
  }
  // A second Configure given the text read last gets its values too.
  platform::GameObject* other = platform::GameObject::Create("Other");
  // No step is run after this, so the second copy is still there to be used, although it would
  // destroy itself as shown above.
  auto* fresh = other->AddComponent<Configure>();
  fresh->scoreItem = -1;
  std::string error;
  // The text was applied last to the other object. Remembering just that it had been read, without
  // its values, would leave -1 here.
  EXPECT_TRUE(fresh->ApplySettings(changed.dump(), "a.json", error)) << error;
  EXPECT_EQ(fresh->scoreItem, changed["scoreItem"].get<int>());
}

TEST(Configure, QuittingSavesTheLivesCounter) {
  platform::HeadlessApp app;
  platform::GameObject::Create("Configure")->AddComponent<Configure>();
  Configure::Lives().life = 3;
  Configure::Lives().timer = 42.5f;
  app.app().Quit();
  // Drops the values held in memory, so the checks below can pass only if quitting really wrote
  // them out.
  platform::EnginePrefs::Reload();  // what a restart reads back
  EXPECT_EQ(platform::EnginePrefs::GetInt(Configure::stringLife), 3);
  EXPECT_FLOAT_EQ(platform::EnginePrefs::GetFloat(Configure::stringTimer), 42.5f);
  // The time of leaving differs from run to run, so the test asks just that one was stored.
  EXPECT_FALSE(platform::EnginePrefs::GetString(Configure::exit_date_time).empty());
}

TEST(Configure, AMissingFileKeepsTheBuiltInValuesAndSaysWhy) {
  const auto empty = std::filesystem::temp_directory_path() / "sugarfall-no-assets";
  // The directory exists and is empty, so what fails is finding the settings file, not reaching
  // the directory.
  std::filesystem::create_directories(empty);
  ::setenv("SUGARFALL_ASSETS_DIR", empty.c_str(), 1);
  // The path has to be refreshed after the variable is set and before Configure awakes, or the
  // shipped file would still be found.
  platform::Paths::Refresh();
  {
    // The inner scope ends the app before the paths are put back, so nothing from this test
    // outlives the changed directory.
    platform::HeadlessApp app;
    auto* configure = platform::GameObject::Create("Configure")->AddComponent<Configure>();
    EXPECT_NE(configure->loadError().find("config/configure.json: missing"), std::string::npos)
        << configure->loadError();
    EXPECT_EQ(configure->plusMoves, 5);
    EXPECT_EQ(configure->maxLevel, 100);
    EXPECT_TRUE(configure->keepPlayingValues.empty());
  }
  ::unsetenv("SUGARFALL_ASSETS_DIR");
  // Returns later tests in the same process to the real assets. The checks above are EXPECTs,
  // which don't leave the function, so this runs even when one of them fails.
  platform::Paths::Refresh();
}

}  // namespace
