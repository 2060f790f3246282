// The older scores client: its query texts keep every value one value (percent-encoded), and its
// form POST stores a good reply under "storage_player" and nothing from an error page or when no
// base address is set.

#include <gtest/gtest.h>

#include "framework/core/dispatcher.h"
#include "map/db_connector.h"
#include "map/values.h"
#include "platform/consent_store.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "support/recording_http_server.h"
#include "support/scores_server_process.h"

using platform::EnginePrefs;
using platform::GameObject;
using scores_test::RecordingHttpServer;

namespace {

// These functions just build text, so no app or server is needed. An unencoded & would start a
// second parameter and an unencoded # would cut the query short. Even the commas that join the
// friends are encoded, so the list 1, 2+3 and "x y" stays one value: 1%2C2%2B3%2Cx%20y.
TEST(OlderScoresClient, QueryTextsEncodeEveryValue) {
  struct Case {
    std::string query, expected;
  };
  const Case cases[] = {
      {Values::PlayerScoresQuery("42"), "levels/getPlayerScores?playerId=42"},
      {Values::PlayerScoresQuery("a&level=1"), "levels/getPlayerScores?playerId=a%26level%3D1"},
      {Values::PlayerScoreAtLevelQuery("Zoë #1", 7),
       "levels/playerScoresAtLevel?playerId=Zo%C3%AB%20%231&level=7"},
      {Values::FriendsScoresQuery({"1", "2+3", "x y"}),
       "levels/friendsScores?friends=1%2C2%2B3%2Cx%20y"},
      {Values::FriendsScoresQuery({}), "levels/friendsScores?friends="},
      {Values::ProfilePictureURL("10/../me"),
       "https://graph.facebook.com/10%2F..%2Fme/picture?width=256&height=256"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.query, c.expected);
}

// The server's handler reads status for each request, so a test switches between the good reply
// and the error page by assigning to it. Members are built in order, which is why status stands
// before the server that uses it.
class DBConnectorTest : public ::testing::Test {
 protected:
  void SetUp() override { scores_test::PrepareNetworkTest(); }
  DBConnector* Connector(const std::string& base) {
    auto* connector = GameObject::Create("DBConnector")->AddComponent<DBConnector>();
    connector->baseURL = base;
    return connector;
  }
  void Await(const std::function<bool()>& condition) {
    EXPECT_TRUE(scores_test::PumpUntil([&] { app.Step(); }, condition, 2));
  }

  platform::HeadlessApp app{9};
  int status = 200;
  RecordingHttpServer server{[this](const RecordingHttpServer::Request&) {
    return RecordingHttpServer::Answer{status, status == 200 ? R"({"id":17})" : "<h1>oops</h1>",
                                       "text/html"};
  }};
  std::string base() const { return server.url() + "/" + Values::kBasePath; }
};

TEST_F(DBConnectorTest, AGoodReplyIsStoredAndAnErrorPageIsNot) {
  DBConnector* connector = Connector(base());
  // True means that the request was sent, not that it succeeded. The outcome comes in a later
  // frame, and the test waits for its log line before checking what was stored.
  ASSERT_TRUE(connector->POST(Values::URL_PLAYER_ADD, {{"name", "Zoë & Ünal"}, {"fb", "1=2"}}));
  Await([] { return platform::Log::Contains("WWW Ok facebook!:"); });
  const auto sent = server.requests().at(0);
  EXPECT_EQ(sent.path, "/scores/index.php/api/players/add");
  EXPECT_EQ(sent.body, "name=Zo%C3%AB+%26+%C3%9Cnal&fb=1%3D2");
  EXPECT_TRUE(platform::Log::Contains("sending post" + std::string(Values::URL_PLAYER_ADD)));
  EXPECT_TRUE(platform::Log::Contains(R"(WWW Ok facebook!:{"id":17})"));
  EXPECT_EQ(EnginePrefs::GetString(Values::STORAGE_PLAYER), R"({"id":17})");

  status = 500;
  ASSERT_TRUE(connector->POST(Values::URL_PLAYER_ADD, {{"name", "x"}}));
  Await([] { return platform::Log::Contains("WWW Error: "); });
  EXPECT_TRUE(platform::Log::Contains("WWW Error: HTTP 500"));
  EXPECT_EQ(EnginePrefs::GetString(Values::STORAGE_PLAYER), R"({"id":17})") << "kept as it was";

  // Sent without waiting: the reply is not looked at.
  status = 200;
  // Emptied first, so that a stored reply would show; the value left from the first request would
  // hide it.
  EnginePrefs::SetString(Values::STORAGE_PLAYER, "");
  ASSERT_TRUE(_DBConnector::POST(base(), Values::URL_PLAYER_ADD, {{"name", "y"}}));
  Await([&] { return server.requests().size() == 3; });
  // The server has seen the third request, but its reply may still be on the way. These frames
  // give it a chance to be stored by mistake.
  app.Step(3);
  EXPECT_EQ(EnginePrefs::GetString(Values::STORAGE_PLAYER), "");
}

TEST_F(DBConnectorTest, NothingIsSentWithoutABaseAddressOrConsent) {
  // Consent is still given here, so the empty address is the sole reason for refusal. The two
  // calls after it have an address but no consent.
  EXPECT_FALSE(Connector("")->POST(Values::URL_PLAYER_ADD, {{"name", "x"}}))
      << "the shipped setting names no address";
  platform::ConsentStore::SetTermsAccepted(false);
  EXPECT_FALSE(Connector(base())->POST(Values::URL_PLAYER_ADD, {{"name", "x"}}));
  EXPECT_FALSE(_DBConnector::POST(base(), Values::URL_PLAYER_ADD, {{"name", "x"}}));
  app.Step(3);
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
