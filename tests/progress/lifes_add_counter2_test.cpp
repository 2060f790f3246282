#include "progress/lifes_add_counter2.h"

#include "platform/ui.h"
#include "progress/progress_test_support.h"
#include "support/shipped_texts.h"

namespace {

using platform::EnginePrefs;
using platform::GameObject;

// The component on a map-like object, with labels; restarts are new headless apps on the same
// data folder with a later wall clock.
class LifesAddCounter2Test : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    LIFESAddCounter2::Shared() = LivesState{};
  }

  LIFESAddCounter2* Place() {
    if (!Orvex::LocalizationManager::Instance()) LoadShippedTexts();
    GameObject* root = GameObject::Create("Lives");
    auto* time = GameObject::Create("Time", root)->AddComponent<platform::Text>();
    auto* lifes = GameObject::Create("Count", root)->AddComponent<platform::Text>();
    auto* counter = root->AddComponent<LIFESAddCounter2>();
    counter->timeText = time;
    counter->lifesText = lifes;
    return counter;
  }
  void RestartAfter(double seconds) {
    const auto dir = app_->dataDir();
    const auto wall = platform::Time::Now();
    keep_ = std::move(app_);  // the old app owns the folder: keep it until the test ends
    app_ = std::make_unique<platform::HeadlessApp>(1, dir);
    app_->app().clock().wallStart =
        wall + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                   std::chrono::duration<double>(seconds));
    LIFESAddCounter2::Shared() = LivesState{};
  }
  void TearDown() override {
    app_.reset();
    keep_.reset();
    ProgressTest::TearDown();
  }

  std::unique_ptr<platform::HeadlessApp> keep_;
};

TEST_F(LifesAddCounter2Test, FirstStartShowsFull) {
  LIFESAddCounter2* counter = Place();
  app_->Step();
  EXPECT_EQ(LIFESAddCounter2::instance(), counter);
  EXPECT_EQ(counter->timeText->text, "FULL");
  EXPECT_EQ(counter->lifesText->text, "5");
  EXPECT_EQ(EnginePrefs::GetInt("LauchedLifesUpdate2"), 1);
}

TEST_F(LifesAddCounter2Test, LivesRefillWhileTheAppIsClosed) {
  LIFESAddCounter2* counter = Place();
  app_->Step();
  counter->SpendLife(2);
  app_->Advance(9.5);
  EXPECT_EQ(counter->lifesText->text, "3");
  EXPECT_EQ(counter->timeText->text, "29:50");
  GameObject::Destroy(counter->gameObject());  // leaving the scene stores the moment
  app_->Step();

  RestartAfter(1800);
  counter = Place();
  app_->Step();
  // One life for the absence (a catch-up grants at most one below a full refill), and the next
  // period has just begun.
  EXPECT_EQ(counter->lifesText->text, "4");
  EXPECT_EQ(counter->timeText->text, "29:59");
}

TEST_F(LifesAddCounter2Test, TimeInTheBackgroundIsCaughtUpOnResume) {
  LIFESAddCounter2* counter = Place();
  app_->Step();
  counter->SpendLife(1);
  app_->Step();
  app_->app().SetPaused(true);
  EXPECT_EQ(EnginePrefs::GetInt("Lifes"), 4);
  app_->app().clock().wallStart += std::chrono::seconds(1795);
  app_->app().SetPaused(false);
  app_->Step();
  EXPECT_EQ(counter->timeText->text, "00:04");
  app_->Advance(5);
  EXPECT_EQ(counter->lifesText->text, "5");
  EXPECT_EQ(counter->timeText->text, "FULL");
}

TEST_F(LifesAddCounter2Test, TheLastCounterCreatedIsTheInstance) {
  Place();
  LIFESAddCounter2* second = Place();
  app_->Step();
  EXPECT_EQ(LIFESAddCounter2::instance(), second);
  GameObject::Destroy(second->gameObject());
  app_->Step();
  EXPECT_NE(LIFESAddCounter2::instance(), second);
}

}  // namespace
