// The game's own start-up: on the first start the terms step holds the game until the player
// accepts; the managers object and the map come only after; a second start goes straight on.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/scenes/framework_managers.h"
#include "app/scenes/game_scenes.h"
#include "app/scenes/startup_scene.h"
#include "framework/core/gdpr_manager.h"
#include "framework/core/logo_scene_manager.h"
#include "framework/core/rate_manager.h"
#include "framework/localization/localization_manager.h"
#include "platform/consent_store.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"

using platform::GameObject;

namespace {

// Gives each test its own data folder, so consent stored by one test cannot answer the terms in
// another.
class StartupConsent : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the six X characters in place with a unique
    // ending.
    char pattern[] = "/tmp/sugarfall-startup-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    platform::Log::SetEchoLevel(platform::LogLevel::Warning);
    Orvex::LogoSceneManager::skipIntro = true;
  }
  void TearDown() override {
    // The flag is static and outlives the test, so it is put back here for tests that run later in
    // the same process.
    Orvex::LogoSceneManager::skipIntro = false;
    std::filesystem::remove_all(dir_);
  }
  static GameObject* Terms() { return GameObject::Find("TermsDialog(Clone)"); }
  std::filesystem::path dir_;
};

// Two starts share dir_: the first has to ask and store the answer, the second has to find it. The
// inner block destroys the first app before the second is made.
TEST_F(StartupConsent, TheFirstStartWaitsForTheTermsAndTheSecondDoesNot) {
  {
    platform::HeadlessApp app(1, dir_);
    RegisterGameScenes();
    app.LoadScene(kStartupSceneName);
    app.Advance(5);
    ASSERT_NE(Terms(), nullptr) << "the terms are asked before anything else";
    EXPECT_EQ(platform::SceneManager::ActiveScene(), kStartupSceneName);
    // This test does not call EnsureFrameworkManagers, so a manager found here would have been
    // made by the start-up too early.
    EXPECT_EQ(Orvex::RateManager::Instance(), nullptr) << "no managers before the answer";
    EXPECT_FALSE(Orvex::GDPRManager::ConsentAnswered());
    auto* title =
        Terms()->transform().Find("Card/Title")->gameObject().GetComponent<platform::Text>();
    EXPECT_EQ(title->text, "Before you play") << "the dialog shows its texts";
    Terms()
        ->transform()
        .Find("Card/Accept")
        ->gameObject()
        .GetComponent<platform::Button>()
        ->Click();
    // Polls for the map rather than stepping a fixed time, and fails if it is not reached within
    // the limit of 10.
    ASSERT_TRUE(app.RunUntil([] { return platform::SceneManager::ActiveScene() == "Map"; }, 10));
    EXPECT_NE(Orvex::RateManager::Instance(), nullptr);
    EXPECT_TRUE(Orvex::GDPRManager::ConsentAnswered());
  }
  // The consent store is reloaded between the starts, so that the second one does not lean on what
  // the first left in memory.
  platform::ConsentStore::Reload();
  platform::HeadlessApp app(1, dir_);
  RegisterGameScenes();
  app.LoadScene(kStartupSceneName);
  ASSERT_TRUE(app.RunUntil([] { return platform::SceneManager::ActiveScene() == "Map"; }, 10));
  EXPECT_EQ(Terms(), nullptr);
}

// As the game starts: its framework managers (with their text table) are made before the first
// scene, and the studio's logo plays before the terms.
TEST_F(StartupConsent, AfterTheLogoTheTermsShowBesideTheGamesOwnManagers) {
  // Undoes the skip that SetUp switched on, since this test needs the logo to play.
  Orvex::LogoSceneManager::skipIntro = false;
  platform::HeadlessApp app(1, dir_);
  RegisterGameScenes();
  // Called before the scene is loaded, the order this test is about; the terms must still appear
  // with the managers already there.
  EnsureFrameworkManagers();
  app.LoadScene(kStartupSceneName);
  ASSERT_TRUE(app.RunUntil([] { return Terms() != nullptr; }, 5))
      << "the start stopped at the logo";
  EXPECT_NE(GameObject::Find("Orvex"), nullptr) << "the start-up's own object is kept";
  Terms()->transform().Find("Card/Accept")->gameObject().GetComponent<platform::Button>()->Click();
  EXPECT_TRUE(app.RunUntil([] { return platform::SceneManager::ActiveScene() == "Map"; }, 10));
}

}  // namespace
