// The text table: its file, the language of a run, missing keys in both kinds of build, labels
// that start before the table is ready, the language switch, and the shipped table itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/localization/localization_manager.h"
#include "framework/localization/localized_image.h"
#include "framework/localization/localized_text.h"
#include "framework/localization/plain_localization_manager.h"
#include "framework/purchases/iap.h"
#include "platform/atomic_file.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/ui.h"

using Orvex::LocalizationTable;
using platform::GameObject;

namespace {

// Small but with every case the tests need: a translated text, one with a placeholder, one without
// a translation, and a key that appears twice.
constexpr const char* kTable = R"({
  "base_language": "en",
  "items": [
    {"key": "play", "base_value": "Play", "localized_values": [{"language": "es", "value": "Jugar"}]},
    {"key": "level", "base_value": "Level {0}",
     "localized_values": [{"language": "es", "value": "Nivel {0}"}]},
    {"key": "only.base", "base_value": "Gems"},
    {"key": "play", "base_value": "Again", "localized_values": []}
  ]
})";

// A read-only data folder and a data folder of the test's own.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep the folders apart, so tests running side by side do
    // not overwrite each other's files.
    root_ = std::filesystem::temp_directory_path() /
            ("sugarfall-l10n-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "assets");
    std::filesystem::create_directories(root_ / "data");
    std::ofstream(root_ / "assets" / "texts.json") << kTable;
    ::setenv("SUGARFALL_ASSETS_DIR", (root_ / "assets").c_str(), 1);
    // The folder variable has just been changed, and Refresh makes Paths take it up. TearDown does
    // the same after removing the variable.
    platform::Paths::Refresh();
    // Language and build kind are set for every test, because the machine's own language would
    // otherwise decide which texts are shown.
    platform::Device::SetLanguageCode("en");
    platform::Device::SetDevelopmentBuild(false);
  }
  void TearDown() override {
    ::unsetenv("SUGARFALL_ASSETS_DIR");
    platform::Paths::Refresh();
    platform::Device::SetDevelopmentBuild(false);
    // Removed last, once Paths no longer points into the folder.
    std::filesystem::remove_all(root_);
  }
  Orvex::LocalizationManager* AddManager(const std::string& language = "base") {
    // The fields are filled in before a frame is stepped, and the table becomes ready during a
    // step. A caller may therefore still change the manager after this returns, as the tests for
    // fonts and for a missing file do.
    auto* manager = GameObject::Create("Managers")->AddComponent<Orvex::LocalizationManager>();
    manager->localizationFile = "texts";
    manager->localizationLanguage = language;
    return manager;
  }
  std::filesystem::path root_;
};

// Errors start with the name passed to Parse. An item is counted from 0, and its key is added once
// that is known, so a bad translation of the first item reads: item 0 ("a").
TEST(LocalizationTableParse, DamagedTablesNameTheFileAndTheItem) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"{", "t.json: not valid JSON"},
      {"[]", "t.json: the top level is not an object"},
      {R"({"items": {}})", "t.json: \"items\" must be a list"},
      {R"({"items": [{"key": "a"}]})", "t.json: item 0 needs the texts \"key\" and \"base_value\""},
      {R"({"items": [{"key": "", "base_value": "x"}]})", "t.json: item 0 has an empty \"key\""},
      {R"({"items": [{"key": "a", "base_value": "x", "localized_values": [{"language": 1}]}]})",
       "t.json: item 0 (\"a\"): each localized value needs the texts \"language\" and \"value\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LocalizationTable::Parse(c.text, "t.json", error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(LocalizationTableParse, ARepeatedKeyKeepsItsFirstTextAndWarns) {
  std::string error;
  const auto table = LocalizationTable::Parse(kTable, "t.json", error);
  ASSERT_TRUE(table) << error;
  // "base" is the name for the untranslated texts, while the list of languages gives their real
  // code, "en".
  EXPECT_EQ(table->TextsFor("base").at("play"), "Play");
  EXPECT_EQ(table->TextsFor("es").at("play"), "Jugar");
  EXPECT_EQ(table->TextsFor("es").at("only.base"), "Gems") << "no translation: the base text";
  // A repeated key is not an error: the table is still returned, "Again" is dropped, and the
  // warning is the one trace of it.
  ASSERT_EQ(table->warnings.size(), 1u);
  EXPECT_NE(table->warnings[0].find("\"play\" appears again"), std::string::npos);
  EXPECT_EQ(table->languages, (std::vector<std::string>{"en", "es"}));
}

TEST(LocalizationLanguage, ChoiceThenSettingsThenDeviceThenBase) {
  std::string error;
  const auto table = LocalizationTable::Parse(kTable, "t.json", error);
  ASSERT_TRUE(table);
  struct Case {
    // The remembered choice wins, then a language named in the settings, then the device's. A
    // setting of "base" leaves the decision to the device, so "es" there gives "es". A language
    // absent from the table, such as "fr", ends at the base texts, and a choice of "en" also gives
    // "base", since that is the table's base language.
    const char *chosen, *settings, *device, *expected;
  } cases[] = {
      {"", "base", "en", "base"},   {"", "base", "es", "es"},   {"", "base", "fr", "base"},
      {"", "es", "en", "es"},       {"en", "es", "es", "base"}, {"es", "base", "fr", "es"},
      {"de", "base", "fr", "base"},  // a remembered choice the table no longer has
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Orvex::LocalizationManager::ResolveLanguage(*table, c.chosen, c.settings, c.device),
              c.expected)
        << c.chosen << "/" << c.settings << "/" << c.device;
  }
}

TEST_F(LocalizationTest, LookupsBeforeTheTableIsReadyAreEmptyAndLabelsFillInLater) {
  platform::HeadlessApp app(1);
  auto* label = GameObject::Create("Label")->AddComponent<platform::Text>();
  // A text put there beforehand shows that Set clears the label when no table is ready, instead of
  // leaving the old words on screen.
  label->text = "stale";
  Orvex::LocalizedText::Set(*label, "level", {"7"});
  EXPECT_EQ(label->text, "") << "no table yet";
  EXPECT_EQ(Orvex::LocalizationManager::GetLocalizedValue("play"), "");
  AddManager();
  app.Step();
  // The key and its argument "7" were kept with the label, as nobody calls Set again before this
  // check.
  EXPECT_EQ(label->text, "Level 7") << "refreshed when the table became ready";
}

TEST_F(LocalizationTest, MissingKeysShowTheMarkerOnlyInDevelopmentBuilds) {
  platform::HeadlessApp app(1);
  AddManager("es");
  app.Step();
  // Cleared after the table has loaded, so the message found below comes from the lookup itself.
  platform::Log::Clear();
  EXPECT_EQ(Orvex::LocalizationManager::GetLocalizedValue("nope"), "nope");
  EXPECT_TRUE(platform::Log::Contains("Localized text not found [nope]"));
  // The build kind is looked at on each lookup, so the same missing key changes from the bare key
  // to the marker without a new manager.
  platform::Device::SetDevelopmentBuild(true);
  EXPECT_EQ(Orvex::LocalizationManager::GetLocalizedValue("nope"),
            "Localized text not found [nope]");
}

TEST_F(LocalizationTest, TheSwitchChangesEveryLabelAndIsRemembered) {
  {
    // Both apps in this test use the same data folder. The block ends the first one before the
    // second starts, as a restart of the game would.
    platform::HeadlessApp app(1, root_ / "data");
    AddManager();
    auto* play = GameObject::Create("Play")->AddComponent<platform::Text>();
    auto* level = GameObject::Create("Level")->AddComponent<platform::Text>();
    // One label is set before the table is ready and the other after it, to show that the switch
    // reaches both.
    Orvex::LocalizedText::Set(*play, "play");
    app.Step();
    Orvex::LocalizedText::Set(*level, "level", {"3"});
    EXPECT_EQ(play->text, "Play");
    Orvex::LocalizationManager::SetLanguage("es");
    // No frame is stepped after SetLanguage, so the labels have to be refreshed inside that call.
    EXPECT_EQ(play->text, "Jugar");
    EXPECT_EQ(level->text, "Nivel 3");
    EXPECT_EQ(Orvex::LocalizationManager::CurrentLanguage(), "es");
  }
  platform::HeadlessApp app(1, root_ / "data");
  AddManager();
  app.Step();
  // The settings say "base" and the device "en", so Spanish can come only from the choice stored
  // by the first app.
  EXPECT_EQ(Orvex::LocalizationManager::GetLocalizedValue("play"), "Jugar") << "remembered";
}

TEST_F(LocalizationTest, LabelsTakeTheFontOfTheLanguageShown) {
  platform::HeadlessApp app(1, root_ / "data");
  // Fonts are listed by language code. A language without an entry uses the label's default, which
  // must also come back after a switch away from Spanish.
  AddManager()->localizedFonts = {{"es", "DejaVuSansCondensed"}};
  auto* play = GameObject::Create("Play")->AddComponent<platform::Text>();
  Orvex::LocalizedText::Set(*play, "play");
  app.Step();
  EXPECT_EQ(play->font, "") << "English has no font of its own";
  Orvex::LocalizationManager::SetLanguage("es");
  EXPECT_EQ(play->font, "DejaVuSansCondensed");
  Orvex::LocalizationManager::SetLanguage("en");
  EXPECT_EQ(play->font, "") << "back to the default font";
}

TEST_F(LocalizationTest, LetteredArtFollowsTheLanguageWhereItHasOne) {
  std::filesystem::create_directories(root_ / "assets" / "Sprites");
  // The Spanish art is the base path with "_es" added. "word" has such a file and "plain" has
  // none, which gives both outcomes below.
  for (const char* name : {"word", "word_es", "plain"}) {
    std::ofstream(root_ / "assets" / "Sprites" / (std::string(name) + ".svg")) << "<svg/>";
  }
  platform::HeadlessApp app(1, root_ / "data");
  auto* word = GameObject::Create("Word")->AddComponent<platform::Image>();
  auto* plain = GameObject::Create("Plain")->AddComponent<platform::Image>();
  // Set before any manager exists, so the image has to be remembered and updated once the language
  // is known.
  Orvex::LocalizedImage::Set(*word, "Sprites/word");
  Orvex::LocalizedImage::Set(*plain, "Sprites/plain");
  EXPECT_EQ(word->sprite.path(), "Sprites/word") << "the base art until the table is ready";
  AddManager("es");
  app.Step();
  EXPECT_EQ(word->sprite.path(), "Sprites/word_es") << "refreshed when the table became ready";
  EXPECT_EQ(plain->sprite.path(), "Sprites/plain") << "no Spanish art: the base art serves";
  Orvex::LocalizationManager::SetLanguage("en");
  EXPECT_EQ(word->sprite.path(), "Sprites/word");
  Orvex::LocalizationManager::SetLanguage("es");
  EXPECT_EQ(word->sprite.path(), "Sprites/word_es");
}

TEST_F(LocalizationTest, WordsFromDataShowTheTablesTextWhereItHasOne) {
  platform::HeadlessApp app(1, root_ / "data");
  AddManager();
  app.Step();
  auto* known = GameObject::Create("Known")->AddComponent<platform::Text>();
  auto* unknown = GameObject::Create("Unknown")->AddComponent<platform::Text>();
  // The table's "Play" wins over the "Start" passed in; the third argument is used when the table
  // lacks the key.
  Orvex::LocalizedText::SetOr(*known, "play", "Start");
  // Cleared just before the call with the unknown key, so the check below covers that call: a
  // fallback that serves must not be logged as a missing text.
  platform::Log::Clear();
  Orvex::LocalizedText::SetOr(*unknown, "product.x.title", "Gold pack");
  EXPECT_EQ(known->text, "Play");
  EXPECT_EQ(unknown->text, "Gold pack");
  EXPECT_FALSE(platform::Log::Contains("Localized text not found")) << "not a missing text";
  Orvex::LocalizationManager::SetLanguage("es");
  EXPECT_EQ(known->text, "Jugar") << "follows the switch";
  EXPECT_EQ(unknown->text, "Gold pack");
  // The label was set with a fallback before. A plain Set has to replace both the key and the
  // fallback, or the old words could return.
  Orvex::LocalizedText::Set(*known, "level", {"2"});
  EXPECT_EQ(known->text, "Nivel 2") << "a plain key again: the fallback is gone";
}

TEST_F(LocalizationTest, AMissingFileLeavesTheTableNotReady) {
  platform::HeadlessApp app(1);
  auto* manager = AddManager();
  // Changed before the first frame, so the manager tries this name and not the fixture's "texts".
  manager->localizationFile = "absent";
  app.Step();
  EXPECT_FALSE(manager->IsReady());
  EXPECT_TRUE(platform::Log::Contains("Cannot find localization file absent.json"));
  EXPECT_EQ(Orvex::LocalizationManager::GetLocalizedValue("play"), "");
}

TEST_F(LocalizationTest, ThePlainTableReadsKeysAndValues) {
  std::ofstream(root_ / "assets" / "plain.json")
      << R"({"items": [{"key": "a", "value": "A"}, {"key": "a", "value": "B"}]})";
  platform::HeadlessApp app(1);
  // The leading colons choose the global manager, a separate class from Orvex::LocalizationManager
  // with a simpler file: one value for each key and no languages.
  auto* manager = GameObject::Create("Plain")->AddComponent<::LocalizationManager>();
  manager->defaultLanguageFile = "plain";
  app.Step();
  ASSERT_TRUE(manager->IsReady());
  // As in the other table, the first of two equal keys is kept.
  EXPECT_EQ(::LocalizationManager::GetLocalizedValue("a"), "A");
  // This manager puts the key straight after the marker, with no space or brackets between them.
  EXPECT_EQ(::LocalizationManager::GetLocalizedValue("b"), "Localized text not foundb");
}

// The shipped table: it reads without a warning and every key is in Spanish too.
TEST(ShippedTexts, EveryKeyHasItsSpanishText) {
  // Here the name is a macro fixed at build time, not the environment variable that the fixture
  // sets, so the test reads the real assets whatever ran before it.
  const auto path = std::filesystem::path(SUGARFALL_ASSETS_DIR) / "localization" / "texts.json";
  const auto text = platform::ReadFile(path);
  ASSERT_TRUE(text) << path;
  std::string error;
  const auto table = LocalizationTable::Parse(*text, path.string(), error);
  ASSERT_TRUE(table) << error;
  // The message after << is built only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(table->warnings.empty()) << table->warnings.front();
  EXPECT_EQ(table->baseLanguage, "en");
  for (const auto& item : table->items) {
    EXPECT_TRUE(item.values.count("es")) << "no Spanish text for \"" << item.key << "\"";
    EXPECT_FALSE(item.baseValue.empty()) << item.key;
  }
}

// Every product the shipped catalogue sells has its name and description in the table.
TEST(ShippedTexts, EveryProductOfTheCatalogueIsNamed) {
  const auto assets = std::filesystem::path(SUGARFALL_ASSETS_DIR);
  const auto texts = platform::ReadFile(assets / "localization" / "texts.json");
  const auto settings = platform::ReadFile(assets / "config" / "orvex_settings.json");
  ASSERT_TRUE(texts && settings);
  std::string error;
  const auto table = LocalizationTable::Parse(*texts, "texts.json", error);
  ASSERT_TRUE(table) << error;
  // These are the base texts; the test above checks that the base language is "en".
  const auto english = table->TextsFor("base");
  const auto catalogue = nlohmann::json::parse(*settings).at("iaps");
  // With an empty catalogue the loop below would pass without checking anything.
  ASSERT_FALSE(catalogue.empty());
  for (const auto& product : catalogue) {
    // The sku is filled in and nothing else, as both text keys are worked out from it.
    Orvex::IAP iap;
    iap.sku = product.at("sku").get<std::string>();
    for (const std::string& key : {iap.titleKey(), iap.descriptionKey()}) {
      EXPECT_TRUE(english.count(key)) << "no text \"" << key << "\"";
    }
    // A missing title was already reported in the loop above. Without this guard at() would throw
    // and end the test before the remaining products were checked.
    if (english.count(iap.titleKey())) {
      EXPECT_EQ(english.at(iap.titleKey()), product.at("testTitle").get<std::string>())
          << "the store's page and the game name it alike";
    }
  }
}

}  // namespace
