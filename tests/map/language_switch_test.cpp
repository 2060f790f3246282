// The settings popup's language switch: every text on screen changes at once, popups opened
// afterwards come in the new language, and the choice is what the next start reads.

#include <gtest/gtest.h>

#include "framework/core/orvex_settings.h"
#include "framework/localization/localization_manager.h"
#include "map_test_support.h"
#include "platform/engine_prefs.h"

using namespace platform;
using map_test::MapFixture;

namespace {

class LanguageSwitchTest : public ::testing::Test, public MapFixture {
 protected:
  ~LanguageSwitchTest() override { Orvex::LocalizationManager::SetLanguage("en"); }

  bool Tap(const char* path) {
    GameObject* object = GameObject::Find(path);
    if (!object || !app.TapUI(object)) return false;
    app.Advance(0.3);
    return true;
  }
};

TEST_F(LanguageSwitchTest, SpanishChangesTheMapAndItsPopupsAtOnceAndIsRemembered) {
  Seed(3);
  OpenMap();
  EXPECT_EQ(Label("Canvas/TopBar/Lives/Time"), "FULL");
  Map()->SettingsButtonClick();
  app.Advance(0.6);
  EXPECT_EQ(Label("Canvas/SettingsPopup(Clone)/Title"), "Settings");

  ASSERT_TRUE(Tap("Canvas/SettingsPopup(Clone)/Language_es"));
  EXPECT_EQ(Orvex::LocalizationManager::CurrentLanguage(), "es");
  // The open popup and the map behind it, without reopening anything.
  EXPECT_EQ(Label("Canvas/SettingsPopup(Clone)/Title"), "Ajustes");
  EXPECT_EQ(Label("Canvas/SettingsPopup(Clone)/Done/Label"), "Aceptar");
  EXPECT_EQ(Label("Canvas/TopBar/Lives/Time"), "LLENO");
  ASSERT_TRUE(Tap("Canvas/SettingsPopup(Clone)/Done"));
  app.Advance(0.6);

  Configure::instance()->beginFiveMovesLevel = 3;
  UILevelPopup* popup = OpenLevel(2);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->levelText->text, "Nivel 2");
  EXPECT_EQ(Label("Canvas/LevelPopup(Clone)/BoostersCaption"), "Potenciadores");
  EXPECT_EQ(popup->lockedText1->text, "Requiere\nnivel 3") << "argument texts follow too";

  // The next start reads the choice back, whatever the device says.
  EXPECT_EQ(EnginePrefs::GetString(Orvex::LocalizationManager::kLanguageKey), "es");
  const Orvex::OrvexSettings& settings = Orvex::OrvexSettings::Instance();
  ASSERT_TRUE(Orvex::LocalizationManager::Instance()->LoadLocalizedText(
      settings.localizationFile, settings.localizationLanguage));
  EXPECT_EQ(Orvex::LocalizationManager::CurrentLanguage(), "es");
  EXPECT_EQ(popup->levelText->text, "Nivel 2");

  Orvex::LocalizationManager::SetLanguage("en");
  EXPECT_EQ(popup->levelText->text, "Level 2");
  EXPECT_EQ(Label("Canvas/TopBar/Lives/Time"), "FULL");
}

}  // namespace
