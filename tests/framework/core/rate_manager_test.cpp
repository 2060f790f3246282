// The rating prompt: the launch and play-time triggers over several runs, the own dialog and its
// buttons, the rated flag, and the limit on attempts that keeps it from asking at every level end.

#include "framework/core/rate_manager.h"

#include <gtest/gtest.h>

#include "../storage/prefs_test_support.h"
#include "framework/core/dispatcher.h"
#include "framework/core/links.h"
#include "framework/storage/player_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/resources.h"
#include "platform/review_service.h"
#include "platform/ui.h"

using Orvex::RateManager;
using platform::GameObject;

namespace {

constexpr const char* kDialog = "Test/RateDialog";

// A dialog with the icon, a rate button and a later button.
void RegisterDialog() {
  // The dialog is registered under its full path, while the copy in the scene is looked up as
  // "RateDialog(Clone)". The tests find the buttons by the child names "RATE" and "Later", so
  // these names must stay in step with the tests.
  platform::Resources::RegisterTemplate(kDialog, [](GameObject& root) {
    GameObject::Create("GameIcon", &root)->AddComponent<platform::Image>();
    GameObject::Create("RATE", &root)->AddComponent<platform::Button>();
    GameObject::Create("Later", &root)->AddComponent<platform::Button>();
  });
}

// Stands in for the native review flow. The count lives in the test, because the service itself is
// handed over in a unique_ptr and the test keeps no pointer to it. The answer is given inside the
// call, so no frame has to pass before the manager hears it.
class FakeReview : public platform::ReviewService {
 public:
  explicit FakeReview(int* launches) : launches_(launches) {}
  bool Available() const override { return true; }
  void RequestAndLaunch(std::function<void(const std::string&)> done) override {
    ++*launches_;
    done("");
  }

 private:
  int* launches_;
};

// Adds the dialog template and a recorder for opened links to the preferences fixture. The launch
// count, played time and rated flag have to outlive one app, so the tests start several Runs on
// the same data folder.
class RateManagerTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    RegisterDialog();
    // The opener holds a pointer to this fixture, so TearDown has to take it away before the
    // fixture is destroyed. Returning true reports the link as opened.
    Orvex::Links::SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    Orvex::Links::SetOpener({});
    platform::ReviewService::SetForTesting(nullptr);
    PrefsTest::TearDown();
  }

  // One run of the app: the managers, a canvas, `minutes` of play, then a normal quit.
  struct Run {
    // Every run uses the fixture's folder, which is how one run sees what the last one stored. The
    // settings are filled in before the first frame is stepped, and the dialog's path is replaced
    // so that even default settings show the test dialog. After the two steps a prompt due at
    // launch is already open.
    explicit Run(RateManagerTest& test, const Orvex::RateSettings& settings) : app(1, test.dir_) {
      GameObject::Create("Canvas");
      GameObject* managers = GameObject::Create("Managers");
      managers->AddComponent<Orvex::Dispatcher>();
      rate = managers->AddComponent<RateManager>();
      rate->settings = settings;
      rate->settings.rateDialog = kDialog;
      app.Step(2);
    }
    // The quit happens in the destructor's body, while the app member still exists; the app itself
    // is destroyed afterwards.
    ~Run() {
      app.app().Quit();
      Restart();
    }
    // The app's clock counts in seconds, so 40 minutes advance it by 2400.
    void Play(double minutes) { app.Advance(minutes * 60); }
    GameObject* Dialog() { return GameObject::Find("RateDialog(Clone)"); }
    platform::HeadlessApp app;
    RateManager* rate = nullptr;
  };

  std::vector<std::string> opened;
};

TEST_F(RateManagerTest, TheTenthLaunchAsksOnceAndTheNextAttemptWaitsTenLaunches) {
  const Orvex::RateSettings defaults;
  for (int launch = 1; launch <= 25; ++launch) {
    Run run(*this, defaults);
    EXPECT_EQ(run.rate->numAppLaunch(), launch);
    // An attempt restarts the count of launches. The prompt of launch 10 is followed by the one at
    // launch 20, not at launch 11, and 25 launches show two in all.
    const bool asks = launch == 10 || launch == 20;
    EXPECT_EQ(run.Dialog() != nullptr, asks) << "launch " << launch;
    if (!asks) {
      EXPECT_FALSE(RateManager::TryToShowRate()) << "level end of launch " << launch;
      continue;
    }
    // Starts as the opposite of the expected answer, so finding false proves that the callback was
    // called.
    bool heard = true;
    // The dialog was already opened at launch. This call attaches its callback to that open dialog
    // instead of opening another.
    EXPECT_TRUE(RateManager::TryToShowRate([&](bool rated) { heard = rated; }))
        << "the open dialog still counts as asking";
    run.Dialog()->transform().Find("Later")->gameObject().GetComponent<platform::Button>()->Click();
    run.app.Step();
    EXPECT_FALSE(heard) << "closed without rating";
    EXPECT_EQ(run.Dialog(), nullptr);
    EXPECT_FALSE(RateManager::TryToShowRate()) << "one attempt a run";
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(RateManagerTest, RatingOpensTheStorePageAndEndsThePromptsOutsideDevelopmentBuilds) {
  Orvex::RateSettings settings;
  // With a threshold of one launch the very first run asks, so no earlier runs are needed.
  settings.afterNumLaunches = 1;
  settings.rateGooglePlayURL = "https://play.google.com/store/apps/details?id=com.example";
  {
    Run run(*this, settings);
    ASSERT_NE(run.Dialog(), nullptr);
    bool heard = false;
    RateManager::TryToShowRate([&](bool rated) { heard = rated; });
    run.Dialog()->transform().Find("RATE")->gameObject().GetComponent<platform::Button>()->Click();
    run.app.Step();
    EXPECT_TRUE(heard) << "the callback hears that the player rated";
    EXPECT_EQ(opened, (std::vector<std::string>{settings.rateGooglePlayURL}));
  }
  // Read after the first run has quit, which shows that the flag was stored and did not live in
  // the manager alone.
  EXPECT_EQ(Pellow::PlayerPrefs::GetInt(RateManager::kRatedKey, 0), 1);
  for (int launch = 0; launch < 3; ++launch) {
    Run run(*this, settings);
    EXPECT_EQ(run.Dialog(), nullptr);
  }
  // Switched on before the run is made, because the prompt is decided during the frames stepped in
  // its constructor.
  platform::Device::SetDevelopmentBuild(true);
  Run run(*this, settings);
  EXPECT_NE(run.Dialog(), nullptr) << "a development build ignores the rated flag";
}

TEST_F(RateManagerTest, NinetyMinutesOverSeveralRunsFireTheTimeTriggerAndMoveItOn) {
  Orvex::RateSettings settings;
  // Launches are left out of the decision and nothing opens at start-up, so each result below
  // depends on the minutes played and on the explicit call alone.
  settings.useNumLaunches = false;
  settings.useFirstTrigger = true;
  settings.launchAtStartup = false;
  // Two runs of 40 minutes give 80, short of the 90 needed. The third run adds 5 for 85 and then 6
  // for 91, which passes the limit only if the earlier runs were carried over.
  for (int runIndex = 0; runIndex < 2; ++runIndex) {
    Run run(*this, settings);
    run.Play(40);
    EXPECT_FALSE(RateManager::TryToShowRate());
  }
  Run run(*this, settings);
  run.Play(5);
  EXPECT_FALSE(RateManager::TryToShowRate()) << "85 minutes";
  run.app.app().SetPaused(true);  // kept at a pause too
  run.app.app().SetPaused(false);
  run.Play(6);
  EXPECT_TRUE(RateManager::TryToShowRate()) << "91 minutes in all";
  // The next prompt is due 20 minutes after this one: about 5460 seconds played plus 1200, so near
  // 6660. The tolerance is one second.
  EXPECT_NEAR(run.rate->showTime(), run.rate->PlayedSeconds() + 20 * 60, 1);
}

TEST_F(RateManagerTest, TheNativeFlowIsAttemptedOncePerTenLaunches) {
  int launches = 0;
  // Installed before the first run, so the manager finds a native flow available from launch 1.
  // TearDown removes it for the tests that follow.
  platform::ReviewService::SetForTesting(std::make_unique<FakeReview>(&launches));
  const Orvex::RateSettings defaults;
  for (int launch = 1; launch <= 30; ++launch) {
    Run run(*this, defaults);
    EXPECT_EQ(run.Dialog(), nullptr) << "the native flow asks, not the own dialog";
    // False even at launches 10, 20 and 30, since the one attempt of such a run was already used
    // at start-up.
    EXPECT_FALSE(RateManager::TryToShowRate()) << "level end of launch " << launch;
  }
  EXPECT_EQ(launches, 3) << "launches 10, 20 and 30";
}

TEST_F(RateManagerTest, BothTriggersMustHold) {
  Orvex::RateSettings settings;
  // The play-time trigger is added to the launch trigger, which stays on by default. One launch
  // meets the second condition, but no minutes have been played, so neither start-up nor the
  // explicit call may ask.
  settings.useFirstTrigger = true;
  settings.afterNumLaunches = 1;
  Run run(*this, settings);
  EXPECT_EQ(run.Dialog(), nullptr) << "one launch, no minutes played";
  EXPECT_FALSE(RateManager::TryToShowRate());
}

}  // namespace
