/*
 * Tests the texts and the once-only events that go to the installed publisher. A capturing
 * publisher collects them while the test makes its calls, and the saved flags in the engine
 * preferences decide which repeated calls stay silent.
 */
#include "framework/analytics/qx_analytics.h"

#include <gtest/gtest.h>

#include "analytics_test_support.h"

using Orvex::QXAnalytics;

namespace {

struct Published {
  std::string event;
  Orvex::AnalyticsParams params;
};

TEST_F(AnalyticsTest, PublisherTextsAreNormalisedAndTheSpinScreenIsReportedOnceEver) {
  std::vector<Published> published;
  QXAnalytics::SetPublisher([&](const std::string& event, const Orvex::AnalyticsParams& params) {
    published.push_back({event, params});
  });
  QXAnalytics::TrackScreen("Main Menu");
  QXAnalytics::TrackSNShare(false, "post 12", "Social Network");
  QXAnalytics::TrackShowSpin();
  QXAnalytics::TrackShowSpin();
  EXPECT_EQ(platform::EnginePrefs::GetInt(QXAnalytics::kSpinShowedKey), 1);
  platform::EnginePrefs::Reload();  // a later run reads the saved flag
  QXAnalytics::TrackShowSpin();
  QXAnalytics::TrackFirstInApp();
  QXAnalytics::TrackFirstInApp();
  // The publisher refers to the local list, so it has to be removed before the test returns.
  QXAnalytics::SetPublisher(nullptr);

  // Seven calls give four events: the screen, the share, one of three spin calls and one of two
  // first purchases.
  ASSERT_EQ(published.size(), 4u);
  EXPECT_EQ(published[0].event, "Show");
  EXPECT_EQ(published[0].params.at("screen"), Orvex::AnalyticsValue(std::string("Main_Menu")));
  EXPECT_EQ(published[1].params.at("id"), Orvex::AnalyticsValue(std::string("post_12")));
  EXPECT_EQ(published[1].params.at("socialNetwork"),
            Orvex::AnalyticsValue(std::string("Social_Network")));
  EXPECT_EQ(published[2].params.at("screen"), Orvex::AnalyticsValue(std::string("Spin")));
  EXPECT_EQ(published[3].event, "First_Purchase");
  EXPECT_TRUE(platform::EnginePrefs::HasKey(QXAnalytics::kFirstInappKey));
}

}  // namespace
