// Reminders: rescheduled from every start, the player's switch, a shorter list cancelling what a
// longer one left, titles that wait for the text table, and the desktop's in-game banner.

#include "framework/core/notifications_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "../storage/prefs_test_support.h"
#include "framework/core/dispatcher.h"
#include "framework/core/orvex_settings.h"
#include "platform/atomic_file.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/reminder_service.h"
#include "platform/resources.h"
#include "platform/ui.h"

using Orvex::NotificationsManager;
using platform::GameObject;
using platform::ReminderService;

namespace {

// Builds on the preferences fixture for the data folder and for Restart. The reminder service is
// held globally, so it has to be replaced whenever a test acts out a new start.
class RemindersTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    ReminderService::SetForTesting(nullptr);  // a fresh desktop service over this data folder
  }
  // One start of the app with the managers; runs until the reminders are scheduled.
  NotificationsManager* Start(platform::HeadlessApp& app,
                              const Orvex::NotificationsSettings& settings = {}) {
    // The settings are assigned after the component is added and before any frame runs. Scheduling
    // happens in later frames, hence the wait.
    auto* manager = GameObject::Create("Managers")->AddComponent<NotificationsManager>();
    manager->settings = settings;
    EXPECT_TRUE(app.RunUntil([manager] { return manager->scheduled(); }, 30));
    return manager;
  }
  static std::vector<platform::ScheduledReminder> Scheduled() {
    return ReminderService::Current().Scheduled();
  }
};

TEST_F(RemindersTest, EveryStartReplacesTheScheduleCountedFromNow) {
  for (int start = 0; start < 2; ++start) {
    platform::HeadlessApp app(1, dir_);
    // The second start happens an hour into its run, so delays counted from the app's launch
    // instead of from now would be off by 3600 seconds.
    app.Advance(start * 3600.0);
    Start(app);
    const auto reminders = Scheduled();
    // Still 3 on the second start, not 6: the ids are reused and the old entries replaced.
    ASSERT_EQ(reminders.size(), 3u) << "start " << start;
    // One, three and seven days.
    const double hours[] = {24, 72, 168};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(reminders[i].id, static_cast<int>(i) + 1);
      const std::chrono::duration<double> delay = reminders[i].due - platform::Time::Now();
      // For the first reminder 24 * 3600 = 86400 seconds. The 2 seconds of slack allow for the
      // time that passed since scheduling.
      EXPECT_NEAR(delay.count(), hours[i] * 3600, 2) << "reminder " << i;
    }
    EXPECT_EQ(reminders[0].title, "reminder.miss_you") << "no text table: the key itself";
    Restart();
    // The next round gets a new service, which has to work from the data folder.
    ReminderService::SetForTesting(nullptr);
  }
  const auto file = platform::ReadFile(dir_ / "reminders.json");
  ASSERT_TRUE(file);
  EXPECT_NE(file->find("\"due\""), std::string::npos);
}

TEST_F(RemindersTest, TheSwitchCancelsAndSchedules) {
  platform::HeadlessApp app(1, dir_);
  Start(app);
  ASSERT_EQ(Scheduled().size(), 3u);
  NotificationsManager::SetEnabled(false);
  EXPECT_TRUE(Scheduled().empty());
  // The fallback is 1, so reading 0 shows that the switch was really stored.
  EXPECT_EQ(platform::EnginePrefs::GetInt(NotificationsManager::kSwitchKey, 1), 0);
  NotificationsManager::RescheduleNotification("3days");
  EXPECT_TRUE(Scheduled().empty()) << "off: nothing is scheduled again";
  NotificationsManager::SetEnabled(true);
  // Switching on brings back the full list without a new start.
  EXPECT_EQ(Scheduled().size(), 3u);
}

TEST_F(RemindersTest, AStartWithTheSwitchOffCancelsThePendingReminders) {
  {
    platform::HeadlessApp app(1, dir_);
    Start(app);
  }
  Restart();
  ReminderService::SetForTesting(nullptr);
  platform::EnginePrefs::SetInt(NotificationsManager::kSwitchKey, 0);
  platform::HeadlessApp app(1, dir_);
  platform::EnginePrefs::SetInt(NotificationsManager::kSwitchKey, 0);
  Start(app);
  // Start still waits for scheduled() to become true, so that flag means the manager has done its
  // pass, not that reminders exist.
  EXPECT_TRUE(Scheduled().empty());
}

TEST_F(RemindersTest, AShorterListCancelsEveryReminderALongerOneLeft) {
  Orvex::NotificationsSettings longer;
  // Added behind the default entries, which makes four. 336 hours are 14 days.
  longer.ReminderNotifications.push_back({"14days", "", "reminder.come_play", 336});
  {
    platform::HeadlessApp app(1, dir_);
    Start(app, longer);
    ASSERT_EQ(Scheduled().size(), 4u);
    EXPECT_EQ(Scheduled()[3].title, "Sugarfall") << "an empty title is the product name";
  }
  Restart();
  ReminderService::SetForTesting(nullptr);
  // Keeps one entry and gives it an id of its own, so the run below has to clear away the other
  // reminders that the longer list left in the same folder.
  Orvex::NotificationsSettings shorter;
  shorter.ReminderNotifications.resize(1);
  shorter.ReminderNotifications[0] = {"1days", "reminder.miss_you", "reminder.come_play", 24};
  platform::HeadlessApp app(1, dir_);
  Start(app, shorter);
  EXPECT_EQ(Scheduled().size(), 1u);
}

TEST_F(RemindersTest, DevelopmentBuildsFireWithinMinutesAndADueReminderShowsAsABanner) {
  platform::Device::SetDevelopmentBuild(true);
  platform::Resources::RegisterTemplate(
      NotificationsManager::kBannerTemplate, [](GameObject& root) {
        GameObject::Create("Title", &root)->AddComponent<platform::Text>();
        GameObject::Create("Text", &root)->AddComponent<platform::Text>();
      });
  // The desktop's notifications stay out of it: the banner is what this test looks at.
  struct DesktopNotificationsOff {
    // Set for the lifetime of the object, so the variable is also removed when a failed ASSERT
    // leaves the test early.
    DesktopNotificationsOff() { ::setenv("SUGARFALL_DESKTOP_NOTIFICATIONS", "0", 1); }
    ~DesktopNotificationsOff() { ::unsetenv("SUGARFALL_DESKTOP_NOTIFICATIONS"); }
  } off;
  platform::HeadlessApp app(1, dir_);
  GameObject::Create("Canvas");
  GameObject::Create("Dispatcher")->AddComponent<Orvex::Dispatcher>();  // the answer crosses it
  Start(app);
  const std::chrono::duration<double> first = Scheduled()[0].due - platform::Time::Now();
  // Two minutes in a development build, where the same entry is due after 24 hours otherwise.
  EXPECT_NEAR(first.count(), 120, 2);
  // The limit of 125 seconds leaves a little room after the 120 at which the reminder is due.
  ASSERT_TRUE(
      app.RunUntil([] { return GameObject::Find("ReminderBanner(Clone)") != nullptr; }, 125));
  GameObject* banner = GameObject::Find("ReminderBanner(Clone)");
  EXPECT_EQ(banner->transform().Find("Title")->gameObject().GetComponent<platform::Text>()->text,
            "reminder.miss_you");
  EXPECT_EQ(Scheduled().size(), 2u) << "a shown reminder leaves the schedule";
  // Five seconds are enough for the banner to have come and gone by itself.
  app.Advance(5);
  EXPECT_EQ(GameObject::Find("ReminderBanner(Clone)"), nullptr);
}

// The desktop's service whose notifications the desktop shows, answering from its own thread.
class ShownOnTheDesktop : public platform::FileReminderService {
 public:
  // Answers from another thread and joins it, so the answer has been given when Present returns,
  // but not on the main thread. The caller has to bring it back there before touching game
  // objects.
  void Present(const platform::ScheduledReminder&, std::function<void(bool)> answer) override {
    std::thread([answer] { answer(true); }).join();
  }
};

TEST_F(RemindersTest, AReminderTheDesktopShowedGetsNoBanner) {
  platform::Device::SetDevelopmentBuild(true);
  // Comes after SetUp, which would otherwise put the ordinary service back in place.
  ReminderService::SetForTesting(std::make_unique<ShownOnTheDesktop>());
  // The template is registered even though no banner is expected, so its absence cannot be blamed
  // on a missing template.
  platform::Resources::RegisterTemplate(NotificationsManager::kBannerTemplate, [](GameObject&) {});
  platform::HeadlessApp app(1, dir_);
  GameObject::Create("Canvas");
  GameObject::Create("Dispatcher")->AddComponent<Orvex::Dispatcher>();
  Start(app);
  ASSERT_TRUE(app.RunUntil(
      [] { return platform::Log::Contains("Reminder on the desktop: reminder.miss_you"); }, 125));
  // Gives a wrongly created banner two frames to appear before the check.
  app.Step(2);
  EXPECT_EQ(GameObject::Find("ReminderBanner(Clone)"), nullptr);
  EXPECT_EQ(Scheduled().size(), 2u) << "a shown reminder leaves the schedule";
}

TEST_F(RemindersTest, ADamagedScheduleIsKeptAsideAndStartsAgain) {
  // The unnamed stream is closed at the end of the statement, so the file is complete before the
  // app starts. The id is a text where the schedule uses numbers.
  std::ofstream(dir_ / "reminders.json") << "{\"reminders\": [{\"id\": \"x\"}]}";
  platform::HeadlessApp app(1, dir_);
  Start(app);
  // A damaged file must not stop scheduling: the full list is set again and the old content is
  // kept under another name.
  EXPECT_EQ(Scheduled().size(), 3u);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "reminders.json.damaged"));
}

TEST(ReminderSettings, DamagedListsNameTheEntry) {
  std::string error;
  EXPECT_FALSE(Orvex::OrvexSettings::Parse(
      R"({"notificationsSettings": {"ReminderNotifications": [
           {"ID": "a", "Title": "", "Text": "t", "Hours": 24},
           {"ID": "b", "Title": "", "Text": "t", "Hours": 0}]}})",
      "s.json", error));
  // The index counts from 0, so [1] is the entry "b" with 0 hours. Entry "a" has an empty title
  // too and is not complained about. The upper limit of 8760 hours is 365 days.
  EXPECT_EQ(error,
            "s.json: \"notificationsSettings.ReminderNotifications[1].Hours\" must be between 1 "
            "and 8760");
}

}  // namespace
