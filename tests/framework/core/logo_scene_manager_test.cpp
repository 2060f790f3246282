/*
 * Drives the start-up sequence in simulated time: logo, optional splash, consent step, then the
 * managers and the first scene. The fixture swaps in a consent step that stays open until the test
 * closes it, and a scene that records when it was loaded. Each test adjusts the settings, calls
 * Begin, advances the clock and compares the recorded times with the start. Settings and the skip
 * flag have to be set before Begin, because it hands them over and runs the first frame.
 */
#include "framework/core/logo_scene_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "framework/core/consent_step.h"
#include "framework/core/dispatcher.h"
#include "framework/storage/player_prefs.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"

using Orvex::LogoSceneManager;
using Orvex::OrvexSettings;
using platform::GameObject;
using platform::Time;

namespace {

// A consent step the test closes by hand, recording when it was asked.
class HeldConsentStep : public Orvex::ConsentStep {
 public:
  void ShowIfNeeded(std::function<void()> closed) override {
    askedAt = Time::time();
    closed_ = std::move(closed);
  }
  void RequestTrackingPermission(std::function<void(bool)> answered) override {
    trackingAsked = true;
    // Answers within the call, so the permission request never holds up the sequence under test.
    answered(false);
  }
  // Empties the stored callback before running it, so a second Close cannot repeat it. Closing
  // before the step was asked for throws, because an empty std::function is called.
  void Close() { std::exchange(closed_, {})(); }
  // Negative means not asked yet. The tests rely on this, as a real time is zero or more.
  double askedAt = -1;
  bool trackingAsked = false;

 private:
  std::function<void()> closed_;
};

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    consent = std::make_shared<HeldConsentStep>();
    Orvex::ConsentStep::SetCurrent(consent);
    platform::SceneManager::Register("Test.FirstScene", [this] { firstSceneAt = Time::time(); });
    platform::Resources::RegisterTemplate(
        "Test/Managers", [](GameObject& root) { root.AddComponent<Orvex::Dispatcher>(); });
    platform::Resources::RegisterTemplate("Test/SplashWithButton", [](GameObject& root) {
      GameObject::Create("Play", &root)->AddComponent<platform::Button>();
    });
    // Has no button below it, which is what makes this splash a timed one.
    platform::Resources::RegisterTemplate("Test/SplashPicture", [](GameObject&) {});
    settings.sceneToLoad = "Test.FirstScene";
    settings.animationTime = 3;
  }
  // The current step and the skip flag are static and would otherwise carry over into the next
  // test.
  void TearDown() override {
    Orvex::ConsentStep::SetCurrent(nullptr);
    LogoSceneManager::skipIntro = false;
  }
  // Builds the start-up manager with the test's settings and runs its first frame.
  LogoSceneManager* Begin() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    GameObject* background = GameObject::Create("Background", canvas);
    GameObject* object = GameObject::Create("Orvex");
    GameObject::DontDestroyOnLoad(object);  // as in the game: it outlives the start-up scene
    object->SetActive(false);               // the fields are set before it awakes
    auto* manager = object->AddComponent<LogoSceneManager>();
    manager->settings_Orvex = settings;
    manager->ManagersTemplate = "Test/Managers";
    manager->backgroundImage = background->AddComponent<platform::Image>();
    object->SetActive(true);
    // The zero point for the time checks, taken after the manager awakes and before its first
    // frame.
    startedAt = Time::time();
    app.Step();
    return manager;
  }
  platform::HeadlessApp app{1};
  std::shared_ptr<HeldConsentStep> consent;
  OrvexSettings settings;
  double startedAt = 0;
  double firstSceneAt = -1;
};

TEST_F(StartUp, WithoutASplashTheConsentStepComesAfterTheLogoAndTheSceneOneSecondAfterIt) {
  LogoSceneManager* manager = Begin();
  // 2.9 seconds and then 0.2 more put the two checks on either side of the 3 second logo.
  app.Advance(2.9);
  EXPECT_LT(consent->askedAt, 0);
  app.Advance(0.2);
  ASSERT_GE(consent->askedAt, 0);
  EXPECT_NEAR(consent->askedAt - startedAt, 3.0, 0.05);
  EXPECT_EQ(manager->managers(), nullptr) << "managers wait for the consent step";
  app.Advance(5);
  EXPECT_LT(firstSceneAt, 0) << "the step is still open";

  const double closedAt = Time::time();
  // The managers are expected straight after this call, without a frame in between, while the
  // scene follows a second later.
  consent->Close();
  ASSERT_NE(manager->managers(), nullptr);
  EXPECT_EQ(manager->managers()->parent(), manager->gameObject());
  EXPECT_NE(Orvex::Dispatcher::instance(), nullptr);
  EXPECT_TRUE(consent->trackingAsked);
  // Gives up after 3 seconds. The time would then still be -1 and the next check would fail.
  app.RunUntil([&] { return firstSceneAt >= 0; }, 3);
  EXPECT_NEAR(firstSceneAt - closedAt, 1.0, 0.05);
}

TEST_F(StartUp, ASplashWithAButtonWaitsForTheButton) {
  settings.splashPanel = "Test/SplashWithButton";
  LogoSceneManager* manager = Begin();
  app.Advance(3.1);
  ASSERT_NE(manager->splash(), nullptr);
  EXPECT_EQ(manager->splash()->parent(), GameObject::Find("Canvas")) << "beside the background";
  // Ten times the animation time, to show that a splash with a button has no time limit.
  app.Advance(30);
  EXPECT_LT(consent->askedAt, 0);
  manager->splash()->GetComponentInChildren<platform::Button>()->Click();
  EXPECT_GE(consent->askedAt, 0);
}

TEST_F(StartUp, ASplashWithoutAButtonStaysForTheAnimationTime) {
  settings.splashPanel = "Test/SplashPicture";
  Begin();
  // The logo and the splash each last the animation time, 3 + 3 = 6 seconds, so 5.9 and 6.1 lie on
  // either side of the change.
  app.Advance(5.9);
  EXPECT_LT(consent->askedAt, 0);
  app.Advance(0.2);
  EXPECT_NEAR(consent->askedAt - startedAt, 6.0, 0.05);
}

TEST_F(StartUp, AnEmptyFirstSceneStaysOnTheLogo) {
  settings.sceneToLoad = "";
  LogoSceneManager* manager = Begin();
  // Far longer than logo and splash together, so a consent request that was merely late would show
  // up.
  app.Advance(30);
  EXPECT_LT(consent->askedAt, 0);
  EXPECT_EQ(manager->managers(), nullptr);
}

TEST_F(StartUp, SkippingTheIntroReachesTheFirstSceneAtOnceThroughTheConsentStep) {
  LogoSceneManager::skipIntro = true;
  // This splash would wait for a click that is never made, so reaching the managers shows that it
  // was passed over.
  settings.splashPanel = "Test/SplashWithButton";
  // The held step would stay open for good, so it is taken out before Begin.
  Orvex::ConsentStep::SetCurrent(nullptr);  // the step of this build closes at once
  LogoSceneManager* manager = Begin();
  ASSERT_NE(manager->managers(), nullptr);
  app.Step();
  EXPECT_GE(firstSceneAt, 0);
  EXPECT_NEAR(firstSceneAt - startedAt, 0, 0.05);
}

TEST_F(StartUp, PreferencesTakeTheSettingsModeAndAreWrittenWhenTheAppPauses) {
  settings.encryptedPlayerPrefs = false;
  // With no scene to load the sequence stops at the logo, which leaves the preferences as the only
  // thing under test.
  settings.sceneToLoad = "";
  Pellow::PlayerPrefs::Reload();
  Begin();
  Pellow::PlayerPrefs::SetString("Test.Key", "plain");
  // Pausing is what triggers the write. The plain file must appear and the secure one must not, as
  // encryption is off.
  app.app().SetPaused(true);
  EXPECT_TRUE(std::filesystem::exists(Pellow::PlayerPrefs::fileName()));
  EXPECT_FALSE(std::filesystem::exists(Pellow::PlayerPrefs::secureFileName()));
  // Drops the values in memory, so the text read next has to come from the file.
  Pellow::PlayerPrefs::Reload();
  EXPECT_EQ(Pellow::PlayerPrefs::GetString("Test.Key", ""), "plain");
}

TEST(StartUpSettings, NoSettingsFileEndsTheAppNamingTheFile) {
  // The block runs in a child process, so the changed environment variable and the exit do not
  // touch the other tests. The last argument is a pattern matched against the error output.
  EXPECT_EXIT(
      {
        platform::HeadlessApp app(1);
        ::setenv("SUGARFALL_ASSETS_DIR", "/nonexistent", 1);
        platform::Paths::Refresh();
        GameObject::Create("Orvex")->AddComponent<LogoSceneManager>();
      },
      ::testing::ExitedWithCode(1),
      "Orvex Settings not found! .*orvex_settings.json: cannot be read");
}

}  // namespace
